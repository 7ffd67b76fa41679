// Scripted sessions through every mode and every editor, with the input ended
// after every prefix of the script. Cut at a line end, each shorter run stops
// with the input-ended status and leaves the folder exactly as it was. Cut
// inside a line, the part typed is an answer (the end of input ends an answer
// as a line end does), so the run may also stop because it names no database
// to read, or, inside the session's last answer, complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::contentsOf;
using testing_support::fill;
using testing_support::FolderContents;
using testing_support::RunResult;
using testing_support::TempDir;

// Runs dbmaint in-process with `dir` as its current folder, where the ship
// list is looked for.
RunResult runIn(const TempDir& dir, const std::vector<std::string>& args,
                const std::string& input) {
    sds::SystemFileSystem files("dbmaint");
    return testing_support::runInProcessIn(dir.path(), args, input, files);
}

struct Session {
    const char* name;
    std::vector<std::string> args;
    std::string script;  // the whole session, which ends the run with status 0
};

const std::vector<Session>& sessions() {
    static const std::vector<Session> all = {
        {"CleanWithTypedNames", {}, "in.sds\nC\nout.sds\n"},
        {"ReportWithTypedNames", {}, "in.sds\nR\nreport.txt\n15000\n"},
        {"ReportWithNamesGiven", {"in.sds", "report.txt"}, "R\n15000\n"},
        {"EveryEditor",
         {"in.sds", "report.txt", "out.sds"},
         "E\n"
         // A player: race, homeworld, then the player's ship re-typed from
         // the ship list and renamed.
         "P\nAlice\nR\n3\n4 5\nS\nY\nT\nZ-CA\nN\nEnterprise\nF\n2\n1\nWasp.II\n0\n0\nx\n0\n0\nx\n"
         "0\n0\nx\nD\nQ\n"
         // The shipyard vessel: re-typed, repaired, a new BPV.
         "S\n205\nT\nQ-CVL\nR\nB 200\nQ\n"
         // The campaign: name and description, a mission, a race, the versions.
         "C\nC\nEdited Campaign\nNew description\nM\nMet_30Escort.scr\nA\nR\n5\nA\n"
         "V\n2.0\n2.1\nD\n3\nQ\n"
         // The map, all hexes and a rectangle; the tensions.
         "M\nA\nD\n5\ne\n2\nx\nM\nR\n0\n1\n2\n1\nC\nY\nQ\n"
         "T\nP\n0\n2\n800\nn\n"
         "Q\n"},
    };
    return all;
}

void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

class EndOfInput : public ::testing::TestWithParam<Session> {};

TEST_P(EndOfInput, AfterEveryPrefixStopsWithStatus1AndWritesNothing) {
    const Session& session = GetParam();
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    fs::copy_file(fs::path(DBMAINT_EXAMPLES_DIR) / "shiplist.txt", dir.path() / "shiplist.txt");
    const auto before = contentsOf(dir.path());

    // The whole session runs through: the script reaches what it means to.
    {
        TempDir whole;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            fs::copy_file(entry.path(), whole.path() / entry.path().filename());
        }
        const RunResult run = runIn(whole, session.args, session.script);
        ASSERT_EQ(run.status, dbmaint::kExitOk) << run.console;
        EXPECT_EQ(run.console.find("Invalid choice"), std::string::npos) << run.console;
    }

    const std::size_t lastLineStart = session.script.rfind('\n', session.script.size() - 2) + 1;
    int reported = 0;
    for (std::size_t length = 0; length < session.script.size(); ++length) {
        const RunResult run = runIn(dir, session.args, session.script.substr(0, length));
        const bool atLineEnd = length == 0 || session.script[length - 1] == '\n';
        const bool unchanged = contentsOf(dir.path()) == before;
        bool ok = run.status == dbmaint::kExitInputEnded && unchanged;
        if (!atLineEnd) {
            ok = ok || (run.status == dbmaint::kExitCannotOpenInput && unchanged) ||
                 (run.status == dbmaint::kExitOk && length > lastLineStart);
        }
        if (!ok && ++reported <= 3) {
            ADD_FAILURE() << "input ended after " << length << " characters: status " << run.status
                          << "\n"
                          << run.console.substr(run.console.size() > 600 ? run.console.size() - 600
                                                                         : 0);
        }
        if (!unchanged) fill(dir.path(), before);
    }
    EXPECT_EQ(reported, 0) << "prefixes that did not stop cleanly";
}

INSTANTIATE_TEST_SUITE_P(Sessions, EndOfInput, ::testing::ValuesIn(sessions()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
