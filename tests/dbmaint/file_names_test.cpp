// Files and folders named in any script, as an operator's own user folder
// or campaign may be: on the command line and typed at the prompts. On
// Windows such names only survive the system's wide calls.
#include "file_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "example_databases.h"
#include "native_text.h"
#include "program_runner.h"
#include "sds_fixture.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using sds::platform::pathOf;

struct Names {
    // Becomes the suffix of the test's name, where GoogleTest takes only ASCII letters, digits and
    // underscores, so it stays ASCII while the other fields do not.
    const char* script;
    std::string folder;
    std::string database;
    std::string output;
};

void PrintTo(const Names& names, std::ostream* out) {
    *out << names.script;
}

class NonAsciiNames : public ::testing::TestWithParam<Names> {
  protected:
    // The folder of the run, holding the example database.
    fs::path makeFolder() {
        // Names go through pathOf because a path built straight from a narrow string would, on
        // Windows, be read in the system's code page.
        const fs::path folder = dir_.path() / pathOf(GetParam().folder);
        fs::create_directory(folder);
        const fixture::Bytes database = fixture::multiplayerExample().build();
        std::FILE* file = sds::platform::openFile(
            sds::platform::nameOf(folder / pathOf(GetParam().database)), "wb");
        // ASSERT_NE needs a function returning void, so the failure is recorded here and the next
        // line leaves before the null file is used.
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return folder;
        EXPECT_EQ(std::fwrite(database.data(), 1, database.size(), file), database.size());
        std::fclose(file);
        return folder;
    }

    testing_support::ProgramResult run(const fs::path& folder, std::vector<std::string> args,
                                       const std::string& input) {
        testing_support::ProgramRun run;
        run.program = DBMAINT_EXE;
        run.args = std::move(args);
        // The names stay relative and are looked up in the run's directory, set below, so the
        // folder's own name is put to the test too.
        run.directory = folder;
        run.input = input;
        return testing_support::runProgram(run);
    }

    static bool holdsData(const fs::path& file) {
        std::error_code error;
        // On failure file_size returns the largest value of its type, which is above 0, so the
        // error has to be looked at as well. The left operand runs first and sets it.
        return fs::file_size(file, error) > 0 && !error;
    }

    testing_support::TempDir dir_;
};

TEST_P(NonAsciiNames, OnTheCommandLine) {
    const Names& names = GetParam();
    const fs::path folder = makeFolder();
    // All three names are given, so the only answer left to type is the mode, C.
    const auto clean = run(folder, {names.database, "r", names.output}, "C\n");
    EXPECT_EQ(testing_support::shellStatus(clean.status), 0) << clean.output;
    EXPECT_TRUE(holdsData(folder / pathOf(names.output)));
    EXPECT_TRUE(holdsData(folder / "camp.info"));

    const std::string picture = names.output + ".svg";
    const auto map = run(folder, {"--map", names.database, picture}, "");
    EXPECT_EQ(testing_support::shellStatus(map.status), 0) << map.output;
    EXPECT_TRUE(holdsData(folder / pathOf(picture)));
}

TEST_P(NonAsciiNames, TypedAtThePrompts) {
    const Names& names = GetParam();
    const auto database = testing_support::typedAtConsole(names.database);
    const auto output = testing_support::typedAtConsole(names.output);
    // Skipping comes before makeFolder, so no folder is set up for names that cannot be typed.
    if (!database || !output) GTEST_SKIP() << "the console's code page cannot hold these names";
    const fs::path folder = makeFolder();
    // Without arguments the program asks for the database, then the mode, then the output, and the
    // input answers in that order.
    const auto clean = run(folder, {}, *database + "\nC\n" + *output + "\n");
    EXPECT_EQ(testing_support::shellStatus(clean.status), 0) << clean.output;
    EXPECT_TRUE(holdsData(folder / pathOf(names.output)));
}

// Both folders and the Chinese output also hold a space, so an argument split at spaces would fail
// here.
INSTANTIATE_TEST_SUITE_P(
    Scripts, NonAsciiNames,
    ::testing::Values(Names{"Cyrillic", "Кампания Мир", "сохранение.sds", "очищено.sds"},
                      Names{"Chinese", "战役 世界", "存档.sds", "清理 后.sds"}),
    [](const auto& info) { return std::string(info.param.script); });

}  // namespace
