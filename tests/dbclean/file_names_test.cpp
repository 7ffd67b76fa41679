// The cleaner in a folder named in any script, as an operator's own user
// folder may be. On Windows such a folder only survives the system's wide
// calls.
#include "file_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "database_builder.h"
#include "native_text.h"
#include "program_runner.h"
#include "temp_dir.h"

namespace dbclean {
namespace {

namespace fs = std::filesystem;
using sds::platform::pathOf;

class NonAsciiFolder : public ::testing::TestWithParam<const char*> {};

TEST_P(NonAsciiFolder, HoldsTheDatabaseAndTheOutput) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / pathOf(GetParam());
    fs::create_directory(folder);
    testing_support::ProgramRun run;
    run.program = DBCLEAN_EXECUTABLE;
    run.directory = folder;
    run.input = "\n";

    // Without a database the cleaner names the folder where it looked.
    const auto missing = testing_support::runProgram(run);
    EXPECT_NE(missing.output.find(sds::platform::nameOf(folder)), std::string::npos)
        << missing.output;

    testing::DatabaseBuilder builder;
    builder.character(1001, testing::Captain::Human);
    builder.character(1002, testing::Captain::Ai);
    const testing::Bytes database = builder.build();
    std::FILE* file = sds::platform::openFile(sds::platform::nameOf(folder / "Qrv7Spd.sds"), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(database.data(), 1, database.size(), file), database.size());
    std::fclose(file);
    const auto cleaned = testing_support::runProgram(run);
    EXPECT_EQ(testing_support::shellStatus(cleaned.status), 0) << cleaned.output;
    std::error_code error;
    EXPECT_GT(fs::file_size(folder / "Qrv7Spd.out", error), 0U);
}

INSTANTIATE_TEST_SUITE_P(Scripts, NonAsciiFolder, ::testing::Values("Кампания Мир", "战役 世界"),
                         [](const auto& info) { return info.index == 0 ? "Cyrillic" : "Chinese"; });

}  // namespace
}  // namespace dbclean
