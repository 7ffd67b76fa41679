// Every call a writing run makes to put its outputs on the disk (create,
// write, flush to disk, close, move into place) is made to fail in turn, the
// checks that an output can be created when it is named included. After each
// failure the run says so and ends with the write-failure status, no
// temporary file is left, and no file is lost or half-written: the input is
// as it was, and the output database and each info file hold either their
// bytes from before the run or the whole of what the run meant to write. The
// database is moved into place before its info files, so an info file is
// never newer than the database beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "example_databases.h"
#include "failing_file_system.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::contentsOf;
using testing_support::FailingFileSystem;
using testing_support::fill;
using testing_support::FolderContents;
using testing_support::TempDir;

struct FaultRun {
    int status = -1;
    std::string console;
    int calls = 0;
    std::vector<std::string> moves;
};

// A run in `folder`, where the info files are written, failing at one call.
FaultRun runFailingAt(const fs::path& folder, const std::string& input, int failingCall) {
    FailingFileSystem files(failingCall);
    const testing_support::RunResult result =
        testing_support::runInProcessIn(folder, {"in.sds", "report.txt", "out.sds"}, input, files);
    return {result.status, result.console, files.calls(), files.moves()};
}

struct WritingRun {
    const char* name;
    std::string input;
};

void PrintTo(const WritingRun& run, std::ostream* out) {
    *out << run.name;
}

class EveryFailingCall : public ::testing::TestWithParam<WritingRun> {};

TEST_P(EveryFailingCall, LosesNoFileAndLeavesNoTemporary) {
    const WritingRun& writing = GetParam();
    TempDir dir;
    const fixture::Bytes database = fixture::multiplayerExample().build();
    const FolderContents before = {
        {"in.sds", std::string(database.begin(), database.end())},
        {"out.sds", "the previous output"},
        {"camp.info", "the previous camp.info"},
        {"version.info", "the previous version.info"},
    };
    fill(dir.path(), before);
    const FaultRun clean = runFailingAt(dir.path(), writing.input, 0);
    ASSERT_EQ(clean.status, dbmaint::kExitOk) << clean.console;
    const FolderContents written = contentsOf(dir.path());
    ASSERT_EQ(written.size(), before.size());
    ASSERT_GT(clean.calls, 10);

    for (int call = 1; call <= clean.calls; ++call) {
        fill(dir.path(), before);
        const FaultRun run = runFailingAt(dir.path(), writing.input, call);
        const FolderContents after = contentsOf(dir.path());
        SCOPED_TRACE("failing call " + std::to_string(call) + " of " + std::to_string(clean.calls) +
                     "\n" + run.console);
        EXPECT_EQ(run.status, dbmaint::kExitWriteFailed);
        // The line names the file; where the system gave a reason, the reason too.
        EXPECT_NE(run.console.find("Unable to"), std::string::npos);
        ASSERT_EQ(after.size(), before.size()) << "a temporary file was left, or a file lost";
        EXPECT_EQ(after.at("in.sds"), before.at("in.sds"));
        for (const char* name : {"out.sds", "camp.info", "version.info"}) {
            EXPECT_TRUE(after.at(name) == before.at(name) || after.at(name) == written.at(name))
                << name << " is neither as before nor as written";
        }
        if (after.at("out.sds") == before.at("out.sds")) {
            EXPECT_EQ(after.at("camp.info"), before.at("camp.info"));
            EXPECT_EQ(after.at("version.info"), before.at("version.info"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EveryFailingCall,
    ::testing::Values(WritingRun{"Clean", "C\n"},
                      WritingRun{"Edit", "E\nC\nC\nA New Name\nA new description\nQ\nQ\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Each move into place is put on the disk with its folder, so that it
// survives a power cut right after the run.
TEST(MovingIntoPlace, FlushesTheFolderOfEachOutput) {
    TempDir dir;
    const fixture::Bytes database = fixture::multiplayerExample().build();
    fill(dir.path(), {{"in.sds", std::string(database.begin(), database.end())}});
    const FaultRun run = runFailingAt(dir.path(), "C\n", 0);
    ASSERT_EQ(run.status, dbmaint::kExitOk) << run.console;
    std::vector<std::string> expected;
    for (const char* name : {"out.sds", "camp.info", "version.info"}) {
        expected.push_back(std::string("replace ") + name);
        expected.push_back(std::string("flush folder ") + name);
    }
    EXPECT_EQ(run.moves, expected);
}

}  // namespace
