// Every call a cleaner run makes to put Qrv7Spd.out on the disk (create, write,
// flush to disk, close, open for the second pass, move into place) is made to
// fail in turn. After each failure the run says it could not write the file and
// ends with its write-failure status, the database and an earlier Qrv7Spd.out
// are exactly as they were, and no temporary file is left. Only the last call,
// putting the moved file's folder on the disk, comes after the move: then the
// whole new output is in place, and the run still says the write failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cleaner.h"
#include "failing_file_system.h"
#include "file_store.h"
#include "folder_contents.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::contentsOf;
using testing_support::FailingFileSystem;
using testing_support::fill;
using testing_support::FolderContents;
using testing_support::TempDir;

struct FaultRun {
    int status = 0;
    std::string console;
    int calls = 0;
    std::vector<std::string> moves;
};

FaultRun runFailingAt(const fs::path& folder, int failingCall) {
    FailingFileSystem system(failingCall);
    FaultRun run;
    {
        dbclean::DirectoryFileStore files(folder, system);
        std::ostringstream console;
        dbclean::CleanerIo io{console, files, [] {}};
        run.status = dbclean::runCleaner(io);
        run.console = console.str();
    }
    run.calls = system.calls();
    run.moves = system.moves();
    return run;
}

std::string exampleDatabase() {
    std::ifstream in(std::string(DBCLEAN_EXAMPLES_DIR) + "/multiplayer.sds", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EveryFailingCall, LeavesTheDatabaseAndAnEarlierOutputAsTheyWere) {
    TempDir dir;
    const FolderContents before = {{"Qrv7Spd.sds", exampleDatabase()},
                                   {"Qrv7Spd.out", "the previous output"}};
    fill(dir.path(), before);
    const FaultRun clean = runFailingAt(dir.path(), 0);
    ASSERT_EQ(clean.status, dbclean::kStatusComplete) << clean.console;
    const FolderContents written = contentsOf(dir.path());
    ASSERT_NE(written.at("Qrv7Spd.out"), before.at("Qrv7Spd.out"));
    ASSERT_GE(clean.calls, 5);

    for (int call = 1; call <= clean.calls; ++call) {
        fill(dir.path(), before);
        const FaultRun run = runFailingAt(dir.path(), call);
        SCOPED_TRACE("failing call " + std::to_string(call) + " of " + std::to_string(clean.calls) +
                     "\n" + run.console);
        EXPECT_EQ(run.status, dbclean::kStatusOutputFailed);
        EXPECT_NE(run.console.find("Fatal:  Couldn't write file!"), std::string::npos);
        const FolderContents after = contentsOf(dir.path());
        EXPECT_TRUE(after == before || (call == clean.calls && after == written))
            << "a file was changed, or a temporary was left";
    }
}

}  // namespace

namespace {

// A move into place is put on the disk with its folder, so that it survives a
// power cut right after the run.
TEST(MovingIntoPlace, FlushesTheFolder) {
    TempDir dir;
    fill(dir.path(), {{"Qrv7Spd.sds", exampleDatabase()}});
    const FaultRun run = runFailingAt(dir.path(), 0);
    ASSERT_EQ(run.status, dbclean::kStatusComplete) << run.console;
    const std::string output = (dir.path() / "Qrv7Spd.out").string();
    EXPECT_EQ(run.moves, (std::vector<std::string>{"replace " + output, "flush folder " + output}));
}

}  // namespace
