// dbmaint --json: whole runs of the real executable that write a database as
// one JSON document. When SDS_JSON_DIR is set, every document written here is
// also left there, for the schema check of the test script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/save_database.h"
#include "example_databases.h"
#include "export/database_json.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

// Checks the JSON that dbmaint --json writes for a save database, mostly as exact text. In most
// tests a database is built or read as bytes, and exportJson puts it in a fresh folder, runs the
// executable there and hands back status, console and document. Refused runs call the executable
// directly, because they need several files beside the input and must find them unchanged. The
// test of piecewise output skips the executable and drives the reader and the JSON writer in this
// process, with a stream that counts. smallDatabase feeds the exact-document test, the damaged
// inputs and the refused runs, so a change to it reaches all of these.
struct Exported {
    int status = -1;
    std::string console;
    // Empty when the run left no out.json, so a comparison with an expected document then fails as
    // a plain mismatch.
    std::string json;
};

// Writes the database as out.json and keeps a copy for the test script.
Exported exportJson(const fixture::Bytes& database, const std::string& name) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    const auto result = runDbmaintExe(dir, {"--json", "in.sds", "out.json"}, "");
    // Asked once and used three times below: for reading the document, for keeping a copy and for
    // the number of files expected in the folder.
    const bool written = fs::exists(dir.file("out.json"));
    Exported exported{result.status, result.console,
                      written ? fixture::readText(dir.file("out.json")) : std::string()};
    // The copy is made only if a document exists, since copy_file throws when its source is
    // missing. Two tests export the shipped examples under the same names, so overwriting must be
    // allowed or the second copy would throw.
    if (const char* keep = std::getenv("SDS_JSON_DIR"); keep != nullptr && written) {
        fs::create_directories(keep);
        fs::copy_file(dir.file("out.json"), fs::path(keep) / (name + ".json"),
                      fs::copy_options::overwrite_existing);
    }
    // Nothing but the document is written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              written ? 2 : 1);
    // The file count above is an EXPECT and not an ASSERT because an ASSERT returns without a
    // value, which does not compile in a function that returns one.
    return exported;
}

// The line of the document that begins with `start`.
std::string lineStarting(const std::string& json, const std::string& start) {
    // Searching for the line break together with `start` keeps a match inside a line from
    // counting. The first line has no break before it and is tested on its own.
    const std::size_t at = json.starts_with(start) ? 0 : json.find("\n" + start);
    if (at == std::string::npos) return {};
    // A hit from find is the position of the line break, so the line itself begins one further on.
    const std::size_t begin = at == 0 ? 0 : at + 1;
    // On a last line without a line break, find gives npos; the length is then far too large and
    // substr cuts it at the end of the text. The returned line does not hold its line break.
    return json.substr(begin, json.find('\n', begin) - begin);
}

// A campaign with a 1 x 1 map, two sides, a news story and a prepared-missions
// list: small enough to state its whole document.
fixture::Database smallDatabase() {
    fixture::Database db;
    // The id of the last object added below. It appears as last_object_id in the expected header,
    // so it has to be changed together with the ids.
    db.lastObjectId = 301;
    // 0x96 is one byte in the save file and becomes the three UTF-8 bytes E2 80 93 in the
    // document. The space after it also ends the hex escape in this literal.
    db.campaign.name = "Rim \x96 Wars";
    db.campaign.missions = {"Met_10Patrol.scr"};
    db.campaign.races = {0, 8};
    db.map.columns = 1;
    db.map.rows = 1;
    // Two sides give 2 x 2 entries, row by row. The first number of a pair goes to "tensions" and
    // the second to "tension_percents": {1000, 100} is entry [0][1] and {250, 25} is entry [1][0],
    // giving [[0,1000],[250,0]] and [[0,100],[25,0]].
    db.political.tensions = {{0, 0}, {1000, 100}, {250, 25}, {0, 0}};
    fixture::News news;
    news.head.objectId = 300;
    // The story is 17 bytes in the file, which is the 17 in variable_bytes_as_read. The apostrophe
    // counts as one byte there although it takes three in the document, and the quotes count
    // without the backslashes JSON adds.
    news.story = "Kor\x92s \"Fury\" fell";
    // Bytes left over at the end of the record; they come out as the hex text "abcd".
    news.frame.tail = {0xAB, 0xCD};
    db.add(news);
    fixture::PreparedMissions missions;
    missions.head.objectId = 301;
    // The order of the add calls matters: the news story is objects[0] and this list is
    // objects[1], and the damaged variants further down find their offsets by these positions.
    db.add(missions);
    return db;
}

// One line for each part, hex and object; the campaign name and the story
// hold characters of the code page (an en dash, a curly apostrophe).
const char* const kSmallDocument =
    R"({"schema_version":2,)"
    "\n"
    R"("reading":{"file_size":702,"complete":true,"objects_declared":2,"objects_read":2,"unread":null},)"
    "\n"
    R"("header":{"save_version":"SD37","object_count":6,"last_object_id":301},)"
    "\n"
    R"("campaign":{"object_id":1,"record":{"declared_size":277,"size_copy":277,"variable_bytes_as_read":109,"class_tag":".?AVtCampaignObject@@","header_word":17,"header_bytes":"010203040506"},"unnamed_word_1":7,"campaign_name":"Rim )"
    "\xE2\x80\x93"
    R"( Wars","description":"A campaign for tests","early_era_map":"early.mvm","mid_era_map":"mid.mvm","late_era_map":"late.mvm","missions":["Met_10Patrol.scr"],"playable_races":[0,8],"playable_race_names":["Aurelan","Zephrin cartel"],"start_era":0,"difficulty":1,"difficulty_name":"medium","special_campaign_prestige":5000,"special_campaign_first_mission":"","server_name":"Test Campaign","single_player_captain_name":"","single_player_captain_race":0,"single_player_captain_race_name":"Aurelan","single_player_captain_prestige":0,"unnamed_word_2":9,"unnamed_byte":90,"current_turn":25,"current_year":2262,"turns_per_year":12,"turn_length":60000,"base_year":2260,"current_date":"2262.1","early_era_start":0,"mid_era_start":5,"late_era_start":12,"fourth_era_start":20,"current_era":0,"accounts_created":3,"maximum_accounts":100,"currently_online":1,"maximum_online":50,"server_version":"1.0.0.1","client_version":"1.0.0.2","tail":""},)"
    "\n"
    R"("map":{"object_id":2,"record":{"declared_size":46,"size_copy":46,"class_tag":".?AVtMapObject@@","header_word":17,"header_bytes":"010203040506"},"unknown_1":42,"columns":1,"rows":1,"hex_count":1,"tail":"","hexes":[)"
    "\n"
    R"({"object_id":10,"record":{"declared_size":148,"size_copy":148,"class_tag":".?AVtMetaMapHex@@","header_word":17,"header_bytes":"010203040506"},"unnamed_bytes":"090807060504030201","column":0,"row":0,"owners":[101,102,0,104,8],"owner":0,"owner_name":"Aurelan","cartel":8,"cartel_name":"Zephrin cartel","terrain":1,"terrain_name":"empty space","planet":0,"planet_name":"no planet","base":0,"base_name":"no base","maximum_econ":10,"current_econ":5,"maximum_dv":[201,202,20,204,10],"current_dv":[301,302,15,304,5],"unnamed_words":[401,402,403,404],"tail":""}]},)"
    "\n"
    R"("political":{"object_id":3,"record":{"declared_size":62,"size_copy":62,"variable_bytes_as_read":12,"class_tag":".?AVtPoliticalObject@@","header_word":17,"header_bytes":"010203040506"},"unnamed_word":5,"side_count":2,"side_names":["Aurelan","Drevak"],"tensions":[[0,1000],[250,0]],"tension_percents":[[0,100],[25,0]],"ally_ratio":30,"neutral_ratio":60,"tail":""},)"
    "\n"
    R"("objects":[)"
    "\n"
    R"({"kind":"news_story","object_id":300,"record":{"declared_size":64,"size_copy":64,"variable_bytes_as_read":17,"class_tag":".?AVtNewsStory@@","header_word":17,"header_bytes":"010203040506"},"unnamed_word":0,"unnamed_bytes":"000000","story":"Kor)"
    "\xE2\x80\x99"
    R"(s \"Fury\" fell","tail":"abcd"},)"
    "\n"
    R"({"kind":"prepared_missions","object_id":301,"record":{"declared_size":45,"size_copy":45,"class_tag":".?AVtPreparedMissions@@","header_word":17,"header_bytes":"010203040506"},"tail":"deadbeef"}]})"
    "\n";

// The whole text is compared, so a change to the order of members, the line breaks or the defaults
// of the fixtures shows up here. The object_count of 6 in the header is the campaign, the map, its
// one hex, the political record and the two added objects.
TEST(JsonExport, OfASmallDatabaseIsExactlyThis) {
    const Exported exported = exportJson(smallDatabase().build(), "small");
    EXPECT_EQ(exported.status, 0);
    // The console counts the two added objects and the hex apart from the fixed records, unlike
    // the header's count of six.
    EXPECT_EQ(exported.console,
              "Wrote 2 objects, 1 hexes and the fixed records as JSON into out.json\n");
    EXPECT_EQ(exported.json, kSmallDocument);
}

// The shipped examples' documents, kept in expected/examples/: every kind of
// object, both captain layouts, human and AI captains.
class JsonOfTheExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonOfTheExamples, MatchTheKeptDocuments) {
    const std::string example = GetParam();
    const Exported exported = exportJson(
        fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/" + example + ".sds"), example);
    EXPECT_EQ(exported.status, 0);
    const std::string kept = std::string(DBMAINT_EXPECTED_DIR) + "/examples/" + example + ".json";
    // The kept document is rewritten only for the value "1"; unset or set to anything else, the
    // comparison runs.
    if (const char* update = std::getenv("SDS_UPDATE_EXPECTED");
        update != nullptr && std::string(update) == "1") {
        fixture::writeFile(kept, fixture::Bytes(exported.json.begin(), exported.json.end()));
        // Skipping leaves the test here, so a run that rewrites the documents is reported as
        // skipped and not as a comparison that passed.
        GTEST_SKIP() << "kept document rewritten";
    }
    EXPECT_EQ(exported.json, fixture::readText(kept));
}

// Each name is the stem of both an .sds file in the examples folder and a kept .json file, so a
// new example needs both files.
INSTANTIATE_TEST_SUITE_P(Examples, JsonOfTheExamples,
                         ::testing::Values("multiplayer", "single_player"));

// The import fuzz target's seed named after a shipped example is that
// example's document as dbmaint --json writes it now.
TEST(JsonExport, TheImportSeedsOfTheExamplesAreTheirDocuments) {
    const fs::path seeds = fs::path(DBMAINT_FUZZ_CORPUS_DIR) / "dbmaint_from_json";
    // The folder itself is walked, not a list of names, so an example added later fails here until
    // its seed is written.
    for (const auto& entry : fs::directory_iterator(DBMAINT_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".sds") continue;
        const std::string example = entry.path().stem().string();
        const fs::path seed = seeds / (example + ".json");
        const Exported exported = exportJson(fixture::readFile(entry.path().string()), example);
        // Stops at the first example whose export fails; its empty text would otherwise be
        // compared with the seed and the message would blame the seed.
        ASSERT_EQ(exported.status, 0) << example;
        // A missing seed counts as empty text and so fails as a mismatch, with the command that
        // writes it, instead of failing on reading the file.
        EXPECT_EQ(fs::exists(seed) ? fixture::readText(seed.string()) : std::string(),
                  exported.json)
            << seed.string() << " is not the document of " << entry.path().string()
            << "; write it again: dbmaint --json examples/" << example
            << ".sds fuzz/corpus/dbmaint_from_json/" << example << ".json";
    }
}

// The JSON holds the operator's own copy of the players' addresses; an AI
// captain holds none and shows null.
TEST(JsonExport, HoldsTheHumanCaptainsAddressesAndNullForAnAiCaptain) {
    fixture::Database db;
    fixture::Character human;
    human.head.objectId = 100;
    // Giving the character a human block is what makes it a human captain; the one below gets none
    // and must come out as "human":null.
    human.human = fixture::HumanBlock{};
    // The address holds one backslash, written twice in this literal. The document must escape it,
    // so the raw string below, which takes its characters literally, shows two.
    human.human->email = "p\\layer@example.org";
    human.human->ip = "198.51.100.4";
    fixture::Character ai;
    ai.head.objectId = 101;
    db.add(human).add(ai);
    const Exported exported = exportJson(db.build(), "addresses");
    EXPECT_NE(exported.json.find(
                  R"("email":"p\\layer@example.org","extra_word_3":3,"ip":"198.51.100.4")"),
              std::string::npos);
    // The closing brace is part of the searched text, so "tail" must also be the last member of
    // the AI captain.
    EXPECT_NE(exported.json.find(R"("flag_names":["logged on"],"human":null,"tail":""})"),
              std::string::npos)
        << exported.json;
}

// Bytes no record holds go in as they are, with where they begin and why.
struct Damaged {
    fixture::Bytes bytes;
    // The value expected for "complete". Trailing bytes and a cut-off last object leave it true;
    // an object of unknown kind makes it false.
    bool complete = true;
    // The exact JSON expected there: an object with reason, offset and bytes, or null when nothing
    // was left over.
    std::string unread;  // the member "unread" of the reading
};

// Covers everything from `from` to the end of the bytes and is empty when `from` is at or past the
// end. Digits are lower case, as in the document.
std::string hexOf(const fixture::Bytes& bytes, std::size_t from) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        // High half first: 0xFE becomes "fe".
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
}

// The expected bytes run from `offset` to the end of the file, so a case states only where reading
// stopped. For two bytes 01 FE after the 702 bytes of the small database this gives
// {"reason":"beyond_object_count","offset":702,"bytes":"01fe"}.
std::string unreadMember(const char* reason, const fixture::Bytes& bytes, std::size_t offset) {
    return std::string(R"({"reason":")") + reason + R"(","offset":)" + std::to_string(offset) +
           R"(,"bytes":")" + hexOf(bytes, offset) + "\"}";
}

Damaged whole() {
    return {smallDatabase().build(), true, "null"};
}

Damaged withTrailingBytes() {
    Damaged d{smallDatabase().build(), true, {}};
    // Taken before the insertion, as this old size is the offset of the first byte too many.
    const std::size_t end = d.bytes.size();
    d.bytes.insert(d.bytes.end(), {0x01, 0xFE});
    d.unread = unreadMember("beyond_object_count", d.bytes, end);
    return d;
}

// The prepared-missions list, last in the file, loses its last three bytes.
Damaged withACutOffObject() {
    // The database is kept beside its bytes because the size of its last object is needed to find
    // where that object begins.
    const fixture::Database db = smallDatabase();
    Damaged d{db.build(), true, {}};
    d.bytes.resize(d.bytes.size() - 3);
    // The unread part starts at the beginning of the cut object, not at the cut. Adding the 3
    // bytes back gives the old file size, and taking off the full size of the last object gives
    // its start.
    d.unread = unreadMember("cut_off_object", d.bytes, d.bytes.size() + 3 - db.objects[1].size());
    return d;
}

// An object of unknown kind between the news story and the missions list.
Damaged withAnUnknownObject() {
    fixture::Database db = smallDatabase();
    fixture::News odd;
    // Only the class tag differs from a news story, so the tag alone makes the kind unknown.
    odd.tag = ".?AVtMystery@@";
    // Inserted directly because the object has to stand between the other two; the missions list
    // moves from index 1 to index 2.
    db.objects.insert(db.objects.begin() + 1, fixture::serialize(odd));
    Damaged d{db.build(), false, {}};
    // The two last objects are taken off the file size, which gives the start of the unknown one.
    // The missions list after it is expected among the unread bytes as well: reading does not
    // resume behind an unknown object.
    const std::size_t offset = d.bytes.size() - db.objects[1].size() - db.objects[2].size();
    d.unread = unreadMember("unknown_object", d.bytes, offset);
    return d;
}

struct UnreadCase {
    const char* name;
    // A function and not a finished value, so the database is built when the test runs and not
    // while the tests are being registered.
    Damaged (*make)();
};

class UnreadBytes : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadBytes, AreInTheDocument) {
    const Damaged d = GetParam().make();
    const Exported exported = exportJson(d.bytes, std::string("unread_") + GetParam().name);
    EXPECT_EQ(exported.status, 0);
    // If the line is missing this is empty, and both checks on it fail and print it.
    const std::string reading = lineStarting(exported.json, "\"reading\":");
    EXPECT_NE(reading.find(std::string("\"file_size\":") + std::to_string(d.bytes.size()) +
                           ",\"complete\":" + (d.complete ? "true" : "false")),
              std::string::npos)
        << reading;
    // Matching the end of the line shows that "unread" is the last member and that nothing follows
    // its bytes.
    EXPECT_TRUE(reading.ends_with(",\"unread\":" + d.unread + "},")) << reading;
    // Two truth values are compared, so the warning must appear for an incomplete reading and must
    // be absent for a complete one.
    EXPECT_EQ(exported.console.find("could not be read completely") != std::string::npos,
              !d.complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadBytes,
                         ::testing::Values(UnreadCase{"None", whole},
                                           UnreadCase{"BeyondTheObjectCount", withTrailingBytes},
                                           UnreadCase{"ACutOffObject", withACutOffObject},
                                           UnreadCase{"AnUnknownObject", withAnUnknownObject}),
                         [](const auto& info) { return std::string(info.param.name); });

// Statuses and messages of runs that write no document.
struct RefusedRun {
    const char* name;
    std::vector<std::string> args;
    int status;
    // Compared as the whole console output, so an additional line fails the test too.
    const char* console;
};

class JsonRefused : public ::testing::TestWithParam<RefusedRun> {};

TEST_P(JsonRefused, WritesNothingAndChangesNothing) {
    const RefusedRun& run = GetParam();
    TempDir dir;
    const fixture::Bytes input = smallDatabase().build();
    fixture::writeFile(dir.file("in.sds"), input);
    fixture::writeFile(dir.file("other.sds"), fixture::Database{}.build());
    // The first 40 bytes end inside the campaign record, which comes before the map and the
    // objects, so there is no whole fixed record to export.
    fixture::writeFile(dir.file("broken.sds"), fixture::Bytes(input.begin(), input.begin() + 40));
    const auto result = runDbmaintExe(dir, run.args, "");
    EXPECT_EQ(result.status, run.status);
    EXPECT_EQ(result.console, run.console);
    EXPECT_EQ(fixture::readFile(dir.file("in.sds")), input);
    // Built a second time for the comparison, which relies on equal databases building to equal
    // bytes.
    EXPECT_EQ(fixture::readFile(dir.file("other.sds")), fixture::Database{}.build());
    // The three inputs and nothing else: neither a JSON file nor a temporary file may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// Status 2 stands for missing names or an input that cannot be opened, 3 for an input cut off in a
// fixed record, 4 for an output that is refused or cannot be created. "./in.sds" spells the
// input's name differently, so comparing the two names as text would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Runs, JsonRefused,
    ::testing::Values(
        RefusedRun{"NoNames",
                   {"--json"},
                   2,
                   "--json needs the name of the database and the name of the JSON file\n"},
        RefusedRun{"NoJsonName",
                   {"--json", "in.sds"},
                   2,
                   "--json needs the name of the database and the name of the JSON file\n"},
        RefusedRun{"NoSuchDatabase",
                   {"--json", "missing.sds", "out.json"},
                   2,
                   "Unable to open input file missing.sds,   terminating program\n"},
        RefusedRun{"AFixedRecordCutOff",
                   {"--json", "broken.sds", "out.json"},
                   3,
                   "ERROR: the input file ends inside the campaign record, so it cannot be "
                   "processed; nothing was written\n"},
        RefusedRun{"OverTheInput",
                   {"--json", "in.sds", "./in.sds"},
                   4,
                   "The JSON file would replace the input database in.sds; a JSON file is never "
                   "written over a save database\n"},
        RefusedRun{"OverAnotherDatabase",
                   {"--json", "in.sds", "other.sds"},
                   4,
                   "The JSON file would replace other.sds, which holds a save database; a JSON "
                   "file is never written over a save database\n"},
        RefusedRun{"IntoAFolderThatIsNot",
                   {"--json", "in.sds", "no/such/folder/out.json"},
                   4,
                   "Unable to open output file no/such/folder/out.json\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An output stream that keeps count of what it is given and of the largest
// piece, and keeps nothing else.
class PieceCountingStream : public std::ostream {
  public:
    // The base is constructed before buffer_, which is fine because the stream only stores the
    // pointer here; nothing may be written until the member exists.
    PieceCountingStream() : std::ostream(&buffer_) {}
    std::size_t total() const { return buffer_.total; }
    std::size_t largestPiece() const { return buffer_.largest; }
    std::size_t pieces() const { return buffer_.pieces; }

  private:
    // No put area is ever set, so characters are not gathered here: single ones arrive in overflow
    // and blocks in xsputn, in the sizes the stream passes on.
    struct Buffer : std::streambuf {
        int_type overflow(int_type c) override {
            note(1);
            // Anything but eof means success; not_eof ensures that even when c is eof itself.
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char*, std::streamsize n) override {
            note(static_cast<std::size_t>(n));
            // Reporting fewer than n characters would make the stream set its error state and drop
            // what follows.
            return n;
        }
        void note(std::size_t n) {
            total += n;
            largest = std::max(largest, n);
            ++pieces;
        }
        std::size_t total = 0;
        std::size_t largest = 0;
        std::size_t pieces = 0;
    } buffer_;
};

// The document goes out as it is written, in pieces of about 64 KiB: however
// large the database, the text held at once stays small.
TEST(JsonExport, IsWrittenInPiecesAsItGoes) {
    fixture::Database many;
    // 16000 stories of 200 characters are 3.2 million characters; the other members of each object
    // bring the document above the 4 MiB demanded below.
    for (std::int32_t id = 100; id < 16100; ++id) {
        fixture::News news;
        news.head.objectId = id;
        news.story = std::string(200, 'n');
        many.add(news);
    }
    const fixture::Bytes bytes = many.build();
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    dbmaint::ReadNotes notes;
    // A stream without a buffer discards what it is given, which silences the messages of the
    // reader.
    std::ostream quiet(nullptr);
    const dbmaint::ReadResult read = dbmaint::readSaveDatabase(bytes, session, quiet, db, &notes);
    PieceCountingStream out;
    dbmaint::writeDatabaseJson(db, dbmaint::readingFacts(bytes, read, notes), out);
    EXPECT_GT(out.total(), std::size_t{4} << 20);
    // The limit of 1 MiB leaves ample room above the usual piece, yet a document of more than 4
    // MiB handed over in one go fails.
    EXPECT_LE(out.largestPiece(), std::size_t{1} << 20);
    EXPECT_GE(out.pieces(), out.total() / (std::size_t{1} << 20));
}

// docs/sds.schema.json describes the version of the document the tool writes.
TEST(JsonSchema, IsOfTheVersionTheToolWrites) {
    const std::string schema =
        fixture::readText(std::string(DBMAINT_EXAMPLES_DIR) + "/../docs/sds.schema.json");
    // Taken from the constant, so this test follows a new version number by itself; the
    // "schema_version" in kSmallDocument has to be changed by hand.
    const std::string version = std::to_string(dbmaint::kJsonSchemaVersion);
    EXPECT_NE(schema.find("\"version\": " + version + ","), std::string::npos);
    // The line break and the six spaces belong to the searched text, so a schema file indented
    // differently fails even with the right number. The comma after the number keeps 2 from
    // matching 20.
    EXPECT_NE(schema.find("\"schema_version\": {\n      \"const\": " + version + ","),
              std::string::npos);
    EXPECT_NE(schema.find("\"description\": \"Schema version " + version + "."), std::string::npos);
}

}  // namespace
