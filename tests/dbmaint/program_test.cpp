#include <gtest/gtest.h>

#include "sds_fixture.h"
#include "test_support.h"

namespace {

using testing_support::runDbmaintExe;
using testing_support::TempDir;

TEST(Program, EditThenQuitWritesTheDatabaseBackByteForByte) {
    fixture::Database db;
    fixture::Character human;
    human.head.objectId = 100;
    human.human = fixture::HumanBlock{};
    db.add(human);
    const fixture::Bytes input = db.build();

    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), input);
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), input);
}

}  // namespace
