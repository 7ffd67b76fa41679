// The shipped example databases cleaned and reported by the real executable,
// compared with the outputs kept in expected/examples/. Every build (Linux and
// Windows alike) must produce these bytes: databases and info files exactly,
// the report and the console as text with this system's line ends.
//
// After a deliberate change of output, SDS_UPDATE_EXPECTED=1 rewrites the
// kept files from a native build; review the difference before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

struct ExampleRun {
    const char* example;  // examples/<example>.sds
    const char* mode;     // "clean" or "report"
    const char* answers;
    // Files the run leaves, by their names in the run's folder.
    std::vector<std::string> files;
};

std::string expectedPath(const ExampleRun& run, const std::string& what) {
    return std::string(DBMAINT_EXPECTED_DIR) + "/examples/" + run.example + "." + run.mode + "." +
           what;
}

bool updating() {
    const char* update = std::getenv("SDS_UPDATE_EXPECTED");
    return update != nullptr && std::string(update) == "1";
}

// Text kept in expected/ has LF line ends.
fixture::Bytes asBytes(const std::string& text) {
    return fixture::Bytes(text.begin(), text.end());
}

bool isText(const std::string& file) {
    return file.ends_with(".txt");
}

class ExampleOutputs : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(ExampleOutputs, MatchTheKeptOutputs) {
    const ExampleRun& run = GetParam();
    TempDir dir;
    fs::copy_file(std::string(DBMAINT_EXAMPLES_DIR) + "/" + run.example + ".sds",
                  dir.file("in.sds"));
    const auto result = runDbmaintExe(dir, {"in.sds", "report.txt", "out.sds"}, run.answers);
    EXPECT_EQ(result.status, 0);

    if (updating()) {
        fixture::writeFile(expectedPath(run, "console.txt"), asBytes(result.console));
        for (const std::string& file : run.files) {
            fixture::writeFile(expectedPath(run, file),
                               isText(file)
                                   ? asBytes(testing_support::readNativeTextFile(dir.file(file)))
                                   : fixture::readFile(dir.file(file)));
        }
        GTEST_SKIP() << "kept outputs rewritten";
    }
    EXPECT_EQ(result.console, fixture::readText(expectedPath(run, "console.txt")));
    for (const std::string& file : run.files) {
        if (isText(file)) {
            EXPECT_EQ(testing_support::readNativeTextFile(dir.file(file)),
                      fixture::readText(expectedPath(run, file)))
                << file;
        } else {
            EXPECT_EQ(fixture::readFile(dir.file(file)), fixture::readFile(expectedPath(run, file)))
                << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleOutputs,
    ::testing::Values(
        ExampleRun{"multiplayer", "clean", "C\n", {"out.sds", "camp.info", "version.info"}},
        ExampleRun{"single_player", "clean", "C\n", {"out.sds", "camp.info", "version.info"}},
        ExampleRun{"multiplayer", "report", "R\n15000\n", {"report.txt"}},
        ExampleRun{"single_player", "report", "R\n15000\n", {"report.txt"}}),
    [](const auto& info) { return std::string(info.param.example) + "_" + info.param.mode; });

}  // namespace
