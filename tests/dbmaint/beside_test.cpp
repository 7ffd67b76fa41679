// Work in two parts, the second on a thread of its own: both parts run, and
// what either throws reaches the caller once both have ended.
#include "beside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

TEST(RunBeside, RunsBothPartsAndEndsAfterBoth) {
    std::atomic<bool> besideDone = false;
    bool hereDone = false;
    sds::runBeside([&] { hereDone = true; }, [&] { besideDone = true; });
    EXPECT_TRUE(hereDone);
    EXPECT_TRUE(besideDone);
}

TEST(RunBeside, ThrowsWhatEitherPartThrew) {
    std::atomic<bool> besideDone = false;
    EXPECT_THROW(
        sds::runBeside([] { throw std::runtime_error("here"); }, [&] { besideDone = true; }),
        std::runtime_error);
    EXPECT_TRUE(besideDone);
    bool hereDone = false;
    EXPECT_THROW(
        sds::runBeside([&] { hereDone = true; }, [] { throw std::runtime_error("beside"); }),
        std::runtime_error);
    EXPECT_TRUE(hereDone);
}

}  // namespace
