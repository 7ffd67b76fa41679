// Whole runs of the real dbmaint executable: console transcripts, exit
// statuses and the bytes of every file written.
#include "app/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <utility>

#include "example_databases.h"
#include "held_open_file.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// Asked once the input file has been opened, and repeated for each character that is not a known
// mode.
const std::string kModeQuestion =
    "Do you wish to clean the file, edit the file or generate a report (pick one: C, E, or R)?\n";
// One line per fixed record, in the order in which the records stand in the file. The truncation
// test cuts this text at the record where reading stops.
const std::string kReadingLines =
    "finished reading prelim data\n"
    "finished reading campaign data\n"
    "finished reading initial map data\n"
    "finished reading map data\n"
    "finished reading political data\n";
// Printed at the end of completed runs and also of several failed ones, such as an unknown object
// or an output that cannot be written. Runs refused for a missing or truncated input end without
// it.
const std::string kTeardown =
    "== finished with sMiscObject array == \n"
    "== finished with tPoliticalObject ==\n"
    "== finished with MapHexPtr array ==\n"
    "== finished tMapObject ==\n"
    "== finished tCampaignObject ==\n"
    "== finished tPrelimData ==\n"
    "Exiting program\n";
// These lines announce the two info files before the database is moved into place. Seeing them on
// the console does not prove that the files exist, so the tests check the folder as well.
const std::string kInfoLines =
    "Producing an updated camp.info file\n"
    "Producing an updated version.info file\n";
const std::string kEditMenu =
    "\n============== MAIN EDIT MENU ==============\n"
    "Enter Q to quit\n"
    "   or P to edit a player's statistics or ship\n"
    "   or T to edit the political tensions\n"
    "   or M to edit the map\n"
    "   or C to edit other campaign data\n"
    "   or S to edit a ship in the shipyards\n"
    "choice>\n";
// Compared character for character, so the spelling here has to match what the program prints.
const std::string kDisclaimer =
    "=================================================\n"
    " DISCLAIMER: there is litte / no error checking,\n"
    "   and there is no UNDO facility for the editor,\n"
    "   so MAKE BACKUPS BEFORE EDITING and BE CAREFUL!\n"
    "=================================================\n";

// camp.info as the campaign's own fields give it: one size word (declared
// size less 23), then everything from the header word to the client version.
fixture::Bytes expectedCampInfo(const fixture::Campaign& campaign) {
    // The body starts after the two 4-byte size words, four more bytes and the tag's characters.
    // The declared size is the first word, put together from its bytes with the lowest first. Tail
    // bytes that the record carries after the client version are left out of camp.info.
    const fixture::Bytes record = fixture::serialize(campaign);
    const std::size_t bodyStart = 8 + 4 + campaign.tag.size();
    const std::int64_t declared = record[0] | record[1] << 8 | record[2] << 16 | record[3] << 24;
    fixture::Blob b;
    b.u32(declared - 23)
        .raw(
            fixture::Bytes(record.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                           record.end() - static_cast<std::ptrdiff_t>(campaign.frame.tail.size())));
    return b.bytes();
}

fixture::Bytes expectedVersionInfo(const fixture::Campaign& campaign) {
    // The version text is followed by a single line feed on all systems. A carriage return added
    // by a text-mode write on Windows would make the byte comparison fail.
    fixture::Bytes b(campaign.serverVersion.begin(), campaign.serverVersion.end());
    b.push_back('\n');
    return b;
}

TEST(CleanRun, RemovesAiCaptainsTheirShipsOrphansAndNews) {
    TempDir dir;
    const fixture::Database example = fixture::multiplayerExample();
    fixture::writeFile(dir.file("in.sds"), example.build());

    // The three arguments are the input, the report and the output, in that order. The mode is not
    // an argument but is read from the typed text.
    const auto result = runDbmaintExe(dir, {"in.sds", "unused.txt", "out.sds"}, "C\n");

    EXPECT_EQ(result.status, 0);
    // The header's count covers the objects, the map hexes and three fixed records. This example
    // has 6 hexes, so 13 objects give 22 before cleaning, and the 8 that remain give 8 + 6 + 3 =
    // 17.
    EXPECT_EQ(result.console, kModeQuestion + kReadingLines +
                                  "13 objects specified\n"
                                  "Getting objects:\n"
                                  "finished with input file\n"
                                  "After cleaning thinks there are 17 objects\n"
                                  "   and numobjects is 8\n" +
                                  kInfoLines +
                                  "Wrote 17 objects\n"
                                  "DB CLEAN COMPLETE: removed 5 out of 13 objects from database\n"
                                  "\n" +
                                  kTeardown);

    // The AI captain without an installation, the news, the AI cruiser and
    // carrier and the ship without a captain are gone; the header counts the rest.
    fixture::Database kept = example;
    // The indexes run from high to low because an erase moves all later objects down by one.
    // Erasing 2 first would make 5 point at the object that used to be at 6.
    for (std::size_t index : {11, 9, 8, 5, 2}) {
        kept.objects.erase(kept.objects.begin() + static_cast<std::ptrdiff_t>(index));
    }
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), kept.build());
    // The expected info files come from the campaign before cleaning, which shows that cleaning
    // leaves that record alone.
    EXPECT_EQ(fixture::readFile(dir.file("camp.info")), expectedCampInfo(example.campaign));
    EXPECT_EQ(fixture::readFile(dir.file("version.info")), expectedVersionInfo(example.campaign));
    // The report name is accepted in clean mode but no file is made for it.
    EXPECT_FALSE(fs::exists(dir.file("unused.txt")));
}

TEST(EditRun, QuitWritesEveryExampleBackByteForByte) {
    for (const fixture::Database& example :
         {fixture::multiplayerExample(), fixture::singlePlayerExample()}) {
        TempDir dir;
        const fixture::Bytes input = example.build();
        fixture::writeFile(dir.file("in.sds"), input);
        const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, "E\nQ\n");
        EXPECT_EQ(result.status, 0);
        const std::string objects = std::to_string(example.objects.size());
        // The count on the "Wrote" line is objects plus hexes plus 3, the same sum as in the
        // file's header.
        const std::string records =
            std::to_string(example.objects.size() + example.map.columns * example.map.rows + 3);
        EXPECT_EQ(result.console, kModeQuestion + kReadingLines + objects +
                                      " objects specified\nGetting objects:\n"
                                      "finished with input file\n" +
                                      kDisclaimer + kEditMenu + kInfoLines + "Wrote " + records +
                                      " objects\n" + kTeardown);
        // Nothing was edited, so any difference here means that reading and writing a record do
        // not mirror each other.
        EXPECT_EQ(fixture::readFile(dir.file("out.sds")), input);
        EXPECT_EQ(fixture::readFile(dir.file("camp.info")), expectedCampInfo(example.campaign));
        EXPECT_EQ(fixture::readFile(dir.file("version.info")),
                  expectedVersionInfo(example.campaign));
        EXPECT_FALSE(fs::exists(dir.file("rep.txt")));
    }
}

TEST(EditRun, MenuRedisplaysOnOAndReportsInvalidCommands) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // The "r" among the arguments is the name of the report file, not the mode; the mode is the
    // typed e. Lowercase answers are taken like uppercase ones.
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "e\nO\nx\nq\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.console.find(kDisclaimer + kEditMenu + kEditMenu + "Invalid command (x)\n" +
                                  kEditMenu + kInfoLines),
              std::string::npos)
        << result.console;
}

TEST(EditRun, DisagreeingSizeWordsAreCorrected) {
    TempDir dir;
    fixture::Database db;
    fixture::News news;
    news.head.objectId = 7;
    // Serialized before the copy is altered, so its length gives the true size. A size word counts
    // what follows the two size words, hence the 8 taken off.
    fixture::Bytes story = fixture::serialize(news);
    const std::int64_t size = static_cast<std::int64_t>(story.size()) - 8;
    news.frame.sizeCopy = size + 6;
    db.add(news);
    fixture::writeFile(dir.file("in.sds"), db.build());

    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");

    // The message gives the first size word and then the differing copy. Reading goes on
    // afterwards, and the run does not count as failed.
    EXPECT_NE(
        result.console.find("Getting objects:\nSIZE MISMATCH IN OBJECT," + std::to_string(size) +
                            " vs " + std::to_string(size + 6) +
                            "\nSTAND BY WHILE THIS IS CORRECTED...\n\nfinished with input file\n"),
        std::string::npos)
        << result.console;
    fixture::Database corrected;
    // Carries over the head, tag and story but not the frame with the altered copy, so both size
    // words agree again in the expected file.
    corrected.add(fixture::News{news.head, news.tag, 0, {}, news.story, {}});
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), corrected.build());
}

// Writing the result over the input is a documented way of working: the
// database is read whole before anything is written, and the info files are
// files of their own.
TEST(OutputNamesTheInput, TheDatabaseAndItsInfoFilesComeOutWhole) {
    const fixture::Database example = fixture::multiplayerExample();
    fixture::Database cleaned = example;
    for (std::size_t index : {11, 9, 8, 5, 2}) {
        cleaned.objects.erase(cleaned.objects.begin() + static_cast<std::ptrdiff_t>(index));
    }
    struct Case {
        const char* answers;
        fixture::Bytes expected;
    };
    // Edit mode must give back the same bytes and clean mode a shorter file. Together they show
    // that neither a rewrite nor a shrink leaves remains of the old database behind.
    for (const Case& run : {Case{"E\nQ\n", example.build()}, Case{"C\n", cleaned.build()}}) {
        TempDir dir;
        fixture::writeFile(dir.file("db.sds"), example.build());
        const auto result = runDbmaintExe(dir, {"db.sds", "r", "db.sds"}, run.answers);
        EXPECT_EQ(result.status, 0) << run.answers;
        EXPECT_EQ(fixture::readFile(dir.file("db.sds")), run.expected) << run.answers;
        EXPECT_EQ(fixture::readFile(dir.file("camp.info")), expectedCampInfo(example.campaign));
        EXPECT_EQ(fixture::readFile(dir.file("version.info")),
                  expectedVersionInfo(example.campaign));
        // The three entries are the database, camp.info and version.info.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
            << "no temporary file is left behind";
    }
}

TEST(Names, AreAskedForWhenTheCommandLineLacksThem) {
    TempDir dir;
    const fixture::Bytes input = fixture::Database{}.build();
    fixture::writeFile(dir.file("in.sds"), input);
    // With no arguments the questions come in the order input name, mode, output name. Blanks
    // around a typed name are dropped, and no report name is asked for in edit mode.
    const auto result = runDbmaintExe(dir, {}, "  in.sds  \nE\nout.sds\nQ\n");
    EXPECT_EQ(result.status, 0);
    // The three questions take 43 + 90 + 44 = 177 characters, so the first 200 also cover the
    // start of the reading lines. That proves the output name is asked for before the database is
    // read.
    EXPECT_EQ(result.console.substr(0, 200),
              ("Please enter the name of the input db file\n" + kModeQuestion +
               "Please enter the name of the output db file\n" + kReadingLines)
                  .substr(0, 200));
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), input);
}

// A typed name is the whole line: the server's own folder has a blank in its
// name, and Windows' "Copy as path" puts the name in double quotes.
TEST(Names, TypedNamesKeepTheirBlanks) {
    TempDir dir;
    const fixture::Bytes input = fixture::multiplayerExample().build();
    fs::create_directory(dir.file("Auto Save"));
    fixture::writeFile(dir.file("Auto Save/Qrv7Spd.sds"), input);
    // Covers three kinds of clutter at once: a carriage return left at the end of a line, blanks
    // around a name, and double quotes around a name that itself holds a blank.
    const auto result =
        runDbmaintExe(dir, {}, "Auto Save/Qrv7Spd.sds\r\nE\n \"my edit.sds\" \nQ\n");
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("my edit.sds")), input);
    // Files with these names would mean that a name had been cut at its first blank.
    EXPECT_FALSE(fs::exists(dir.file("my")));
    EXPECT_FALSE(fs::exists(dir.file("Auto")));
}

TEST(Names, TheSecondArgumentIsOnlyAReportName) {
    // "in out" with C: "out" would be the report file, so the output database
    // is asked for.
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // The second typed line answers the question about the output. The line break left over after
    // C must be skipped there and not be taken as an empty name.
    const auto result = runDbmaintExe(dir, {"in.sds", "out.sds"}, "C\nreal.sds\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.console.find(kModeQuestion + "Please enter the name of the output db file\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("out.sds")));
    EXPECT_TRUE(fs::exists(dir.file("real.sds")));
}

TEST(ModeQuestion, AsksAgainForEveryOtherCharacter) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // The mode is read one character at a time: x and 7 each bring the question back, and c is
    // accepted although no line break separates it from them.
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "x7c\n");
    // 28 is the length of "finished reading prelim data", so the comparison ends right after the
    // first reading line and shows that no fourth question was asked.
    EXPECT_EQ(result.console.substr(0, 3 * kModeQuestion.size() + 28),
              kModeQuestion + kModeQuestion + kModeQuestion + "finished reading prelim data");
}

TEST(ModeQuestion, TheRestOfTheWordIsTheNextAnswer) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    // c selects cleaning and the rest of the line, "lean", stays in the input. As no output was
    // named on the command line, the next question takes it as the file name.
    const auto result = runDbmaintExe(dir, {"in.sds"}, "clean\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(fs::exists(dir.file("lean")));
}

TEST(Objects, NoneSpecifiedCleansNothing) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
    // An empty object list is a normal run. The 7 is made up of the default map's 4 hexes and the
    // 3 fixed records.
    EXPECT_NE(
        result.console.find("0 objects specified\nGetting objects:\nfinished with input file\n"
                            "After cleaning thinks there are 7 objects\n"
                            "   and numobjects is 0\n"),
        std::string::npos);
    EXPECT_NE(
        result.console.find("DB CLEAN COMPLETE: removed 0 out of 0 objects from database\n\n"),
        std::string::npos);
}

TEST(Objects, ACountPastTheEndOfTheFileStopsAtTheLastObject) {
    TempDir dir;
    fixture::Database db = fixture::multiplayerExample();
    // The header claims 30 records. Less 6 hexes and 3 fixed records that announces 21 objects,
    // while the file holds 13.
    db.objectCount = 30;
    const fixture::Bytes input = db.build();
    fixture::writeFile(dir.file("in.sds"), input);
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.console.find("21 objects specified\nGetting objects:\nEND OF FILE\n"
                                  "finished with input file\n"),
              std::string::npos)
        << result.console;
    // The number printed counts what was really written, 13 + 6 + 3 = 22, even though the header
    // keeps its 30.
    EXPECT_NE(result.console.find("Wrote 22 objects\n"), std::string::npos);
    // Edit mode writes the header as it was read.
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), input);
}

TEST(Failures, AnInputThatCannotBeOpenedEndsTheRunWithStatus2) {
    TempDir dir;
    const auto result = runDbmaintExe(dir, {"missing.sds", "r", "out.sds"}, "C\n");
    EXPECT_EQ(result.status, 2);
    // The input is opened before the mode question, so the run ends without asking anything.
    EXPECT_EQ(result.console, "Unable to open input file missing.sds,   terminating program\n");
}

TEST(Failures, AnOutputThatCannotBeCreatedMeansNoCleaningAndNoInfoFiles) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    // A folder of the same name blocks the creation of the file without relying on file
    // permissions.
    fs::create_directory(dir.file("out.sds"));
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
    EXPECT_EQ(result.status, 4);
    // The failure is noticed after the mode question but before reading. The database is still
    // read to the end, then the run goes straight to the teardown lines, with no word about
    // cleaning.
    EXPECT_EQ(result.console, kModeQuestion +
                                  "Unable to open output database file out.sds,\n"
                                  "   so an updated database cannot be produced\n" +
                                  kReadingLines +
                                  "13 objects specified\nGetting objects:\n"
                                  "finished with input file\n" +
                                  kTeardown);
    EXPECT_FALSE(fs::exists(dir.file("camp.info")));
    EXPECT_FALSE(fs::exists(dir.file("version.info")));
}

// On Windows a file that another program (the running server) holds open
// cannot be replaced; the run says so and leaves it as it was.
TEST(Failures, AnOutputHeldOpenByAnotherProgramIsLeftAsItWas) {
#ifndef _WIN32
    // The skip returns from the test at this point, yet the rest is still compiled on these
    // systems.
    GTEST_SKIP() << "POSIX systems replace a file that another program holds open";
#endif
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    fixture::writeFile(dir.file("out.sds"), {'o', 'l', 'd'});
    // Declared outside the block so that the result outlives the held file, which is released
    // before the output is read back below.
    testing_support::RunResult result;
    {
        const testing_support::HeldOpenFile server(dir.file("out.sds"));
        // Without a real hold the replacement would succeed and the checks below would fail for
        // the wrong reason, so the test stops here.
        ASSERT_TRUE(server.held());
        result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
    }
    EXPECT_EQ(result.status, 4);
    // The system says either that the file is shared or that access is denied.
    const std::size_t line = result.console.find(kInfoLines + "Unable to write out.sds: ");
    ASSERT_NE(line, std::string::npos) << result.console;
    // The search starts at the error line found above, so matching words earlier in the console
    // text cannot satisfy it.
    EXPECT_NE(result.console.find("another program", line), std::string::npos);
    EXPECT_NE(result.console.find("(is the server still running?)\n" + kTeardown, line),
              std::string::npos)
        << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), (fixture::Bytes{'o', 'l', 'd'}));
    // The two entries are the input and the old output, so this also shows that no info file was
    // written although both were announced.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST(Failures, AnInfoFileThatCannotBeCreatedIsReportedAndTheRestWritten) {
    TempDir dir;
    const fixture::Database example = fixture::multiplayerExample();
    fixture::writeFile(dir.file("in.sds"), example.build());
    fs::create_directory(dir.file("camp.info"));
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(result.status, 4);
    // The two info files are handled independently: the message for camp.info takes the place of
    // its announcement, and version.info and the database still follow. The status is 4 all the
    // same, so a calling script can tell that something is missing.
    EXPECT_NE(result.console.find("choice>\nUnable to produce matching camp.info file\n"
                                  "Producing an updated version.info file\nWrote 22 objects\n"),
              std::string::npos)
        << result.console;
    EXPECT_EQ(fixture::readFile(dir.file("version.info")), expectedVersionInfo(example.campaign));
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), example.build());
}

TEST(Failures, AReportThatCannotBeCreatedStillReadsTheDatabase) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
    fs::create_directory(dir.file("rep.txt"));
    // Report mode needs no output database, so two arguments are enough and no name is asked for.
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt"}, "R\n");
    EXPECT_EQ(result.status, 4);
    // The run reads the whole database but asks no report questions, since there is nowhere to put
    // the answers. It ends with the teardown lines and status 4.
    EXPECT_EQ(result.console, kModeQuestion +
                                  "Unable to open output file rep.txt,\n"
                                  "   so a full report will not be generated\n" +
                                  kReadingLines +
                                  "0 objects specified\nGetting objects:\n"
                                  "finished with input file\n" +
                                  kTeardown);
}

TEST(Failures, AnUnknownObjectStopsCleanAndEditWithoutWriting) {
    fixture::Database db = fixture::multiplayerExample();
    fixture::News odd;
    odd.tag = ".?AVtOddThing@@";
    // Placed among known objects, so the run meets it partway through the list. The header then
    // announces 14 objects, one more than the plain example.
    db.objects.insert(db.objects.begin() + 3, fixture::serialize(odd));
    // Both answers must give the same console text. For "E\nQ\n" this means that the edit menu
    // never appears and the Q is left unread.
    for (const std::string answer : {"C\n", "E\nQ\n"}) {
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), db.build());
        fixture::writeFile(dir.file("out.sds"), {'o', 'l', 'd'});
        const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, answer);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(
            result.console,
            kModeQuestion + kReadingLines +
                "14 objects specified\nGetting objects:\n"
                "***Encountered an unknown object type:.?AVtOddThing@@\n"
                "finished with input file\n"
                "ERROR: the database could not be read completely, so nothing will be written\n" +
                kTeardown);
        // The earlier content of the output must survive, so the output may not be emptied before
        // the input has been read completely.
        EXPECT_EQ(fixture::readFile(dir.file("out.sds")), (fixture::Bytes{'o', 'l', 'd'}));
        EXPECT_FALSE(fs::exists(dir.file("camp.info")));
    }
}

TEST(Failures, AnUnknownObjectIsReportedEvenWhenNoOutputCouldBeOpened) {
    fixture::Database db;
    fixture::News odd;
    odd.tag = ".?AVtOddThing@@";
    db.add(odd);
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), db.build());
    fs::create_directory(dir.file("out.sds"));
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
    // Two failures meet here: the blocked output alone would give status 4, but the incomplete
    // database decides and gives 3.
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.console.find("could not be read completely"), std::string::npos);
}

TEST(InfoFiles, AnEmptyServerVersionGivesALoneLineFeed) {
    fixture::Database db;
    db.campaign.serverVersion.clear();
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), db.build());
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(result.status, 0);
    // The line feed is written even when there is no text before it, so the file is one byte long
    // and not empty.
    EXPECT_EQ(fixture::readFile(dir.file("version.info")), fixture::Bytes{'\n'});
    EXPECT_EQ(fixture::readFile(dir.file("camp.info")), expectedCampInfo(db.campaign));
}

TEST(Objects, ANegativeColumnCountMeansNoHexRecords) {
    // -1 x 2 hexes: none is read, and the count takes part in the objects'
    // arithmetic as the product.
    fixture::Database db;
    db.map.columns = -1;
    db.map.rows = 2;
    fixture::News news;
    news.head.objectId = 5;
    db.add(news);
    // The header count uses the product as it is: 1 object - 2 hexes + 3 fixed records = 2.
    // Reading turns the sum around, 2 - (-2) - 3 = 1, and so finds the one object.
    db.objectCount = 1 + (-2) + 3;
    TempDir dir;
    const fixture::Bytes input = db.build();
    fixture::writeFile(dir.file("in.sds"), input);
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.console.find("1 objects specified\n"), std::string::npos) << result.console;
    // The count written follows the same sum, so it is 2 and agrees with the header.
    EXPECT_NE(result.console.find("Wrote 2 objects\n"), std::string::npos);
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), input);
}

TEST(Failures, AFileEndingInsideTheFixedRecordsIsRefused) {
    const fixture::Bytes whole = fixture::Database{}.build();
    struct Cut {
        std::size_t length;
        std::string lines;
    };
    // The cuts fall in the first, the second and the last fixed record: after 5 bytes, after 40
    // bytes, and one byte before the end of a database without objects. Each text lists the
    // records that were finished before the error.
    for (const Cut& cut :
         {Cut{5, "ERROR: the input file ends inside the header record"},
          Cut{40,
              "finished reading prelim data\n"
              "ERROR: the input file ends inside the campaign record"},
          Cut{whole.size() - 1,
              kReadingLines.substr(0, kReadingLines.find("finished reading political")) +
                  "ERROR: the input file ends inside the political record"}}) {
        TempDir dir;
        fixture::writeFile(
            dir.file("in.sds"),
            fixture::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut.length)));
        const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
        EXPECT_EQ(result.status, 3);
        // The whole console is compared, which also shows that the teardown lines are not printed
        // for a refused file.
        EXPECT_EQ(result.console,
                  kModeQuestion + cut.lines + ", so it cannot be processed; nothing was written\n");
        EXPECT_FALSE(fs::exists(dir.file("out.sds")));
        // The single entry is the input itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(Failures, AMapWithMoreHexesThanTheFileHoldsIsRefused) {
    fixture::Database db;
    db.map.columns = 100000;
    db.map.rows = 100000;  // the product overflows 32 bits
    // The file carries a one-by-one grid whatever the map claims. The product is 10,000,000,000,
    // whose low 32 bits are 1,410,065,408, so a 32-bit result would look like a plausible count.
    db.hexes = fixture::gridOfHexes(1, 1);
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), db.build());
    const auto result = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "C\n");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(
        result.console.find("ERROR: the map declares 100000 columns by 100000 rows, more hexes "
                            "than the input file holds; nothing was written\n"),
        std::string::npos);
}

TEST(Failures, EndOfInputAtAPromptStopsWithoutWriting) {
    // The inputs run dry at different prompts: the mode question, the edit menu, the menu shown
    // again after O, and the question for the output name.
    for (const std::string input : {"", "E\n", "E\nO\n", "C"}) {
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), fixture::Database{}.build());
        fixture::writeFile(dir.file("out.sds"), {'o', 'l', 'd'});
        // The question for the output name appears only if that argument is missing, so the "C"
        // case passes the input name alone.
        const std::vector<std::string> args =
            input == "C" ? std::vector<std::string>{"in.sds"}
                         : std::vector<std::string>{"in.sds", "r", "out.sds"};
        const auto result = runDbmaintExe(dir, args, input);
        EXPECT_EQ(result.status, 1) << input;
        EXPECT_NE(
            result.console.find("Input ended before an answer was given; nothing was written\n"),
            std::string::npos);
        EXPECT_EQ(fixture::readFile(dir.file("out.sds")), (fixture::Bytes{'o', 'l', 'd'}));
        EXPECT_FALSE(fs::exists(dir.file("camp.info")));
        // The two entries are the input and the untouched old output.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "no temporary file is left behind";
    }
}

TEST(Examples, ShippedFilesMatchTheirDescriptions) {
    // The example files on disk and the fixture builders must change together. After a change to a
    // builder, the matching file has to be written again from it.
    EXPECT_EQ(fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/multiplayer.sds"),
              fixture::multiplayerExample().build());
    EXPECT_EQ(fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/single_player.sds"),
              fixture::singlePlayerExample().build());
}

}  // namespace

namespace write_errors {

// Standard input that runs a hook once, just before the character at `at` is
// read: it lets a test change the file system while the program waits at a
// prompt.
class HookedInput : public std::streambuf {
  public:
    HookedInput(std::string text, std::size_t at, std::function<void()> hook)
        : text_(std::move(text)), at_(at), hook_(std::move(hook)) {}

  protected:
    int_type underflow() override {
        // The end is tested before the hook, so a position at or past the end of the text never
        // runs it.
        if (next_ >= text_.size()) return traits_type::eof();
        // The hook is taken out of the member before it is called, which leaves the member empty
        // and limits the hook to one run.
        if (next_ == at_ && hook_) std::exchange(hook_, nullptr)();
        char* c = &text_[next_];
        // The readable area is one character long, so the stream has to come back here for each
        // character. Offering the whole text at once would take the hook's timing away from the
        // prompts. The pointer stays valid because text_ is not changed after construction.
        setg(c, c, c + 1);
        ++next_;
        return traits_type::to_int_type(*c);
    }

  private:
    std::string text_;
    std::size_t next_ = 0;
    std::size_t at_;
    std::function<void()> hook_;
};

// Runs dbmaint in-process in `dir`, the current directory of the run.
testing_support::RunResult runIn(const TempDir& dir, const std::vector<std::string>& args,
                                 HookedInput& input) {
    // The current directory belongs to the whole process, so it is saved here and put back after
    // the run. Relative names in args are then found in dir, and the folder is no longer in use
    // when TempDir goes away, which matters on Windows.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    std::istream in(&input);
    std::ostringstream out;
    testing_support::RunResult result;
    result.status = dbmaint::runDbmaint(args, in, out);
    result.console = out.str();
    fs::current_path(before);
    return result;
}

TEST(Failures, ADatabaseThatCannotBeMovedIntoPlaceIsReportedWithStatus4) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    // While the edit menu waits, the output's name turns into a folder
    // that holds a file: the finished database cannot replace it.
    HookedInput input("E\nQ\n", 2, [&] { fs::create_directories(dir.file("out.sds/inside")); });
    const auto result = runIn(dir, {"in.sds", "r", "out.sds"}, input);
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.console.find("choice>\n" + kInfoLines + "Unable to write out.sds: "),
              std::string::npos)
        << result.console;
    // The closing count is printed after a successful move, so it must be missing here.
    EXPECT_EQ(result.console.find("Wrote"), std::string::npos);
    EXPECT_NE(result.console.find("\n" + kTeardown), std::string::npos);
    // The info files describe the database written, so none was written.
    EXPECT_FALSE(fs::exists(dir.file("camp.info")));
    EXPECT_FALSE(fs::exists(dir.file("version.info")));
    // The two entries are the input and the folder that took the output's name; a leftover
    // temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(Failures, AReportThatCannotBeMovedIntoPlaceIsReportedWithStatus4) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), fixture::multiplayerExample().build());
    // While the prestige question waits, the report's name turns into a
    // folder that holds a file.
    HookedInput input("R\n15000\n", 2, [&] { fs::create_directories(dir.file("rep.txt/inside")); });
    const auto result = runIn(dir, {"in.sds", "rep.txt"}, input);
    EXPECT_EQ(result.status, 4);
    // The error follows directly on the text printed after the last prompt, so the failure is
    // reported once the answer has been read.
    EXPECT_NE(result.console.find(">>> \n\nUnable to write rep.txt: "), std::string::npos)
        << result.console;
    EXPECT_NE(result.console.find("\n" + kTeardown), std::string::npos);
    // Report mode writes no database or info files, so the input and the folder named rep.txt are
    // all that may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace write_errors
