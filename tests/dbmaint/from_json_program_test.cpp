// dbmaint --from-json: whole runs of the real executable that write the save
// database a JSON document describes, with the exact lines they print, the
// status they end with and every file in the folder afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "example_databases.h"
#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderContents;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// What a successful run on the example prints after its "Reading" line. The count takes in every
// record behind the file's header, so the campaign, map, hexes and political record are part of
// the 22, not just the entries of the document's "objects" list.
const std::string kWritingLines =
    "Producing an updated camp.info file\n"
    "Producing an updated version.info file\n"
    "Wrote 22 objects\n";

std::string asText(const fixture::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The shipped multiplayer example, byte for byte.
const std::string& example() {
    // Read once and kept for the whole test program, so the reference handed out stays valid and
    // later callers don't read the file again.
    static const std::string bytes =
        asText(fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/multiplayer.sds"));
    return bytes;
}

// One run with the folder as it was left, so that a test can compare both what was printed and
// what was written.
struct Finished {
    int status = -1;
    std::string console;
    FolderContents folder;  // everything in the folder afterwards
};

// The run gets no typed input, so a mode that stopped to ask something would meet the end of input
// at once. The folder is read after the run and holds the test's own input files too; expected
// contents must list those as well.
Finished runIn(const TempDir& dir, const std::vector<std::string>& args) {
    const auto run = runDbmaintExe(dir, args, "");
    return {run.status, run.console, testing_support::contentsOf(dir.path())};
}

// The document --json writes of the example.
const std::string& exampleDocument() {
    // Made by the executable itself on first use and then shared. The check inside is an EXPECT
    // because an ASSERT returns without a value, which a function that returns a string can't do.
    static const std::string document = [] {
        TempDir dir;
        testing_support::fill(dir.path(), {{"in.sds", example()}});
        EXPECT_EQ(runDbmaintExe(dir, {"--json", "in.sds", "doc.json"}, "").status, 0);
        return fixture::readText(dir.file("doc.json"));
    }();
    return document;
}

// The document with its first `from` replaced by `to`.
std::string changed(std::string document, const std::string& from, const std::string& to) {
    // Only the first match is replaced, which is how edits of "glicko" and "prestige" land in
    // objects[0]. The opening quote in a search text matters: "prestige" with its quotes doesn't
    // match inside "lifetime_prestige".
    const std::size_t at = document.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A text that isn't found has already failed the test above; replacing at npos would throw, so
    // the document goes back unchanged instead.
    if (at != std::string::npos) document.replace(at, from.size(), to);
    return document;
}

// The info files an edit of the example that changes nothing writes beside it.
FolderContents infoFilesOfAnEdit() {
    // The session opens the editor and quits at once, which still writes the output and its info
    // files. Taking the expected bytes from that run ties the import to what an edit writes, with
    // no second copy of the format kept here.
    TempDir dir;
    testing_support::fill(dir.path(), {{"in.sds", example()}});
    const auto edit = runDbmaintExe(dir, {"in.sds", "r", "out.sds"}, "E\nQ\n");
    EXPECT_EQ(edit.status, 0) << edit.console;
    const FolderContents written = testing_support::contentsOf(dir.path());
    return {{"camp.info", written.at("camp.info")}, {"version.info", written.at("version.info")}};
}

// A round trip: the example is exported, the document imported, and the folder must then hold
// exactly the input, the document, the new database and the two info files. An extra file left
// behind fails it too. The contents are compared inside EXPECT_TRUE so that a failure prints a
// short message and not whole files.
TEST(FromJsonRun, TheDocumentOfAnExampleWritesTheExampleAndItsInfoFiles) {
    TempDir dir;
    testing_support::fill(dir.path(), {{"multiplayer.sds", example()}});
    const Finished exported = runIn(dir, {"--json", "multiplayer.sds", "doc.json"});
    ASSERT_EQ(exported.status, 0) << exported.console;

    const Finished run = runIn(dir, {"--from-json", "doc.json", "out.sds"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "Reading the JSON document doc.json\n" + kWritingLines);
    FolderContents expected = infoFilesOfAnEdit();
    expected["multiplayer.sds"] = example();
    expected["doc.json"] = exported.folder.at("doc.json");
    expected["out.sds"] = example();
    EXPECT_TRUE(run.folder == expected) << "the folder holds other files or other bytes";
    EXPECT_TRUE(run.folder.at("out.sds") == example()) << "out.sds is not the example";
}

// A campaign record of megabytes, written in pieces: the database as it
// was, and camp.info with the record from its header word to its client
// version behind the declared size less 23.
TEST(FromJsonRun, WritesACampaignOfManyMissionsWholeIntoTheDatabaseAndCampInfo) {
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.missions.clear();
    // The names "Mission 0" to "Mission 199999" take 2,688,890 bytes by themselves. The 3 MiB
    // asked of camp.info below is 3,145,728, so it is reached only together with what the record
    // stores beside the names.
    for (int i = 0; i < 200000; ++i) db.campaign.missions.push_back("Mission " + std::to_string(i));
    const std::string bytes = asText(db.build());
    TempDir dir;
    testing_support::fill(dir.path(), {{"in.sds", bytes}});
    ASSERT_EQ(runIn(dir, {"--json", "in.sds", "doc.json"}).status, 0);

    const Finished run = runIn(dir, {"--from-json", "doc.json", "out.sds"});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_TRUE(run.folder.at("out.sds") == bytes) << "out.sds is not the database";
    const std::string& campInfo = run.folder.at("camp.info");
    // This has to stop the test on failure: the lines below cut off the first four bytes and read
    // a word from them, which needs a file at least that long.
    ASSERT_GT(campInfo.size(), std::size_t{3} << 20);
    // The record: its size words, its tag's length and the tag, the rest.
    const std::string tag = db.campaign.tag;
    // The tag is found first and the record's start counted back from it: 4 bytes for the tag's
    // length and 8 for the two size words. With the tag at offset t the record starts at t - 12,
    // and the comparison below starts at t plus the tag's length, the first byte after the tag.
    const std::size_t record = bytes.find(tag) - 4 - 8;
    // The first word of camp.info is a size, checked on its own at the end; the bytes after it are
    // the ones copied from the record.
    const std::string body = campInfo.substr(4);
    EXPECT_EQ(bytes.compare(record + 12 + tag.size(), body.size(), body), 0)
        << "the record differs";
    // Reads four bytes as a little-endian number, so 01 02 00 00 gives 1 + 2 * 256 = 513. Each
    // char goes through uint8_t first, as a signed char above 127 would spread its sign over the
    // higher bytes, and the top byte is shifted as unsigned to keep it out of an int's sign bit.
    const auto word = [](const std::string& s, std::size_t at) {
        return static_cast<std::int32_t>(
            static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
            static_cast<std::uint8_t>(s[at + 2]) << 16 |
            static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24);
    };
    EXPECT_EQ(word(campInfo, 0), word(bytes, record) - 23);
}

// The console text is compared whole, so it must hold every line the run prints, each with its
// line end.
struct StatusCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string console;
};

// GoogleTest finds this by the type of its argument and uses it to show the parameter. Without it
// the struct would be shown as raw bytes, which say nothing about the case.
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs that end before anything is written: the folder (a document, an
// earlier output and a folder) stays as it was.
class FromJsonWritesNothing : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FromJsonWritesNothing, AndEndsWithItsStatus) {
    TempDir dir;
    testing_support::fill(dir.path(),
                          {{"doc.json", exampleDocument()}, {"out.sds", "an earlier output"}});
    // Two cases name this folder, one as the document and one as the output: a path that exists
    // but can't be used as a file.
    fs::create_directory(dir.path() / "folder");
    // Taken once everything is in place, so any difference afterwards comes from the run.
    const FolderContents before = testing_support::contentsOf(dir.path());
    const Finished run = runIn(dir, GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.console, GetParam().console);
    EXPECT_TRUE(run.folder == before) << "a file was written or changed";
}

// Status 2 stands both for names that are missing and for a document that can't be opened, and
// status 4 for an output that can't be. The cases with status 4 expect no "Reading" line, which
// shows that the output is tried first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromJsonWritesNothing,
    ::testing::Values(
        StatusCase{"NoNames",
                   {"--from-json"},
                   2,
                   "--from-json needs the name of the JSON document and the name of the database "
                   "to write\n"},
        StatusCase{"OnlyTheDocument",
                   {"--from-json", "doc.json"},
                   2,
                   "--from-json needs the name of the JSON document and the name of the database "
                   "to write\n"},
        StatusCase{"AMissingDocument",
                   {"--from-json", "missing.json", "new.sds"},
                   2,
                   "Reading the JSON document missing.json\n"
                   "Unable to open input file missing.json,   terminating program\n"},
        StatusCase{"AFolderForADocument",
                   {"--from-json", "folder", "new.sds"},
                   2,
                   "Reading the JSON document folder\n"
                   "Unable to open input file folder,   terminating program\n"},
        // Told before the document is read, which takes a while for a large one.
        StatusCase{"AFolderForTheOutput",
                   {"--from-json", "doc.json", "folder"},
                   4,
                   "Unable to open output database file folder\n"},
        StatusCase{"AnOutputInAMissingFolder",
                   {"--from-json", "doc.json", "missing/new.sds"},
                   4,
                   "Unable to open output database file missing/new.sds\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text in `lines` must end with a line end, because the test puts "Nothing was written"
// straight behind it. No status is kept, as every case ends with 3.
struct BrokenDocument {
    const char* name;
    std::string document;
    std::string lines;  // between the line that reads it and "Nothing was written"
};

void PrintTo(const BrokenDocument& c, std::ostream* out) {
    *out << c.name;
}

// The place just after `text`, as the reader names it: "line 3, column 7".
std::string placeAfter(const std::string& text) {
    const auto lines = std::count(text.begin(), text.end(), '\n');
    const std::size_t lastLineEnd = text.rfind('\n');
    const std::size_t column =
        lastLineEnd == std::string::npos ? text.size() + 1 : text.size() - lastLineEnd;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

// A member no record has, holding a list of a million numbers and more.
std::string hugeUnknownMember() {
    // Takes the place of the "glicko" member, so it repeats that member first and ends with a
    // comma; objects[0] then lacks nothing and the unknown "u" is its one problem. The "prestige"
    // nested inside "u" must not be taken for the object's own, or a second problem would be
    // reported.
    std::string member = "\"glicko\":1500,\"u\":[[0";
    for (int i = 0; i < 1000000; ++i) member += ",1";
    return member + "],{\"prestige\":\"" + std::string(300000, 'p') + "\"}],";
}

// GoogleTest calls this while it registers the tests, before the first one runs. The executable
// and the example files must therefore be usable by then, even when a filter picks other tests.
std::vector<BrokenDocument> brokenDocuments() {
    const std::string& document = exampleDocument();
    // Its last line begins two chunks of reading before its end.
    const std::string longLastLine =
        "{\"schema_version\":2,\n\"x\":\"" + std::string(150000, 'a') + "\",";
    // Starts at the "map" member so that the edit reaches the map's own size and not that of
    // another record.
    const std::string mapRecord = "\"map\":{\"object_id\":2,\"record\":{\"declared_size\":";
    // The size comes from the built example's map and must equal the one in the shipped file's
    // document; otherwise `changed` doesn't find its text and fails. One more than this size
    // leaves one byte to the tail, hence "1 bytes, not 0".
    const std::int64_t mapSize =
        fixture::declaredSize(fixture::serialize(fixture::multiplayerExample().map));
    // The numbers that aren't whole are ones a double would hide: 200.0000000000000001 rounds to
    // 200, 1e-400 to 0 and 2147483646.99999999999 to 2147483647. They are refused only if judged
    // as written. That case also puts "x" in front of the old lifetime value, so "x" is reported
    // as an unknown member. In the case of the long list, the place given is right behind the
    // first 1500, where the list goes on although the member holds a single value.
    return {
        {"Empty", "", "doc.json is no JSON document: incomplete JSON at line 1, column 1\n"},
        {"NotJson", "{\"schema_version\":2,\n \"reading\":}",
         "doc.json is no JSON document: syntax error at line 2, column 12\n"},
        {"CutOff", document.substr(0, document.size() / 2),
         "doc.json is no JSON document: incomplete JSON at " +
             placeAfter(document.substr(0, document.size() / 2)) + "\n"},
        {"AnErrorLinesAfterTheLastLineBreak", longLastLine + "]",
         "doc.json is no JSON document: syntax error at " + placeAfter(longLastLine) + "\n"},
        {"AnotherVersion", changed(document, "{\"schema_version\":2", "{\"schema_version\":1"),
         "schema_version is 1: only documents of version 2 can be read; write the document "
         "again with --json\n"},
        {"AProblemInAnObject", changed(document, "\"prestige\":200", "\"prestige\":\"lots\""),
         "doc.json does not describe a save database:\n"
         "objects[0].prestige: \"lots\" is not a whole number\n"},
        {"TwoProblems",
         changed(changed(document, "\"glicko\":1500,", ""), "{\"kind\":\"auction\"",
                 "{\"kind\":\"spaceship\""),
         "doc.json does not describe a save database:\n"
         "objects[0].glicko: missing\n"
         "objects[12].kind: \"spaceship\" is none of character, ship, auction, news_story, "
         "prepared_missions, unparsed\n"},
        {"ADerivedDroneLabel",
         changed(document, "\"label\":\"I-slow drones\"", "\"label\":\"II-fast drones\""),
         "doc.json does not describe a save database:\n"
         "objects[6].drones.label: \"II-fast drones\" is derived from type 0 and speed 0 "
         "(\"I-slow drones\"); change those instead\n"},
        {"NamesThatHashAlike",
         changed(document, "\"glicko\":1500,", "\"glicko\":1500,\"u1000\":1,\"u10000\":2,"),
         "doc.json does not describe a save database:\n"
         "objects[0].u1000: no such member\n"
         "objects[0].u10000: no such member\n"},
        {"NumbersThatAreNotWhole",
         changed(changed(changed(document, "\"prestige\":200", "\"prestige\":200.0000000000000001"),
                         "\"glicko\":1500", "\"glicko\":1e-400"),
                 "\"lifetime_prestige\":", "\"lifetime_prestige\":2147483646.99999999999,\"x\":"),
         "doc.json does not describe a save database:\n"
         "objects[0].glicko: 1e-400 is not a whole number\n"
         "objects[0].prestige: 200.0000000000000001 is not a whole number\n"
         "objects[0].lifetime_prestige: 2147483646.99999999999 is not a whole number\n"
         "objects[0].x: no such member\n"},
        {"TheMapsSizeWord",
         changed(document, mapRecord + std::to_string(mapSize) + ",",
                 mapRecord + std::to_string(mapSize + 1) + ","),
         "doc.json does not describe a save database:\n"
         "map.record.declared_size: written as given, its tail reads back as 1 bytes, not 0; a "
         "tail's length follows record.declared_size\n"},
        {"AHugeMemberNoRecordHas", changed(document, "\"glicko\":1500,", hugeUnknownMember()),
         "doc.json does not describe a save database:\n"
         "objects[0].u: no such member\n"},
        {"AListLongerThanItsRecordCouldHold",
         changed(document, "\"glicko\":1500,", "\"glicko\":[1500,1500],"),
         "doc.json is no JSON document: a list longer than its record could hold, at " +
             placeAfter(document.substr(0, document.find("\"glicko\":1500,")) +
                        "\"glicko\":[1500") +
             "\n"},
    };
}

class FromJsonBrokenDocument : public ::testing::TestWithParam<BrokenDocument> {};

// These documents can be opened but not used, so the run gets past its "Reading" line, lists the
// problems and ends with 3, a status of its own beside 2 for a file that can't be opened and 4 for
// the output.
TEST_P(FromJsonBrokenDocument, IsRefusedWithItsProblemsAndNothingIsWritten) {
    TempDir dir;
    // The earlier output is a real save database, which a run may replace. With other text in it
    // the run would be refused for its output, with status 4, and never get as far as the
    // document.
    testing_support::fill(dir.path(), {{"doc.json", GetParam().document}, {"out.sds", example()}});
    const FolderContents before = testing_support::contentsOf(dir.path());
    const Finished run = runIn(dir, {"--from-json", "doc.json", "out.sds"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.console,
              "Reading the JSON document doc.json\n" + GetParam().lines + "Nothing was written\n");
    EXPECT_TRUE(run.folder == before) << "a file was written or changed";
}

INSTANTIATE_TEST_SUITE_P(Documents, FromJsonBrokenDocument, ::testing::ValuesIn(brokenDocuments()),
                         [](const auto& info) { return std::string(info.param.name); });

// None means that the output is named as it is and no link gets made; the other two make the
// output a second name of doc.json.
enum class Link { None, Hard, Symbolic };

// Unlike the lines of a broken document, `line` has no line end; the test adds it.
struct Refusal {
    const char* name;
    std::string output;
    Link link;  // how `output` is made to name the document, if it does
    std::string line;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

// Outputs that would replace something else than a save database: refused
// before the document is read, and every file stays as it was.
class FromJsonOutput : public ::testing::TestWithParam<Refusal> {};

TEST_P(FromJsonOutput, ThatWouldReplaceWhatIsNoDatabaseIsRefused) {
    const Refusal& refusal = GetParam();
    TempDir dir;
    testing_support::fill(dir.path(), {{"doc.json", exampleDocument()},
                                       {"camp.info", "an earlier camp.info"},
                                       {"version.info", "an earlier version.info"},
                                       {"notes.txt", "the operator's notes\n"}});
    // The calls that take an error code don't throw, so a system without such links, or a user who
    // may not make them, leads to a skipped case. Cases without a link leave the code clear and
    // always go on.
    std::error_code linkError;
    if (refusal.link == Link::Hard) {
        // The document comes first and the new name second. Both names then stand for the same
        // file, so writing to one would destroy the other.
        fs::create_hard_link(dir.file("doc.json"), dir.file(refusal.output), linkError);
    } else if (refusal.link == Link::Symbolic) {
        // A relative target is looked up from the folder the link is in, so plain "doc.json"
        // reaches the document wherever the temporary folder lies.
        fs::create_symlink("doc.json", dir.file(refusal.output), linkError);
    }
    if (linkError) GTEST_SKIP() << "this file system makes no such link: " << linkError.message();
    // Read after the link is made, so that the link counts among the files that must stay.
    const FolderContents before = testing_support::contentsOf(dir.path());

    const Finished run = runIn(dir, {"--from-json", "doc.json", refusal.output});
    EXPECT_EQ(run.status, 4);
    // The refusal is the whole output; a "Reading" line before it would fail the test.
    EXPECT_EQ(run.console, refusal.line + "\n");
    EXPECT_TRUE(run.folder == before) << "a file was written or changed";
    if (refusal.link == Link::Symbolic) {
        // The link must still be a link, and not have given way to a plain file of the same name.
        EXPECT_TRUE(fs::is_symlink(dir.file(refusal.output)));
    }
}

// The output is held against the document as a file and not by spelling, so "./doc.json" and both
// links are caught, and each message repeats the name as it was typed. The info file names are
// refused for what the run itself will write there, and notes.txt for what it holds.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FromJsonOutput,
    ::testing::Values(
        Refusal{"TheDocument", "doc.json", Link::None,
                "The output database doc.json would replace the JSON document doc.json; give "
                "the output a name of its own"},
        Refusal{"TheDocumentByAnotherName", "./doc.json", Link::None,
                "The output database ./doc.json would replace the JSON document doc.json; give "
                "the output a name of its own"},
        Refusal{"AHardLinkToTheDocument", "hard.sds", Link::Hard,
                "The output database hard.sds would replace the JSON document doc.json; give "
                "the output a name of its own"},
        Refusal{"ASymbolicLinkToTheDocument", "soft.sds", Link::Symbolic,
                "The output database soft.sds would replace the JSON document doc.json; give "
                "the output a name of its own"},
        Refusal{"CampInfo", "camp.info", Link::None,
                "The output database camp.info would be the camp.info this run writes beside "
                "it; give the database another name"},
        Refusal{"VersionInfo", "version.info", Link::None,
                "The output database version.info would be the version.info this run writes "
                "beside it; give the database another name"},
        Refusal{"ATextFile", "notes.txt", Link::None,
                "The output database notes.txt would replace a file that holds no save "
                "database; give the output a name of its own"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of Refusal: earlier contents of out.sds that don't stop the run.
struct Replaced {
    const char* name;
    std::string before;  // what out.sds holds before the run
};

void PrintTo(const Replaced& c, std::ostream* out) {
    *out << c.name;
}

// An output that holds a save database or nothing at all is replaced.
class FromJsonReplaces : public ::testing::TestWithParam<Replaced> {};

TEST_P(FromJsonReplaces, TheOutputWithTheDatabaseOfTheDocument) {
    TempDir dir;
    testing_support::fill(dir.path(),
                          {{"doc.json", exampleDocument()}, {"out.sds", GetParam().before}});
    const Finished run = runIn(dir, {"--from-json", "doc.json", "out.sds"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "Reading the JSON document doc.json\n" + kWritingLines);
    // The info files must be those of the document's database whatever out.sds held before. The
    // comparison covers the whole folder, so a copy of the earlier output or a temporary file left
    // behind would fail it.
    FolderContents expected = infoFilesOfAnEdit();
    expected["doc.json"] = exampleDocument();
    expected["out.sds"] = example();
    EXPECT_TRUE(run.folder == expected) << "the folder holds other files or other bytes";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FromJsonReplaces,
                         ::testing::Values(Replaced{"AnotherSaveDatabase",
                                                    asText(fixture::singlePlayerExample().build())},
                                           Replaced{"TheSameDatabase",
                                                    asText(fixture::multiplayerExample().build())},
                                           Replaced{"AnEmptyFile", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FromJsonRun, HelpShowsTheMode) {
    TempDir dir;
    const Finished run = runIn(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    // The line end in the search text pins the usage line to its last argument.
    EXPECT_NE(run.console.find("       dbmaint --from-json database.json output-db\n"),
              std::string::npos)
        << run.console;
    // The text begins with a line end, so the paragraph has to start a line of its own, and it
    // stops after "The", which leaves the wording of the next sentence free.
    EXPECT_NE(run.console.find(
                  "\n--from-json writes the save database a JSON document of --json describes "
                  "into\n"
                  "output-db, with camp.info and version.info beside it, as clean and edit do. "
                  "The\n"),
              std::string::npos)
        << run.console;
    // Asking for help must not create anything, info files included.
    EXPECT_TRUE(run.folder.empty());
}

}  // namespace
