// Every call a cleaner run makes to put Qrv7Spd.out on the disk (create, write,
// flush to disk, close, open for the second pass, move into place) is made to
// fail in turn. After each failure the run says it could not write the file and
// ends with its write-failure status, the database and an earlier Qrv7Spd.out
// are exactly as they were, and no temporary file is left.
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
    ASSERT_NE(contentsOf(dir.path()).at("Qrv7Spd.out"), before.at("Qrv7Spd.out"));
    ASSERT_GE(clean.calls, 5);

    for (int call = 1; call <= clean.calls; ++call) {
        fill(dir.path(), before);
        const FaultRun run = runFailingAt(dir.path(), call);
        SCOPED_TRACE("failing call " + std::to_string(call) + " of " + std::to_string(clean.calls) +
                     "\n" + run.console);
        EXPECT_EQ(run.status, dbclean::kStatusOutputFailed);
        EXPECT_NE(run.console.find("Fatal:  Couldn't write file!"), std::string::npos);
        EXPECT_EQ(contentsOf(dir.path()), before);
    }
}

}  // namespace
