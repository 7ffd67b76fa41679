// Mistakes an operator can make at the console: a report named after a
// database, read-only targets, options where names were meant. None of them
// may cost a database, and none ends as a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/program.h"
#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// Wording shared by the refused report targets; withName puts the file's name at "{}". The text
// ends in a newline, so the next expected console line can be appended directly.
const std::string kNoReport =
    "Unable to open output file {},\n"
    "   so a full report will not be generated\n";

// Replaces the first "{}" (2 characters) and works on its own copy, so the constant stays
// reusable. The text must hold a "{}": without one, find gives npos and replace throws
// std::out_of_range.
std::string withName(std::string text, const std::string& name) {
    return text.replace(text.find("{}"), 2, name);
}

struct ReportTarget {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Given to the run as typed, and also resolved against the test's folder to read the file
    // before and after.
    std::string reportName;
    // Makes the target in the folder that holds in.sds; false when the
    // system cannot.
    bool (*make)(const TempDir& dir);
    // Reason the console must give, without its final newline; the test adds that.
    std::string refusal;
};

class ReportOverADatabase : public ::testing::TestWithParam<ReportTarget> {};

TEST_P(ReportOverADatabase, IsRefusedAndNothingIsWritten) {
    const ReportTarget& target = GetParam();
    TempDir dir;
    // Kept in memory so that the file can be compared byte for byte after the run.
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), input);
    // Comes after in.sds is written, because the hard link needs an existing file to point to.
    if (!target.make(dir)) GTEST_SKIP() << "this system cannot make the target";
    // Taken once the target exists. For the rows that reach in.sds itself these are the input's
    // own bytes.
    const fixture::Bytes before = fixture::readFile(dir.file(target.reportName));

    const auto result = runDbmaintExe(dir, {"in.sds", target.reportName}, "R\n15000\n");

    // The refusal does not stop the run, as the next check shows, yet the exit status must still
    // tell that the report was not made.
    EXPECT_EQ(result.status, 4);
    // One search string, so the parts must follow each other without a gap: the reason, the two
    // lines about the output file, then the sign that reading went on. For "./in.sds" the reason
    // says in.sds while the second part repeats "./in.sds" as typed.
    EXPECT_NE(result.console.find(target.refusal + "\n" + withName(kNoReport, target.reportName) +
                                  "finished reading prelim data\n"),
              std::string::npos)
        << result.console;
    EXPECT_EQ(result.console.find("now generating report"), std::string::npos);
    EXPECT_EQ(fixture::readFile(dir.file(target.reportName)), before);
    EXPECT_EQ(fixture::readFile(dir.file("in.sds")), input);
}

// The first three rows reach the same file by its name, by another path and by a hard link.
// Comparing the typed names would catch only the first, so the check has to recognise the file
// itself. The last row is a separate file, which can be refused only for what it holds, and has
// its own message.
INSTANTIATE_TEST_SUITE_P(
    Targets, ReportOverADatabase,
    ::testing::Values(
        ReportTarget{"TheInputItself", "in.sds", [](const TempDir&) { return true; },
                     "The report would replace the input database in.sds; a report is never "
                     "written over a save database"},
        ReportTarget{"TheInputByAnotherPath", "./in.sds", [](const TempDir&) { return true; },
                     "The report would replace the input database in.sds; a report is never "
                     "written over a save database"},
        ReportTarget{"AHardLinkToTheInput", "link.sds",
                     [](const TempDir& dir) {
                         // The overload with an error code does not throw when the file system has
                         // no hard links, so the row is skipped instead of failing.
                         std::error_code error;
                         fs::create_hard_link(dir.file("in.sds"), dir.file("link.sds"), error);
                         return !error;
                     },
                     "The report would replace the input database in.sds; a report is never "
                     "written over a save database"},
        ReportTarget{"AnotherDatabase", "other.sds",
                     [](const TempDir& dir) {
                         fixture::writeFile(dir.file("other.sds"), fixture::Database{}.build());
                         return true;
                     },
                     "The report would replace other.sds, which holds a save database; a report "
                     "is never written over a save database"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the refusals above: an existing file is no obstacle by itself, only a database in
// it is. A check that refused too much would fail here.
TEST(ReportOverAFile, ThatHoldsNoDatabaseReplacesIt) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // Text, and also the first bytes of a database whose campaign tag is cut off.
    const fixture::Bytes header = fixture::Database{}.build();
    // The second content is the first 30 bytes of a built database, so build() must give at least
    // that many.
    for (const fixture::Bytes& old :
         {fixture::Bytes{'o', 'l', 'd'}, fixture::Bytes(header.begin(), header.begin() + 30)}) {
        // Written anew in each round, since the round before left a report under this name.
        fixture::writeFile(dir.file("rep.txt"), old);
        const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt"}, "R\n15000\n");
        EXPECT_EQ(result.status, 0) << result.console;
        EXPECT_NE(fixture::readFile(dir.file("rep.txt")), old);
    }
}

// A report may go to a pipe (another program reading it as it comes); looking
// for a database there must not wait for input.
TEST(ReportToAPipe, IsWrittenThroughIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // Must succeed before the thread starts: ASSERT returns from the test, and destroying a thread
    // that was not joined ends the whole program.
    ASSERT_EQ(::mkfifo(dir.file("report.pipe").c_str(), 0600), 0);
    std::string received;
    // Opening a pipe to read blocks until someone opens it to write, so the reader needs its own
    // thread while the run is the writer.
    std::thread reader([&] {
        std::ifstream in(dir.file("report.pipe"), std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const auto result = runDbmaintExe(dir, {"in.sds", "report.pipe"}, "R\n15000\n");
    // A failed run may never have opened the pipe. The reader would then still be waiting in its
    // open, and the join below would never return.
    if (result.status != 0) {
        // Let the reader go, whatever happened.
        std::ofstream(dir.file("report.pipe"), std::ios::binary).put('\n');
    }
    // The thread fills received without a lock; only after the join may the test read it.
    reader.join();
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_TRUE(received.starts_with("save version:")) << received.substr(0, 80);
    // The run must write into the pipe, not put a regular file in its place.
    EXPECT_EQ(fs::status(dir.file("report.pipe")).type(), fs::file_type::fifo);
#endif
}

// A target this user must not write stays as it is: it counts as a file that
// cannot be opened.
struct ReadOnlyTarget {
    const char* name;
    std::vector<std::string> args;
    std::string answers;
    // The file made read-only. It need not be among the arguments: camp.info and version.info are
    // written by the run on its own account.
    std::string file;
    std::string line;  // what the run says about it
};

class ReadOnlyTargets : public ::testing::TestWithParam<ReadOnlyTarget> {};

TEST_P(ReadOnlyTargets, AreLeftAsTheyWere) {
    const ReadOnlyTarget& target = GetParam();
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    const fixture::Bytes kept{'k', 'e', 'e', 'p'};
    fixture::writeFile(dir.file(target.file), kept);
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Removed only after the content is written, and for owner, group and others alike, so that no
    // class of user keeps the right to write.
    fs::permissions(dir.file(target.file), writable, fs::perm_options::remove);

    const auto result = runDbmaintExe(dir, target.args, target.answers);
    // Given back to the owner right after the run, so TempDir is not left with a read-only file to
    // clear away.
    fs::permissions(dir.file(target.file), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(result.status, 4);
    // The newline makes sure that the message ends its console line here. Three of the four
    // expected lines stop at a comma or a file name, with nothing more allowed after them on that
    // line.
    EXPECT_NE(result.console.find(target.line + "\n"), std::string::npos) << result.console;
    EXPECT_EQ(fixture::readFile(dir.file(target.file)), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReadOnlyTargets,
    ::testing::Values(ReadOnlyTarget{"Report",
                                     {"in.sds", "rep.txt"},
                                     "R\n15000\n",
                                     "rep.txt",
                                     "Unable to open output file rep.txt,"},
                      ReadOnlyTarget{"OutputDatabase",
                                     {"in.sds", "r", "out.sds"},
                                     "C\n",
                                     "out.sds",
                                     "Unable to open output database file out.sds,"},
                      ReadOnlyTarget{"CampInfo",
                                     {"in.sds", "r", "out.sds"},
                                     "E\nQ\n",
                                     "camp.info",
                                     "Unable to produce matching camp.info file"},
                      ReadOnlyTarget{"VersionInfo",
                                     {"in.sds", "r", "out.sds"},
                                     "C\n",
                                     "version.info",
                                     "Unable to produce matching version.info file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Help and version read and write nothing, wherever they stand before "--".
TEST(Options, HelpAndVersionTouchNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string begins;
    };
    const std::string version = std::string("dbmaint ") + SDS_VERSION + "\n";
    // The third row puts the option after two names, and this test makes no in.sds, so the names
    // must not be opened. In the last row both options are given and the first one decides.
    for (const Case& c : {Case{{"--help"}, "Usage: dbmaint [input-db [report-file [output-db]]]\n"},
                          Case{{"-h"}, "Usage: dbmaint"}, Case{{"/?"}, "Usage: dbmaint"},
                          Case{{"in.sds", "rep.txt", "--help"}, "Usage: dbmaint"},
                          Case{{"--version"}, version}, Case{{"--version", "--help"}, version}}) {
        // Answers lie ready, so a run that went on to ask its questions would consume some and
        // move the read position from 0.
        std::istringstream in("C\nout.sds\n");
        std::ostringstream out;
        EXPECT_EQ(dbmaint::runDbmaint(c.args, in, out), 0);
        EXPECT_TRUE(out.str().starts_with(c.begins)) << out.str();
        EXPECT_EQ(in.tellg(), 0) << "nothing is read";
    }
}

TEST(Options, TheUsageNamesEveryExitStatus) {
    std::istringstream in;
    std::ostringstream out;
    dbmaint::runDbmaint({"--help"}, in, out);
    // A status counts only at the start of a line, between two blanks on either side; the same
    // digit inside a sentence does not match.
    for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  "}) {
        EXPECT_NE(out.str().find(std::string("\n") + status), std::string::npos) << status;
    }
}

// The usage's lines, "Usage: " and the blanks before each line left out.
std::string synopsisLines(const std::string& usage) {
    std::string lines;
    std::istringstream text(usage);
    // Stops at the first empty line, so the explanations below the synopsis are left out.
    for (std::string line; std::getline(text, line) && !line.empty();) {
        // "Usage: dbmaint [input-db ..." becomes "dbmaint [input-db ...". A synopsis line without
        // the word "dbmaint" would make substr throw, as find then gives npos.
        lines += line.substr(line.find("dbmaint")) + "\n";
    }
    return lines;
}

TEST(Options, TheReadmeShowsEveryWayToRunIt) {
    std::istringstream in;
    std::ostringstream out;
    dbmaint::runDbmaint({"--help"}, in, out);
    const fixture::Bytes readmeBytes = fixture::readFile(DBMAINT_README);
    const std::string readme(readmeBytes.begin(), readmeBytes.end());
    // The heading, one empty line and the opening fence must stand exactly so in the readme; other
    // spacing there fails the assertion below.
    const std::size_t block = readme.find("## dbmaint\n\n```\n");
    ASSERT_NE(block, std::string::npos);
    // The first fence after the heading opens the block, and the text starts on the line after it.
    // The comparison runs up to the closing fence, so added, missing or reordered lines fail too.
    const std::size_t start = readme.find('\n', readme.find("```", block)) + 1;
    EXPECT_EQ(readme.substr(start, readme.find("```", start) - start), synopsisLines(out.str()));
}

// A word that looks like an option and is none is refused in words, with
// the option it most likely meant, before anything is read or written; a
// name that begins with a dash is still given after "--".
TEST(Options, AnOptionDbmaintDoesNotHaveIsRefusedWithTheNearestOne) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    const std::string hint =
        "dbmaint --help lists the options; put -- before a name that begins with a dash\n";
    for (const Case& c : {
             Case{{"--jsn", "in.sds", "doc.json"},
                  "--jsn is no option of dbmaint; did you mean --json?\n"},
             Case{{"in.sds", "--chek"}, "--chek is no option of dbmaint; did you mean --check?\n"},
             Case{{"--salvage", "--without-suspect", "in.sds", "out.sds"},
                  "--without-suspect is no option of dbmaint; did you mean "
                  "--without-suspects?\n"},
             Case{{"-x"}, "-x is no option of dbmaint\n"},
             Case{{"--help", "--verison"},
                  "--verison is no option of dbmaint; did you mean --version?\n"},
             Case{{"--json", "in.sds", "doc.json", "--frobnicate-everything"},
                  "--frobnicate-everything is no option of dbmaint\n"},
         }) {
        SCOPED_TRACE(c.args.front());
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
        const auto result = runDbmaintExe(dir, c.args, "C\nout.sds\n");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.console, c.firstLine + hint);
        EXPECT_EQ(testing_support::contentsOf(dir.path()).size(), 1U) << "something was written";
    }
}

TEST(Options, ADoubleDashEndsThemSoAnyNameCanBeGiven) {
    TempDir dir;
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("--help"), input);
    // After "--" the three names are input, report and output database. Without it, "--help" would
    // print the usage and the run would touch no file.
    const auto result = runDbmaintExe(dir, {"--", "--help", "r", "--version"}, "E\nQ\n");
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("--version")), input);
}

}  // namespace

namespace {

// A database is never written into a pipe: opening one would wait for a
// reader forever. The name is refused as an output that cannot be opened.
TEST(DatabaseToAPipe, IsRefusedWithoutWaiting) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // No thread reads this pipe, unlike in the report test, so a run that opened it for writing
    // would hang here rather than fail an expectation.
    ASSERT_EQ(::mkfifo(dir.file("out.pipe").c_str(), 0600), 0);
    const auto result = runDbmaintExe(dir, {"in.sds", "report.txt", "out.pipe"}, "C\n");
    EXPECT_EQ(result.status, 4) << result.console;
    EXPECT_NE(result.console.find("Unable to open output database file out.pipe,"),
              std::string::npos)
        << result.console;
    EXPECT_EQ(fs::status(dir.file("out.pipe")).type(), fs::file_type::fifo);
#endif
}

}  // namespace

namespace {

// The run writes camp.info and version.info into the current folder after the
// database; an output database of either name would be replaced by the info
// file. It is refused before anything is written, under any name or link.
struct InfoFileClash {
    const char* name;
    std::string outputName;  // {} stands for the folder of the run
    // The plain name the refusal must mention, whatever path or link outputName uses to reach it.
    std::string infoFile;
    bool (*make)(const TempDir& dir);  // false when the system cannot
};

class OutputDatabaseAsAnInfoFile : public ::testing::TestWithParam<InfoFileClash> {};

TEST_P(OutputDatabaseAsAnInfoFile, IsRefusedAndNothingIsWritten) {
    const InfoFileClash& clash = GetParam();
    TempDir dir;
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), input);
    // Needed by the row "sub/../camp.info": on POSIX such a path resolves only if sub exists.
    fs::create_directory(dir.file("sub"));
    if (!clash.make(dir)) GTEST_SKIP() << "this system cannot make the target";
    std::string outputName = clash.outputName;
    // Only the full path row has the mark, because the folder's name is not known until the test
    // runs.
    if (const auto at = outputName.find("{}"); at != std::string::npos) {
        outputName.replace(at, 2, dir.path().string());
    }
    // Taken after the setup and before the first run. It serves both rounds, since the first must
    // leave the folder as it was; a report file "r" made by a refused run would show up as a
    // difference.
    const auto before = testing_support::contentsOf(dir.path());

    // Both ways of answering that lead to an output database must meet the same refusal.
    for (const char* answers : {"C\n", "E\nQ\n"}) {
        const auto result = runDbmaintExe(dir, {"in.sds", "r", outputName}, answers);
        EXPECT_EQ(result.status, 4) << result.console;
        // For the link row this reads "The output database link.sds would be the camp.info this
        // run writes beside it", followed by the usual line for an output that cannot be opened.
        EXPECT_NE(result.console.find("The output database " + outputName + " would be the " +
                                      clash.infoFile +
                                      " this run writes beside it; give the database another "
                                      "name\nUnable to open output database file " +
                                      outputName + ",\n"),
                  std::string::npos)
            << result.console;
        EXPECT_EQ(testing_support::contentsOf(dir.path()), before) << answers;
    }
}

bool nothingToMake(const TempDir&) {
    return true;
}

bool oldCampInfo(const TempDir& dir) {
    fixture::writeFile(dir.file("camp.info"), fixture::Bytes{'o', 'l', 'd'});
    return true;
}

// The relative target is resolved from the link's own folder. Alone this leaves a dangling link;
// after oldCampInfo it leads to an existing file.
bool linkToCampInfo(const TempDir& dir) {
    std::error_code error;
    fs::create_symlink("camp.info", dir.file("link.sds"), error);
    return !error;
}

// Where camp.info or version.info does not exist yet, there is no file to compare with, so the
// clash has to be found from the path or the link's target.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputDatabaseAsAnInfoFile,
    ::testing::Values(
        InfoFileClash{"CampInfo", "camp.info", "camp.info", nothingToMake},
        InfoFileClash{"AnExistingCampInfo", "camp.info", "camp.info", oldCampInfo},
        InfoFileClash{"VersionInfo", "version.info", "version.info", nothingToMake},
        InfoFileClash{"ThroughAFolder", "sub/../camp.info", "camp.info", nothingToMake},
        InfoFileClash{"ByTheFullPath", "{}/version.info", "version.info", nothingToMake},
        InfoFileClash{"ADanglingLinkToIt", "link.sds", "camp.info", linkToCampInfo},
        InfoFileClash{"ALinkToIt", "link.sds", "camp.info",
                      [](const TempDir& dir) { return oldCampInfo(dir) && linkToCampInfo(dir); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An output named by a link whose file does not exist yet is made where the
// link points, as it is written through a link to an existing file; the link
// is never replaced by a plain file.
TEST(AnOutputThroughADanglingLink, IsMadeWhereTheLinkPoints) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"--json", "in.sds", "link"}, ""}, {{"--map", "in.sds", "link"}, ""},
        {{"--page", "in.sds", "link"}, ""}, {{"in.sds", "link"}, "R\n15000\n"},
        {{"in.sds", "r", "link"}, "C\n"},
    };
    // A new folder for each command, so that sub/made cannot be left over from the one before.
    for (const auto& [args, answers] : runs) {
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
        fs::create_directory(dir.file("sub"));
        std::error_code error;
        fs::create_symlink("sub/made", dir.file("link"), error);
        if (error) GTEST_SKIP() << "this system cannot make symbolic links: " << error.message();
        const auto result = runDbmaintExe(dir, args, answers);
        EXPECT_EQ(result.status, 0) << args.front() << ": " << result.console;
        // symlink_status looks at the link itself; status would follow it and report the file it
        // leads to.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("link")))) << args.front();
        EXPECT_GT(fs::file_size(dir.file("sub/made"), error), 0U) << args.front();
    }
}

// The limit of the refusal: the name camp.info clashes only in the folder the run writes its info
// files to. Here both files must exist afterwards, the database in sub and the info file beside
// in.sds.
TEST(OutputDatabaseAsAnInfoFile, OfAnotherFolderIsWritten) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    fs::create_directory(dir.file("sub"));
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "sub/camp.info"}, "C\n");
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_TRUE(fs::exists(dir.file("sub/camp.info")));
    EXPECT_TRUE(fs::exists(dir.file("camp.info")));
}

}  // namespace
