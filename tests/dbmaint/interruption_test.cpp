// A run interrupted by Ctrl-C, a kill or a closed terminal while it writes an
// output: the staged temporary file is removed, every target stays as it was,
// one line says so, and the program ends by the signal, as a shell expects.
// POSIX signals; on Windows the console's events take their place.
#ifndef _WIN32

#include "interruption.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "example_databases.h"
#include "file_system.h"
#include "folder_contents.h"
#include "interrupted_run.h"
#include "program_runner.h"
#include "sds_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::contentsOf;
using testing_support::TempDir;

// Large enough that writing any output of it takes a while: the example's
// objects on a map of 200,000 hexes (about 30 MB).
const std::string& largeDatabase() {
    static const std::string bytes = [] {
        fixture::Database db = fixture::multiplayerExample();
        db.map.columns = 500;
        db.map.rows = 400;
        db.hexes = fixture::gridOfHexes(db.map.columns, db.map.rows);
        const fixture::Bytes built = db.build();
        return std::string(built.begin(), built.end());
    }();
    return bytes;
}

testing_support::InterruptedRun dbmaintRun(const TempDir& dir, std::vector<std::string> args,
                                           std::string input) {
    testing_support::InterruptedRun run;
    run.program = DBMAINT_EXE;
    run.args = std::move(args);
    run.directory = dir.path();
    run.input = std::move(input);
    return run;
}

struct Interruption {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int signal;
    std::string target;  // the output being written when the signal comes
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class WhileWriting : public ::testing::TestWithParam<Interruption> {};

TEST_P(WhileWriting, LeavesNoTemporaryAndEndsByTheSignal) {
    const Interruption& interruption = GetParam();
    TempDir dir;
    const testing_support::FolderContents before = {
        {"in.sds", largeDatabase()},
        {"out.sds", "the previous output"},
        {"camp.info", "the previous camp.info"},
        {"version.info", "the previous version.info"},
        {"report.txt", "the previous report"},
        {"map.svg", "the previous picture"},
    };
    testing_support::fill(dir.path(), before);

    // The output is named before the database is read, and a first file is
    // made beside it then, to see that it can be; the second is the output.
    testing_support::InterruptedRun run = dbmaintRun(dir, interruption.args, interruption.input);
    run.signal = interruption.signal;
    run.temporaryPrefix = interruption.target + ".dbmaint-";
    run.creation = 2;
    const auto result = testing_support::runAndInterrupt(run);

    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_TRUE(result.temporary.ends_with(".tmp")) << result.temporary;
    EXPECT_EQ(result.endingSignal, interruption.signal) << result.output;
    EXPECT_TRUE(result.output.ends_with("Interrupted; no file was changed\n")) << result.output;
    EXPECT_TRUE(contentsOf(dir.path()) == before) << "a file was left behind or changed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WhileWriting,
    ::testing::Values(
        Interruption{"Clean", {"in.sds", "r", "out.sds"}, "C\n", SIGINT, "out.sds"},
        Interruption{"CleanOverTheInput", {"in.sds", "r", "in.sds"}, "C\n", SIGTERM, "in.sds"},
        Interruption{"Edit", {"in.sds", "r", "out.sds"}, "E\nQ\n", SIGHUP, "out.sds"},
        Interruption{"Report", {"in.sds", "report.txt"}, "R\n15000\n", SIGINT, "report.txt"},
        Interruption{"Map", {"--map", "in.sds", "map.svg"}, "", SIGTERM, "map.svg"},
        // Every other signal that ends a program by default and comes from outside it.
        Interruption{"CleanQuit", {"in.sds", "r", "out.sds"}, "C\n", SIGQUIT, "out.sds"},
        Interruption{"CleanBrokenPipe", {"in.sds", "r", "out.sds"}, "C\n", SIGPIPE, "out.sds"},
        Interruption{"JsonQuit", {"--json", "in.sds", "db.json"}, "", SIGQUIT, "db.json"},
        Interruption{"JsonUser1", {"--json", "in.sds", "db.json"}, "", SIGUSR1, "db.json"},
        Interruption{"JsonUser2", {"--json", "in.sds", "db.json"}, "", SIGUSR2, "db.json"},
        Interruption{"JsonAlarm", {"--json", "in.sds", "db.json"}, "", SIGALRM, "db.json"},
        Interruption{
            "PageVirtualAlarm", {"--page", "in.sds", "page.html"}, "", SIGVTALRM, "page.html"},
        Interruption{"MapProfilingAlarm", {"--map", "in.sds", "map.svg"}, "", SIGPROF, "map.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// The document --json writes of the large database.
const std::string& largeDocument() {
    static const std::string text = [] {
        TempDir dir;
        testing_support::fill(dir.path(), {{"in.sds", largeDatabase()}});
        testing_support::ProgramRun run;
        run.program = DBMAINT_EXE;
        run.args = {"--json", "in.sds", "doc.json"};
        run.directory = dir.path();
        (void)testing_support::runProgram(run);
        return contentsOf(dir.path()).at("doc.json");
    }();
    return text;
}

// A save database, which --from-json replaces.
std::string previousOutput() {
    const fixture::Bytes bytes = fixture::multiplayerExample().build();
    return {bytes.begin(), bytes.end()};
}

// --from-json interrupted while it reads the document, when no file has
// been made yet, and while it writes the database: nothing is left behind.
TEST(FromJsonInterrupted, LeavesEveryFileAsItWas) {
    struct Moment {
        const char* name;
        int signal;
        std::string printed;  // or, where empty, the output's staged file
    };
    for (const Moment& moment :
         {Moment{"reading", SIGINT, "Reading the JSON document"}, Moment{"writing", SIGTERM, ""}}) {
        SCOPED_TRACE(moment.name);
        TempDir dir;
        const testing_support::FolderContents before = {
            {"doc.json", largeDocument()},
            {"out.sds", previousOutput()},
            {"camp.info", "the previous camp.info"},
            {"version.info", "the previous version.info"},
        };
        testing_support::fill(dir.path(), before);
        testing_support::InterruptedRun run =
            dbmaintRun(dir, {"--from-json", "doc.json", "out.sds"}, "");
        run.signal = moment.signal;
        if (moment.printed.empty()) {
            // A first file is made beside the output to see that it can be; the second is
            // the output.
            run.temporaryPrefix = "out.sds.dbmaint-";
            run.creation = 2;
        } else {
            run.printed = moment.printed;
        }
        const auto result = testing_support::runAndInterrupt(run);
        ASSERT_TRUE(result.interrupted) << result.output;
        EXPECT_EQ(result.endingSignal, moment.signal) << result.output;
        if (moment.printed.empty()) {
            EXPECT_TRUE(result.output.ends_with("Interrupted; no file was changed\n"))
                << result.output;
        } else {
            EXPECT_EQ(result.output,
                      "Reading the JSON document doc.json\nInterrupted; no file was changed\n");
        }
        EXPECT_TRUE(contentsOf(dir.path()) == before) << "a file was left behind or changed";
    }
}

// At a prompt no file is being written: the run ends at once, and says so.
TEST(AtAPrompt, ARunEndsWithoutWriting) {
    TempDir dir;
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), input);
    testing_support::InterruptedRun run = dbmaintRun(dir, {"in.sds", "r", "out.sds"}, "E\n");
    run.signal = SIGINT;
    run.printed = "so MAKE BACKUPS";
    const auto result = testing_support::runAndInterrupt(run);
    ASSERT_TRUE(result.interrupted) << result.output;
    EXPECT_EQ(result.endingSignal, SIGINT);
    EXPECT_TRUE(result.output.ends_with("Interrupted; no file was changed\n")) << result.output;
    EXPECT_EQ(contentsOf(dir.path()).size(), 1U);
}

testing_support::ProgramResult runInShell(const TempDir& dir, const std::string& script,
                                          const std::string& input) {
    testing_support::ProgramRun run;
    run.program = "/bin/bash";
    // The script names the program as $0.
    run.args = {"-c", script, DBMAINT_EXE};
    run.directory = dir.path();
    run.input = input;
    return testing_support::runProgram(run);
}

// The reader of the console goes away (a pager quit, a closed ssh session,
// `head`) at whatever moment: no temporary file stays, and an output is
// either the complete one or not there.
TEST(TheConsoleReaderGoesAway, NoTemporaryStaysAndNoOutputIsHalfWritten) {
    TempDir whole;
    testing_support::fill(whole.path(), {{"in.sds", largeDatabase()}});
    ASSERT_EQ(runInShell(whole, R"("$0" in.sds r out.sds >/dev/null)", "C\n").status, 0);
    const testing_support::FolderContents complete = contentsOf(whole.path());

    for (const int bytesRead : {0, 60, 200, 400, 700, 100000}) {
        TempDir dir;
        testing_support::fill(dir.path(), {{"in.sds", largeDatabase()}});
        const std::string script =
            R"("$0" in.sds r out.sds | head -c )" + std::to_string(bytesRead) + " >/dev/null";
        (void)runInShell(dir, script, "C\n");
        for (const auto& [name, bytes] : contentsOf(dir.path())) {
            EXPECT_TRUE(complete.contains(name))
                << "left behind: " << name << " after " << bytesRead << " bytes were read";
            if (complete.contains(name)) {
                EXPECT_TRUE(bytes == complete.at(name)) << name << " is not what a clean writes";
            }
        }
    }
}

// Past the file-size limit (`ulimit -f`) a write fails as on a full disk: the
// output is refused with status 4, and nothing is left.
TEST(AFileSizeLimit, RefusesTheOutputAndLeavesNothing) {
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"in.sds r out.sds", "C\n"},
        {"in.sds r out.sds", "E\nQ\n"},
        {"--json in.sds db.json", ""},
        {"--page in.sds page.html", ""},
    };
    for (const auto& [args, input] : runs) {
        TempDir dir;
        const testing_support::FolderContents before = {{"in.sds", largeDatabase()}};
        testing_support::fill(dir.path(), before);
        const auto result = runInShell(dir, "ulimit -f 1024; exec \"$0\" " + args, input);
        EXPECT_EQ(result.status, 4) << args << ": " << result.output;
        EXPECT_NE(result.output.find("File too large"), std::string::npos) << result.output;
        EXPECT_TRUE(contentsOf(dir.path()) == before) << args << ": a file was left behind";
    }
}

// Writes and moves into place `count` outputs named out1, out2, ... in `dir`.
void moveOutputsIntoPlace(sds::FileSystem& files, const TempDir& dir, int count) {
    for (int number = 1; number <= count; ++number) {
        const std::string target = dir.file("out" + std::to_string(number));
        std::FILE* file = nullptr;
        std::string staged;
        if (!files.createBeside(target, false, file, staged).ok()) std::_Exit(2);
        if (!files.close(file).ok()) std::_Exit(3);
        if (!sds::moveIntoPlace(files, staged, target).ok()) std::_Exit(4);
    }
}

// More outputs than the handler has room to name: its line still does not
// claim that no other file was changed.
TEST(ManyOutputsInPlace, TheLineOwnsToTheOnesItDoesNotName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, with no notes yet
    TempDir dir;
    EXPECT_EXIT(
        {
            (void)dup2(STDERR_FILENO, STDOUT_FILENO);  // the handler's line, where the test sees it
            sds::interruption::install("");
            sds::SystemFileSystem files("dbmaint");
            moveOutputsIntoPlace(files, dir, 12);
            (void)std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM),
        "Interrupted; already in place: .*out1, .*out2, .*(out12|outputs not named here); "
        "no other file was changed");
}

// Outputs staged all at once beyond the handler's room: the one refused says why.
TEST(ManyOutputsStaged, TheOneRefusedSaysThereAreTooMany) {
    TempDir dir;
    sds::SystemFileSystem files("dbmaint");
    std::vector<std::string> staged;
    sds::FileStatus refused;
    for (int number = 1; number <= 20 && refused.ok(); ++number) {
        std::FILE* file = nullptr;
        std::string path;
        refused = files.createBeside(dir.file("out" + std::to_string(number)), false, file, path);
        if (!refused.ok()) break;
        (void)files.close(file);
        staged.push_back(path);
    }
    for (const std::string& path : staged) files.remove(path);
    EXPECT_EQ(refused.reason(), "too many outputs are being written at once");
}

}  // namespace

#endif
