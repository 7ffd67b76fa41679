// An input is read whole, but never more of it than a save database can hold:
// an endless input (a device, a pipe that never closes) ends too, and a file
// measured larger than that is refused before it is read.
#include "whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#endif

#include "record_layout.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

constexpr std::uint64_t kLimit = 3U << 20;  // several of the chunks a pipe is read in

TEST(WholeFile, ARegularFileUpToTheLimitIsReadAndALargerOneIsNot) {
    TempDir dir;
    for (const std::uint64_t size : {std::uint64_t{0}, kLimit - 1, kLimit, kLimit + 1}) {
        fixture::Bytes bytes(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
        fixture::writeFile(dir.file("db"), bytes);
        const sds::WholeFileRead read =
            sds::readWholeFile(dir.file("db"), sds::WholeFile::ToItsEnd, kLimit);
        EXPECT_EQ(read.tooLarge, size > kLimit) << size;
        ASSERT_EQ(read.bytes.has_value(), size <= kLimit) << size;
        if (read.bytes) {
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.bytes->bytes().begin(),
                                   read.bytes->bytes().end()))
                << size;
        }
    }
}

// A large file is read in two halves at once: every byte lands in its place,
// whether the halves meet on an even size or not, and the end is found after
// them.
TEST(WholeFile, ALargeFileIsReadWholeInBothWays) {
    TempDir dir;
    constexpr std::uint64_t kLarge = std::uint64_t{40} << 20;
    for (const std::uint64_t size : {kLarge, kLarge + 12345}) {
        fixture::Bytes bytes(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>((i >> 12) ^ (i * 7));
        }
        fixture::writeFile(dir.file("db"), bytes);
        for (const sds::WholeFile what :
             {sds::WholeFile::ToItsEnd, sds::WholeFile::RegularAsMeasured}) {
            const sds::WholeFileRead read = sds::readWholeFile(dir.file("db"), what, sds::kNoLimit);
            ASSERT_TRUE(read.bytes.has_value()) << size;
            EXPECT_EQ(read.bytes->bytes().size(), bytes.size()) << size;
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.bytes->bytes().begin(),
                                   read.bytes->bytes().end()))
                << size;
        }
    }
}

#ifndef _WIN32

// What a pipe delivers, however much, to at most the limit.
TEST(WholeFile, APipeIsReadToTheLimitAndNoFurther) {
    // The writer of a pipe whose reader stopped gets a failed write, not a signal.
    struct IgnoredBrokenPipe {
        struct sigaction saved {};
        IgnoredBrokenPipe() {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGPIPE, &ignore, &saved);
        }
        ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &saved, nullptr); }
    } ignored;
    for (const std::uint64_t size : {std::uint64_t{5}, kLimit, kLimit + 1, 3 * kLimit}) {
        TempDir dir;
        const std::string fifo = dir.file("pipe");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::thread writer([&] {
            std::ofstream out(fifo, std::ios::binary);
            const std::string block(1024, 'x');
            for (std::uint64_t left = size; left > 0 && out;) {
                const std::size_t piece = left < block.size() ? left : block.size();
                out.write(block.data(), static_cast<std::streamsize>(piece));
                left -= piece;
            }
        });
        const sds::WholeFileRead read = sds::readWholeFile(fifo, sds::WholeFile::ToItsEnd, kLimit);
        // A writer with more to give is let go by the reader's end closing.
        writer.join();
        EXPECT_EQ(read.tooLarge, size > kLimit) << size;
        ASSERT_EQ(read.bytes.has_value(), size <= kLimit) << size;
        if (read.bytes) {
            EXPECT_EQ(read.bytes->size(), size);
        }
    }
}

TEST(WholeFile, AnEndlessDeviceEndsAtTheLimit) {
    const sds::WholeFileRead read =
        sds::readWholeFile("/dev/zero", sds::WholeFile::ToItsEnd, kLimit);
    EXPECT_TRUE(read.tooLarge);
    EXPECT_FALSE(read.bytes.has_value());
}

// No save database is larger than 4 GiB: a larger file is refused at once,
// by every mode, with one line.
TEST(AnInputLargerThanAnyDatabase, IsRefusedBeforeItIsRead) {
    TempDir dir;
    fixture::writeFile(dir.file("huge.sds"), fixture::Bytes{});
    std::error_code error;
    // A sparse file: it takes no room on the disk.
    fs::resize_file(dir.file("huge.sds"), sds::layout::kLargestDatabase + 1, error);
    if (error) GTEST_SKIP() << "no room for a sparse file: " << error.message();
    const std::string line =
        "huge.sds holds more than 4 GiB, more than any save database; terminating program\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"--check", "huge.sds"}, ""},
        {{"--diff", "huge.sds", "huge.sds"}, ""},
        {{"--json", "huge.sds", "out.json"}, ""},
        {{"huge.sds", "r", "out.sds"}, "C\n"},
    };
    for (const auto& [args, answers] : runs) {
        const auto result = testing_support::runDbmaintExe(dir, args, answers);
        EXPECT_EQ(result.status, 3) << args.front();
        EXPECT_TRUE(result.console.ends_with(line)) << result.console;
    }
}

#endif

}  // namespace
