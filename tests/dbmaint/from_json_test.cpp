// A JSON document read back into a database: the round trip from every
// example and fixture, and each kind of problem a document can hold, with
// the exact line that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/database_read.h"
#include "core/db_writer.h"
#include "example_databases.h"
#include "export/database_json.h"
#include "export/reading_facts.h"
#include "import/database_from_json.h"
#include "import/json_document.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

using dbmaint::DatabaseFromJson;
using dbmaint::DatabaseRead;
using dbmaint::DocumentOutcome;

DatabaseRead readBytes(const fixture::Bytes& bytes) {
    return testing_support::readDatabase(bytes);
}

// The document holds the facts of the reading (taken from its bytes, result and notes) beside the
// database itself. Two documents are therefore equal only when those facts agree too, which the
// test of the renamed captain uses.
std::string documentOf(const DatabaseRead& read) {
    std::ostringstream json;
    dbmaint::writeDatabaseJson(
        read.db(), dbmaint::readingFacts(read.bytes(), read.result(), read.notes()), json);
    return json.str();
}

// What an edit that changes nothing writes.
fixture::Bytes editThenQuit(const DatabaseRead& read) {
    // Encodes the database as read, with no JSON in between, which makes these bytes the yardstick
    // for a round trip. The input's own bytes would not do: where its size words disagree, the
    // encoder writes something else.
    return dbmaint::encodeDatabase(read.db()).bytes;
}

// Puts both forms of failure into one text, the refusal first and then the listed problems. Tests
// compare this whole text, so an extra, missing or reordered line fails them as well.
std::string problemsOf(const DatabaseFromJson& made) {
    std::ostringstream lines;
    if (!made.refusal.empty()) lines << made.refusal << '\n';
    made.problems.say(lines);
    return lines.str();
}

// The document with its first `from` replaced by `to`.
std::string changed(std::string document, const std::string& from, const std::string& to) {
    // Only the first match is edited, so a member that recurs in many records, such as prestige,
    // is changed in the earliest one. A caller that means a later record must give a longer text
    // that first occurs there.
    const std::size_t at = document.find(from);
    // A search text that is not found fails the test here; otherwise a case could go on with an
    // unedited document unnoticed. ASSERT_NE cannot be used, since it returns without a value and
    // this function returns a string.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) document.replace(at, from.size(), to);
    return document;
}

std::string numberMember(const std::string& name, std::int64_t value) {
    return "\"" + name + "\":" + std::to_string(value);
}

// Where the first number member `name` at or after `from` in the document
// begins and ends, and its value.
struct NumberMember {
    std::size_t at = std::string::npos;
    std::size_t end = std::string::npos;
    std::int64_t value = 0;
};

NumberMember numberAfter(const std::string& document, std::size_t from, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    NumberMember member;
    member.at = document.find(key, from);
    EXPECT_NE(member.at, std::string::npos) << name;
    if (member.at == std::string::npos) return member;
    const std::size_t digits = member.at + key.size();
    member.end = document.find_first_not_of("-0123456789", digits);
    member.value = std::stoll(document.substr(digits, member.end - digits));
    return member;
}

// The document with the first number member `name` at or after `from` grown
// by `by`.
std::string grown(std::string document, std::size_t from, const std::string& name,
                  std::int64_t by) {
    const NumberMember member = numberAfter(document, from, name);
    if (member.at == std::string::npos) return document;
    document.replace(member.at, member.end - member.at, numberMember(name, member.value + by));
    return document;
}

// Where objects[index] begins: the document gives each object a line.
std::size_t objectLine(const std::string& document, std::size_t index) {
    std::size_t at = document.find("\"objects\":[\n");
    for (std::size_t i = 0; i <= index && at != std::string::npos; ++i)
        at = document.find('\n', at + 1);
    EXPECT_NE(at, std::string::npos) << "objects[" << index << "]";
    return at == std::string::npos ? at : at + 1;
}

// One database as raw bytes, with the name that SCOPED_TRACE shows when its round trip fails.
struct RoundTripCase {
    const char* name;
    fixture::Bytes bytes;
};

// A database whose document is read in many pieces: names and texts (some
// escaped, one longer than a piece) stand across the seams between them.
fixture::Bytes manyChunksLong() {
    fixture::Database db = fixture::multiplayerExample();
    for (std::int32_t i = 0; i < 400; ++i) {
        fixture::Ship ship;
        ship.head.objectId = 5000 + i;
        ship.name = "Ship \"" + std::to_string(i) + "\" \\ \x01\xe9 " + std::string(i * 7, 'x');
        for (std::size_t b = 0; b < ship.block.size(); ++b)
            ship.block[b] = static_cast<std::uint8_t>(b * 3 + i);
        db.add(ship);
    }
    fixture::News news;
    news.head.objectId = 4999;
    news.story = std::string(100000, 'n') + "\"\xe9";
    db.add(news);
    return db.build();
}

// A campaign whose missions, of many lengths, some escaped, take more than
// a piece of the document as it is read and of the file as it is written.
fixture::Bytes manyMissions() {
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.missions.clear();
    for (int i = 0; i < 60000; ++i) {
        db.campaign.missions.push_back("M\"" + std::to_string(i) + "\xe9" +
                                       std::string(i % 41, 'm'));
    }
    db.campaign.missions.emplace_back();
    return db.build();
}

std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"multiplayer", fixture::multiplayerExample().build()});
    cases.push_back({"single_player", fixture::singlePlayerExample().build()});
    // Size words that disagree: the edit writes the one size it settles on.
    fixture::Database mismatched = fixture::multiplayerExample();
    for (fixture::Bytes& object : mismatched.objects) object[4] ^= 0x01;
    cases.push_back({"size_copies_differ", mismatched.build()});
    cases.push_back({"many_chunks_long", manyChunksLong()});
    cases.push_back({"many_missions", manyMissions()});
    return cases;
}

TEST(FromJson, GivesBackWhatAnEditThatChangesNothingWrites) {
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        const DatabaseRead read = readBytes(c.bytes);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(documentOf(read));
        // Must stay an ASSERT: the next line dereferences made.database, which is empty when the
        // document was refused. The problems are printed to show why, and the cases after the
        // failing one do not run.
        ASSERT_EQ(made.outcome, DocumentOutcome::Database) << problemsOf(made);
        // Both sides go through the same encoder, so a difference in the bytes comes from what the
        // JSON lost or altered on its way.
        EXPECT_EQ(dbmaint::encodeDatabase(made.database->db()).bytes, editThenQuit(read));
    }
}

// The objects may come before the fixed records, which are then put before
// them in the file.
TEST(FromJson, GivesBackTheSameBytesWhenTheObjectsComeFirst) {
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        const DatabaseRead read = readBytes(c.bytes);
        const std::string document = documentOf(read);
        const std::string opening = "{\"schema_version\":2,\n";
        const std::size_t objects = document.find(",\n\"objects\":[");
        ASSERT_TRUE(document.starts_with(opening) && objects != std::string::npos);
        const std::size_t end = document.rfind('}');
        const std::string reordered =
            opening + document.substr(objects + 2, end - objects - 2) + ",\n" +
            document.substr(opening.size(), objects - opening.size()) + document.substr(end);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(reordered);
        ASSERT_EQ(made.outcome, DocumentOutcome::Database) << problemsOf(made);
        EXPECT_EQ(dbmaint::encodeDatabase(made.database->db()).bytes, editThenQuit(read));
    }
}

// A fixed record given again after the objects, which follow the one given
// first in the file, is given twice: nothing is written.
TEST(FromJson, RefusesAFixedRecordGivenAgainAfterTheObjects) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    const std::size_t header = document.find("\"header\":");
    const std::size_t headerEnd = document.find('}', header) + 1;
    const std::size_t end = document.rfind('}');
    const std::string again = document.substr(0, end) + ",\n" +
                              document.substr(header, headerEnd - header) + document.substr(end);
    const DatabaseFromJson made = dbmaint::databaseFromJsonText(again);
    EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
    EXPECT_EQ(problemsOf(made), "header: given twice\n");
}

// A changed text moves the size words of its record by its change in length,
// as the editors move them.
TEST(FromJson, ARenamedCaptainIsWrittenWithSizeWordsThatFrameIt) {
    const DatabaseRead read = readBytes(fixture::multiplayerExample().build());
    const std::string document = changed(changed(documentOf(read), "\"character_name\":\"Alice\"",
                                                 "\"character_name\":\"Alice of the Rim \\u0081\""),
                                         "\"prestige\":200", "\"prestige\":12345");
    const DatabaseFromJson made = dbmaint::databaseFromJsonText(document);
    ASSERT_EQ(made.outcome, DocumentOutcome::Database) << problemsOf(made);
    const fixture::Bytes written = dbmaint::encodeDatabase(made.database->db()).bytes;
    const DatabaseRead again = readBytes(written);
    EXPECT_TRUE(again.notes().notes.empty());
    // Read again, the record's size words and the bytes its texts take have
    // grown by the 13 characters the name gained, and so has the file.
    constexpr std::int64_t kGained = 13;
    std::string expected = grown(document, 0, "file_size", kGained);
    const std::size_t alice = expected.find("{\"kind\":\"character\",\"object_id\":100,");
    for (const char* size : {"declared_size", "size_copy", "variable_bytes_as_read"})
        expected = grown(expected, alice, size, kGained);
    EXPECT_TRUE(documentOf(again) == expected);
}

// One edit of a good document, from `from` to `to`, and the complete text of problems it must lead
// to, with a line end after each problem.
struct ProblemCase {
    const char* name;
    std::string from;
    std::string to;
    std::string lines;
};

// Each case's document is no database, for the exact lines of the case.
void expectEachProblem(const std::string& document, const std::vector<ProblemCase>& cases) {
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFromJson made =
            dbmaint::databaseFromJsonText(changed(document, c.from, c.to));
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        EXPECT_FALSE(made.database.has_value());
        EXPECT_EQ(problemsOf(made), c.lines);
    }
}

TEST(FromJson, NamesEveryProblemAtItsPlace) {
    const fixture::Database example = fixture::multiplayerExample();
    const std::string document = documentOf(readBytes(example.build()));
    const std::int64_t textBytes =
        numberAfter(document, objectLine(document, 3), "variable_bytes_as_read").value;
    const std::int64_t newsSize = fixture::declaredSize(example.objects[5]);
    const std::string newsSizes =
        numberMember("declared_size", newsSize) + "," + numberMember("size_copy", newsSize);
    const std::vector<ProblemCase> cases{
        {"NotAWholeNumber", "\"prestige\":200", "\"prestige\":\"lots\"",
         "objects[0].prestige: \"lots\" is not a whole number\n"},
        {"OutsideAWord", "\"prestige\":200", "\"prestige\":2147483648",
         "objects[0].prestige: 2147483648 is outside -2147483648 to 2147483647\n"},
        {"OutsideAByte", "\"unnamed_byte\":", "\"unnamed_byte\":256,\"x\":",
         "campaign.unnamed_byte: 256 is outside 0 to 255\ncampaign.x: no such member\n"},
        {"ACharacterTheCodePageLacks", "\"character_name\":\"Alice\"",
         "\"character_name\":\"Zo\xc3\xab \xf0\x9f\x9a\x80\"",
         "objects[0].character_name: \"Zo\xc3\xab \xf0\x9f\x9a\x80\" holds a character that "
         "Windows-1252 lacks\n"},
        {"HexesForAnotherMap", "\"columns\":3", "\"columns\":4",
         "map.hex_count: 6 is derived from the other fields, which give 8; change those "
         "instead\nmap.hexes: 6 hexes for a map of 4 x 2\n"},
        {"UnknownKind", "{\"kind\":\"auction\"", "{\"kind\":\"spaceship\"",
         "objects[12].kind: \"spaceship\" is none of character, ship, auction, news_story, "
         "prepared_missions, unparsed\n"},
        {"MissingMember", "\"glicko\":1500,", "", "objects[0].glicko: missing\n"},
        {"MemberGivenTwice", "\"glicko\":1500,", "\"glicko\":1500,\"glicko\":1600,",
         "objects[0].glicko: given twice\n"},
        // The later of two values is the one read.
        {"AWrongValueGivenAgainRightly", "\"glicko\":1500,", "\"glicko\":\"lots\",\"glicko\":1600,",
         "objects[0].glicko: given twice\n"},
        {"ARightValueGivenAgainWrongly", "\"glicko\":1500,", "\"glicko\":1600,\"glicko\":\"lots\",",
         "objects[0].glicko: given twice\nobjects[0].glicko: \"lots\" is not a whole number\n"},
        {"AnUnknownMemberGivenTwice", "\"glicko\":1500,", "\"glicko\":1500,\"x\":1,\"x\":[2],",
         "objects[0].x: given twice\nobjects[0].x: no such member\n"},
        {"HexOfTheWrongLength", "\"extra_bytes_5\":\"0000000000\"", "\"extra_bytes_5\":\"00\"",
         "objects[0].extra_bytes_5: \"00\" holds 1 bytes; the field holds 5\n"},
        {"NotHexadecimal", "\"extra_bytes_5\":\"0000000000\"", "\"extra_bytes_5\":\"00000000zz\"",
         "objects[0].extra_bytes_5: \"00000000zz\" is not hexadecimal digits\n"},
        {"DerivedNameThatDisagrees", "\"race_name\":\"Aurelan\",\"rank\"",
         "\"race_name\":\"Drevak\",\"rank\"",
         "objects[0].race_name: \"Drevak\" is derived from race 0 (\"Aurelan\"); change race "
         "instead\n"},
        {"DerivedFlagThatDisagrees", "\"shipyard_vessel\":false", "\"shipyard_vessel\":true",
         "objects[6].shipyard_vessel: true is derived from the other fields, which give false; "
         "change those instead\n"},
        {"UnknownMember", "\"glicko\":1500,", "\"glicko\":1500,\"glickoo\":3,",
         "objects[0].glickoo: no such member\n"},
        {"NotAnObject", "{\"kind\":\"auction\"", "7,{\"kind\":\"auction\"",
         "objects[12]: 7 is not an object\n"},
        {"NotTrueOrFalse", "\"has_ship_count_word\":true", "\"has_ship_count_word\":0",
         "objects[0].has_ship_count_word: 0 is not true or false\n"},
        {"ALongerTail", "\"story\":\"Raiders sighted near the rim.\",\"tail\":\"\"",
         "\"story\":\"Raiders sighted near the rim.\",\"tail\":\"aabb\"",
         "objects[5].record.declared_size: written as given, its tail reads back as 0 bytes, not "
         "2; a tail's length follows record.declared_size and record.variable_bytes_as_read\n"
         "objects[6]: written as given, the objects from here on do not read back; check the "
         "tail and the size words of the one before\n"},
        {"ACountOfFewerRecords", "\"object_count\":22", "\"object_count\":21",
         "header.object_count: 21 counts fewer records than the 22 the document holds; the "
         "objects after them would not be read\n"},
        {"AnotherLayout", "\"layout\":\"build37\",\"unknown_1\":0,\"unknown_2\":0",
         "\"layout\":\"build36\",\"unknown_1\":0,\"unknown_2\":0",
         "objects[2]: written as given, it reads back with other lists; check layout, "
         "unknown_2, unknown_3 (the bid count) and has_ship_count_word\n"},
        {"AHumanBlockForAnAiCaptain", "\"human\":null", "\"human\":{}",
         "objects[1].ai_captain: true is derived from human, which is an object; change human "
         "instead\nobjects[1].human.email: missing\nobjects[1].human.extra_word_3: "
         "missing\nobjects[1].human.ip: missing\nobjects[1].human.extra_word_4: "
         "missing\nobjects[1].human.extra_bytes_9: missing\nobjects[1].human.homeworld_column: "
         "missing\nobjects[1].human.homeworld_row: missing\n"},
        {"AnAiCaptainWithAHumanBlock", "\"ai_captain\":false", "\"ai_captain\":true",
         "objects[0].ai_captain: true is derived from human, which is an object; change human "
         "instead\n"},
        {"ADroneLabelThatDisagrees", "\"label\":\"I-slow drones\"", "\"label\":\"IV-fast drones\"",
         "objects[6].drones.label: \"IV-fast drones\" is derived from type 0 and speed 0 "
         "(\"I-slow drones\"); change those instead\n"},
        {"ADroneLabelThatIsNoText", "\"label\":\"I-slow drones\"", "\"label\":0",
         "objects[6].drones.label: 0 is derived from type 0 and speed 0 (\"I-slow drones\"); "
         "change those instead\n"},
        // Names whose hashes are alike are still two names.
        {"TwoUnknownMembersWhoseNamesHashAlike", "\"glicko\":1500,",
         "\"glicko\":1500,\"u1000\":1,\"u10000\":2,",
         "objects[0].u1000: no such member\nobjects[0].u10000: no such member\n"},
        {"AnotherClassTag", "\"class_tag\":\".?AVtNewsStory@@\"",
         "\"class_tag\":\".?AVtNewsStory##\"",
         "objects[5].record.class_tag: written as given, it is not the class tag a news story is "
         "written with (\".?AVtNewsStory@@\")\n"},
        // Its texts as read took a byte more: the size written frames a byte
        // less, and the captain reads back as one with no human block.
        {"TextBytesAsReadThatDoNotFrameACaptain", numberMember("variable_bytes_as_read", textBytes),
         numberMember("variable_bytes_as_read", textBytes + 1),
         "objects[3].record.declared_size: written as given, it does not frame the record, which "
         "reads back otherwise; it follows record.variable_bytes_as_read and the record's "
         "texts\nobjects[4]: written as given, the objects from here on do not read back; check "
         "the tail and the size words of the one before\n"},
        {"SizeWordsThatDisagree", newsSizes,
         numberMember("declared_size", newsSize) + "," + numberMember("size_copy", newsSize + 1),
         "objects[5].record.size_copy: " + std::to_string(newsSize + 1) +
             " disagrees with record.declared_size (" + std::to_string(newsSize) +
             "); an object is written with one size in both\n"},
    };
    expectEachProblem(document, cases);
}

// The sections of a ship and of a captain beside their fields, each problem
// with the exact line that names it; those their bytes give are checked once
// all were read, the hardpoints listed before the derived members.
TEST(FromJson, NamesEveryProblemOfTheRecordsSectionsAtItsPlace) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    const std::string emptyBay =
        "{\"fighters_current\":0,\"fighters_max\":0,\"fighters_max_copy\":0,\"bay_byte\":0,"
        "\"fighter_type\":\"\",\"fighter_type_copy\":\"\"}";
    const std::string hiveDrones = "\"drones\":{\"type\":1,\"speed\":2,\"code\":0,\"racks\":";
    const std::vector<ProblemCase> cases{
        {"FewerFighterBays", "\"fighter_type_copy\":\"Wasp.II\"}," + emptyBay + "]",
         "\"fighter_type_copy\":\"Wasp.II\"}]",
         "objects[9].fighter_bays: holds 3 bays; a ship has 4\n"},
        {"WeaponTotalsThatDisagree", "\"weapon_totals\":[6,5]", "\"weapon_totals\":[1,2]",
         "objects[6].weapon_totals: [...] is derived from the weapon hardpoints ([6,5]); change "
         "those in systems_block_rest instead\n"},
        {"ASystemThatIsNoPair", "\"ship_name\":\"Hive\",\"systems\":{\"right_warp\":[15,12]",
         "\"ship_name\":\"Hive\",\"systems\":{\"right_warp\":[15]",
         "objects[9].systems.right_warp: [...] is not [total, undamaged]\n"},
        // Its bytes are then in no named member, and the runs leave them out.
        {"AHardpointPastTheDrones",
         "{\"place\":2,\"ready_drones\":2,\"storage\":2,\"racks\":1,\"rack_size\":4}",
         "{\"place\":25}",
         "objects[9].drones.hardpoints[1].place: 25 is outside 0 to 24\n"
         "objects[9].systems_block_rest[10]: the bytes without names begin at 149 and run to "
         "333; this run gives 1 bytes at 150\n"},
        {"RacksThatChooseOtherHardpointsAndWeaponTotalsThatDisagree",
         "\"weapon_totals\":[6,5]," + hiveDrones + "3",
         "\"weapon_totals\":[1,2]," + hiveDrones + "1",
         "objects[9].drones.hardpoints: the drone racks give hardpoints at places 0, not 0, 2\n"
         "objects[9].weapon_totals: [...] is derived from the weapon hardpoints ([6,5]); change "
         "those in systems_block_rest instead\n"},
        {"ARunOverANamedByte", "{\"offset\":124,\"bytes\":\"00\"}",
         "{\"offset\":124,\"bytes\":\"0000\"}",
         "objects[6].systems_block_rest[2]: the bytes without names begin at 124 and run to 125; "
         "this run gives 2 bytes at 124\n"},
        {"TheBuild37WordInTheBuild36Layout", "\"human\":{\"email\"",
         "\"human\":{\"build37_word\":5,\"email\"",
         "objects[0].human.build37_word: no such member\n"},
    };
    expectEachProblem(document, cases);
}

// A fixed record's declared size frames its tail as it is read back: one
// that frames another tail is named at the member, whichever record holds it.
TEST(FromJson, NamesTheSizeWordThatFramesAFixedRecordOtherwise) {
    const fixture::Database example = fixture::multiplayerExample();
    const std::string document = documentOf(readBytes(example.build()));
    const std::int64_t mapSize = fixture::declaredSize(fixture::serialize(example.map));
    const std::int64_t campaignSize = fixture::declaredSize(fixture::serialize(example.campaign));
    constexpr std::int64_t kFarLonger = 2000000000;
    const std::string mapRecord = "\"map\":{\"object_id\":2,\"record\":{\"declared_size\":";
    const std::string hexRecord = "{\"object_id\":10,\"record\":{\"declared_size\":";
    const std::string campaignRecord =
        "\"campaign\":{\"object_id\":1,\"record\":{\"declared_size\":";
    const auto mapDeclaring = [&](std::int64_t size) {
        return mapRecord + std::to_string(size) + ",";
    };
    const std::vector<ProblemCase> cases{
        {"MapLonger", mapDeclaring(mapSize), mapDeclaring(mapSize + 4),
         "map.record.declared_size: written as given, its tail reads back as 4 bytes, not 0; a "
         "tail's length follows record.declared_size\n"},
        {"MapFarLonger", mapDeclaring(mapSize), mapDeclaring(kFarLonger),
         "map.record.declared_size: written as given, its tail reads back as " +
             std::to_string(kFarLonger - mapSize) +
             " bytes, not 0; a tail's length follows record.declared_size\n"},
        {"MapShorterWithATail", mapDeclaring(mapSize), mapDeclaring(mapSize - 6),
         "map.record.declared_size: written as given, its tail reads back as 0 bytes, not 2; a "
         "tail's length follows record.declared_size\n"},
        {"AHex", hexRecord, hexRecord + "1",
         "map.hexes[0].record.declared_size: written as given, its tail reads back as "},
        {"TheCampaign", campaignRecord + std::to_string(campaignSize),
         campaignRecord + std::to_string(campaignSize - 4),
         "campaign.record.declared_size: written as given, its tail reads back as 0 bytes, not "
         "1; a tail's length follows record.declared_size and record.variable_bytes_as_read\n"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string edited = changed(document, c.from, c.to);
        if (std::string(c.name) == "MapShorterWithATail") {
            edited = changed(edited, "\"hex_count\":6,\"tail\":\"\"",
                             "\"hex_count\":6,\"tail\":\"0000\"");
        }
        if (std::string(c.name) == "TheCampaign") {
            edited = changed(edited, "\"tail\":\"\"},\n\"map\"", "\"tail\":\"00\"},\n\"map\"");
        }
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(edited);
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        EXPECT_TRUE(problemsOf(made).starts_with(c.lines)) << problemsOf(made);
    }
}

struct NumberCase {
    const char* text;
    // The whole number it is, or empty when it is refused with `line`.
    std::string whole;
    std::string line;
};

// A number is whole exactly when its text is: digits, a fraction of zeros, an
// exponent that leaves no fraction. The nearest double decides nothing.
TEST(FromJson, TakesANumberAsWholeOnlyWhenItsTextIsOne) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    const std::vector<NumberCase> cases{
        {"200.000", "200", ""},
        {"2e2", "200", ""},
        {"2.5E1", "25", ""},
        {"20000e-2", "200", ""},
        {"-0.0", "0", ""},
        {"0e-400", "0", ""},
        {"2147483647.0", "2147483647", ""},
        {"200.0000000000000001", "", "200.0000000000000001 is not a whole number"},
        {"1e-400", "", "1e-400 is not a whole number"},
        {"2147483646.99999999999", "", "2147483646.99999999999 is not a whole number"},
        {"2.55e1", "", "2.55e1 is not a whole number"},
        {"2147483648.0", "", "2147483648 is outside -2147483648 to 2147483647"},
        {"1e400", "", "1e400 is outside -2147483648 to 2147483647"},
        {"9223372036854775808.0", "", "9223372036854775808.0 is outside -2147483648 to 2147483647"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(
            changed(document, "\"prestige\":200", std::string("\"prestige\":") + c.text));
        if (c.whole.empty()) {
            EXPECT_EQ(problemsOf(made), "objects[0].prestige: " + c.line + "\n");
            continue;
        }
        const DatabaseFromJson plain = dbmaint::databaseFromJsonText(
            changed(document, "\"prestige\":200", "\"prestige\":" + c.whole));
        ASSERT_EQ(made.outcome, DocumentOutcome::Database) << problemsOf(made);
        ASSERT_EQ(plain.outcome, DocumentOutcome::Database) << problemsOf(plain);
        EXPECT_EQ(dbmaint::encodeDatabase(made.database->db()).bytes,
                  dbmaint::encodeDatabase(plain.database->db()).bytes);
    }
}

std::string hexOf(const fixture::Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

// An object given as its bytes: its object id is derived from them.
TEST(FromJson, RefusesAnUnparsedObjectWhoseIdDisagreesWithItsBytes) {
    const fixture::Database db = fixture::multiplayerExample();
    const DatabaseRead read = readBytes(db.build());
    const std::string document = documentOf(read);
    const std::size_t auction = document.find("{\"kind\":\"auction\"");
    ASSERT_NE(auction, std::string::npos);
    const std::size_t end = document.find('\n', auction);
    const auto asBytes = [&](const std::string& id) {
        std::string given = document;
        given.replace(auction, end - auction - 2,
                      "{\"kind\":\"unparsed\",\"object_id\":" + id + ",\"bytes\":\"" +
                          hexOf(db.objects.back()) + "\"}");
        return given;
    };
    const DatabaseFromJson same = dbmaint::databaseFromJsonText(asBytes("300"));
    ASSERT_EQ(same.outcome, DocumentOutcome::Database) << problemsOf(same);
    EXPECT_EQ(dbmaint::encodeDatabase(same.database->db()).bytes, editThenQuit(read));
    const std::vector<std::pair<std::string, std::string>> cases{
        {"301", "objects[12].object_id: 301 is derived from bytes (300); change bytes instead\n"},
        {"\"300\"", "objects[12].object_id: \"300\" is not a whole number\n"},
    };
    for (const auto& [id, line] : cases) {
        SCOPED_TRACE(id);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(asBytes(id));
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        EXPECT_EQ(problemsOf(made), line);
    }
}

// What the reader hands on of each part: each member of the document with
// the nodes of its tree, and each member of each object with its kind.
class KeptParts : public dbmaint::DocumentParts {
  public:
    struct Member {
        std::string name;
        dbmaint::JsonValue::Kind kind;
        std::size_t nodes = 0;  // of the document's own members
    };

    void member(std::string_view name, dbmaint::JsonTree value) override {
        members.push_back({std::string(name), value.at(0).kind(), value.nodeCount()});
    }
    void objectListBegins() override {}
    void object(std::size_t /*index*/, dbmaint::JsonValue value) override {
        given_.clear();
        dbmaint::JsonValue member = value.first();
        for (std::size_t i = 0; i < value.size(); ++i, member = member.next()) {
            given_.push_back({std::string(member.key()), member.kind()});
        }
    }
    void keepObject() override {
        objectMembers.push_back(given_);
        ++kept_;
    }
    bool overflowing() const override { return kept_ >= overflowAfter; }

    std::vector<Member> members;
    std::vector<std::vector<Member>> objectMembers;
    std::size_t overflowAfter = std::numeric_limits<std::size_t>::max();

  private:
    std::vector<Member> given_;
    std::atomic<std::size_t> kept_ = 0;
};

struct ReadDocument {
    dbmaint::DocumentRead read = dbmaint::DocumentRead::Unreadable;
    std::string syntax;
    KeptParts parts;
};

std::unique_ptr<ReadDocument> readDocument(std::string_view text) {
    auto document = std::make_unique<ReadDocument>();
    dbmaint::DocumentProblems problems;
    document->read = dbmaint::readJsonDocument(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            const std::size_t got = std::min(into.size(), text.size());
            std::copy_n(text.data(), got, into.data());
            text.remove_prefix(got);
            return got;
        },
        document->parts, problems, document->syntax);
    return document;
}

// The value of a member no record has is read through and not kept,
// however large: its member stands alone, its problem still named.
TEST(FromJson, KeepsNoValueOfAMemberNoRecordHas) {
    std::string numbers = "0";
    for (int i = 1; i < 1000000; ++i) numbers += ",1";
    const std::string text = "{\"schema_version\":2,\"u\":[" + numbers +
                             "],\n\"objects\":[{\"kind\":\"ship\",\"u\":[[" + numbers +
                             "],{\"a\":[1]}],\"w\":\"" + std::string(200000, 'w') +
                             "\",\"prestige\":5,\"x\":{\"prestige\":[]}}]}";
    const auto document = readDocument(text);
    ASSERT_EQ(document->read, dbmaint::DocumentRead::Read) << document->syntax;
    using Kind = dbmaint::JsonValue::Kind;
    const std::vector<KeptParts::Member>& members = document->parts.members;
    ASSERT_EQ(members.size(), 2U);
    EXPECT_EQ(members[1].name, "u");
    EXPECT_EQ(members[1].kind, Kind::Skipped);
    EXPECT_EQ(members[1].nodes, 1U);
    ASSERT_EQ(document->parts.objectMembers.size(), 1U);
    const std::vector<KeptParts::Member>& object = document->parts.objectMembers[0];
    ASSERT_EQ(object.size(), 5U);
    EXPECT_EQ(object[1].name, "u");
    EXPECT_EQ(object[1].kind, Kind::Skipped);
    EXPECT_EQ(object[2].kind, Kind::Skipped);
    EXPECT_EQ(object[3].kind, Kind::Int64);
    EXPECT_EQ(object[4].kind, Kind::Skipped);

    const DatabaseFromJson made = dbmaint::databaseFromJsonText(text);
    EXPECT_TRUE(problemsOf(made).starts_with("u: no such member\n")) << problemsOf(made);
}

// A list of whole numbers only, or of texts only, takes no node for each of
// its elements, however long: a campaign of 100000 missions and as many
// playable races holds three nodes.
TEST(FromJson, HoldsAListOfNumbersOrOfTextsWithoutANodeForEachElement) {
    std::string missions = "\"m\"";
    std::string races = "0";
    for (int i = 1; i < 100000; ++i) {
        missions += ",\"m\"";
        races += ",1";
    }
    const std::string text = "{\"campaign\":{\"missions\":[" + missions + "],\"playable_races\":[" +
                             races + "]},\"map\":{\"hexes\":[[" + races + "]]}}";
    const auto document = readDocument(text);
    ASSERT_EQ(document->read, dbmaint::DocumentRead::Read) << document->syntax;
    const std::vector<KeptParts::Member>& members = document->parts.members;
    ASSERT_EQ(members.size(), 2U);
    EXPECT_EQ(members[0].nodes, 3U);
    // A list in a list: the outer one holds lists, the inner one numbers.
    EXPECT_EQ(members[1].nodes, 3U);
}

// A list that is packed until a value of another kind comes gives each of
// its elements back as it was, in order.
TEST(FromJson, ReadsEveryElementOfAListOfMixedValuesInItsPlace) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    std::string manyZeros;
    for (int i = 0; i < 100; ++i) manyZeros += "0,";
    // The first 200 bytes of the names: twenty of them.
    std::string shownNames = "\"Aurelan\"";
    for (int i = 1; i < 20; ++i) shownNames += ",\"Aurelan\"";
    const std::vector<ProblemCase> cases{
        {"NumbersThenOthers", "\"playable_races\":[", "\"playable_races\":[7,\"x\",[1],2.5,",
         "campaign.playable_races[1]: \"x\" is not a whole number\n"
         "campaign.playable_races[2]: [...] is not a whole number\n"
         "campaign.playable_races[3]: 2.5 is not a whole number\n"
         "campaign.playable_race_names: [...] is derived from playable_races "
         "([\"Brennic\",\"Aurelan\",\"Drevak\",\"Sethari\",\"Zephrin cartel\"]); change "
         "playable_races instead\n"},
        {"ANumberOfMoreThan32Bits", "\"playable_races\":[",
         "\"playable_races\":[-2147483648,2147483647,-2147483649,2147483648,",
         "campaign.playable_races[2]: -2147483649 is outside -2147483648 to 2147483647\n"
         "campaign.playable_races[3]: 2147483648 is outside -2147483648 to 2147483647\n"
         "campaign.playable_race_names: [...] is derived from playable_races "
         "([\"Unknown\",\"Unknown\",\"Aurelan\",\"Drevak\",\"Sethari\",\"Zephrin "
         "cartel\"]); change playable_races instead\n"},
        {"TextsThenOthers", "\"missions\":[", "\"missions\":[\"a\",3,\"b\",null,",
         "campaign.missions[1]: 3 is not a text\ncampaign.missions[3]: null is not a text\n"},
        {"AListFirst", "\"missions\":[", "\"missions\":[[\"a\"],\"b\",",
         "campaign.missions[0]: [...] is not a text\n"},
        // The names of a long list of codes are shown only as far as the
        // line shows them.
        {"ManyCodesMisnamed", "\"playable_races\":[", "\"playable_races\":[" + manyZeros,
         "campaign.playable_race_names: [...] is derived from playable_races ([" + shownNames +
             "...); change playable_races instead\n"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFromJson made =
            dbmaint::databaseFromJsonText(changed(document, c.from, c.to));
        EXPECT_EQ(problemsOf(made), c.lines);
    }
}

// An endless document of objects ends once what they describe is more than
// any save database holds.
TEST(FromJson, StopsReadingAnEndlessDocumentOnceItsPartsOverflow) {
    KeptParts parts;
    parts.overflowAfter = 1000;
    dbmaint::DocumentProblems problems;
    std::string syntax;
    std::string opening = "{\"objects\":[";
    const std::string object = "{\"kind\":\"ship\",\"u\":[1,2,3]},";
    std::size_t reads = 0;
    std::size_t given = 0;  // bytes of objects
    const dbmaint::DocumentRead read = dbmaint::readJsonDocument(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            ++reads;
            for (char& next : into) {
                if (!opening.empty()) {
                    next = opening.front();
                    opening.erase(0, 1);
                } else {
                    next = object[given++ % object.size()];
                }
            }
            return into.size();
        },
        parts, problems, syntax);
    EXPECT_EQ(read, dbmaint::DocumentRead::Read) << syntax;
    EXPECT_GE(parts.objectMembers.size(), 1000U);
    // A few reads of 64 KiB hold the thousand objects and the few after them.
    EXPECT_LT(reads, 100U);
}

// An object of `members` members named m0, m1, ...
std::string objectOfMembers(int members) {
    std::string object = "{\"m0\":0";
    for (int i = 1; i < members; ++i) object += ",\"m" + std::to_string(i) + "\":0";
    return object + "}";
}

// `count` copies of `element`, as the elements of a list.
std::string repeated(const std::string& element, int count) {
    std::string elements = element;
    for (int i = 1; i < count; ++i) elements += "," + element;
    return elements;
}

// A list longer than any list of its name, an object wider than any record,
// or more values than the records they describe could hold (beyond a node
// for each byte those records write) is refused as it is read.
TEST(FromJson, RefusesAListLongerThanItsRecordCouldHoldAsItIsRead) {
    std::string bays = "{}";
    for (int i = 0; i < 4; ++i) bays += ",{}";
    std::string wide = "\"m0\":0";
    for (int i = 1; i <= 512; ++i) wide += ",\"m" + std::to_string(i) + "\":0";
    const std::string wideRecord = "\"record\":" + objectOfMembers(500);
    // Hexes of a hundred values each are paid for by the bytes they write,
    // hexes of five hundred are not.
    const std::string hexes =
        repeated("{" + wideRecord.substr(0, wideRecord.find(",\"m100\"")) + "}}", 1000);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{\"objects\":[{\"prestige\":[1]}]}",
         "a list longer than its record could hold, at line 1, column 27"},
        {"{\"objects\":[{\"fighter_bays\":[" + bays + "]}]}",
         "a list longer than its record could hold, at line 1, column 42"},
        {"{\"map\":{\"hexes\":[{\"owners\":[0,0,0,0,0,0]}]}}",
         "a list longer than its record could hold, at line 1, column 40"},
        {"{\"political\":{\"tensions\":[[0,0],[0,0]]}}", ""},
        {"{\"campaign\":{" + wide + "}}",
         "an object with more members than any record has, at line 1, column 4520"},
        {"{\"campaign\":{" + repeated(wideRecord, 200) + "}}",
         "more values than the records they describe could hold, at line 1, column 575697"},
        {"{\"map\":{\"hexes\":[" + hexes + "]}}", ""},
        {"{\"map\":{\"hexes\":[" + repeated("{" + wideRecord + "}", 1000) + "]}}",
         "more values than the records they describe could hold, at line 1, column 795455"},
        {"{\"objects\":[{" + repeated(wideRecord, 200) + "}]}",
         "more values than the records they describe could hold, at line 1, column 575697"},
    };
    for (const auto& [text, syntax] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const auto document = readDocument(text);
        EXPECT_EQ(document->read,
                  syntax.empty() ? dbmaint::DocumentRead::Read : dbmaint::DocumentRead::NotJson);
        EXPECT_EQ(document->syntax, syntax);
    }
}

TEST(FromJson, ListsTwentyProblemsThenCountsTheRest) {
    std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    std::size_t at = 0;
    // A replaced member no longer matches the search text, so the loop moves on to the next record
    // and ends after the last.
    while ((at = document.find("\"header_word\":17", at)) != std::string::npos) {
        // 16 is the length of the search text: 13 characters for the quoted name, one colon and
        // two digits. It has to change along with that text.
        document.replace(at, 16, "\"header_word\":\"x\"");
        ++at;
    }
    const std::string lines = problemsOf(dbmaint::databaseFromJsonText(document));
    // The edits cause 22 problems: 20 are listed, and one closing line counts the other 2, which
    // makes 21 line ends.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 21);
    EXPECT_TRUE(lines.ends_with("\nand 2 more problems\n")) << lines;
}

// One member given over and over is named each time, only the value before
// it replaced; an object wider than any record, as it is read.
TEST(FromJson, NamesAMemberGivenOverAndOverEachTime) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    const auto repeated = [&](int times) {
        std::string members;
        for (int i = 0; i < times; ++i) members += "\"x\":0,";
        return changed(document, "\"campaign\":{", "\"campaign\":{\"x\":0," + members);
    };
    std::string expected;
    for (int i = 0; i < 20; ++i) expected += "campaign.x: given twice\n";
    EXPECT_EQ(problemsOf(dbmaint::databaseFromJsonText(repeated(400))),
              expected + "and 381 more problems\n");
    EXPECT_EQ(problemsOf(dbmaint::databaseFromJsonText(repeated(200000))),
              "The document is no JSON document: an object with more members than any record "
              "has, at line 4, column 3090\n");
}

// Where the JSON value that begins at `at` ends.
std::size_t endOfValue(const std::string& json, std::size_t at) {
    if (json[at] == '"') {
        for (++at; json[at] != '"'; ++at) at += json[at] == '\\' ? 1 : 0;
        return at + 1;
    }
    if (json[at] != '{' && json[at] != '[') return json.find_first_of(",}]", at);
    int depth = 0;
    for (;; ++at) {
        if (json[at] == '"') at = endOfValue(json, at) - 1;
        if (json[at] == '{' || json[at] == '[') ++depth;
        if ((json[at] == '}' || json[at] == ']') && --depth == 0) return at + 1;
    }
}

struct RepeatedMember {
    std::string document;  // with one member of an object given again after itself
    std::string object;    // "objects[3]"
    std::string name;
};

// Each member at any depth of each element of "objects", given twice.
std::vector<RepeatedMember> membersGivenTwice(const std::string& document) {
    std::vector<RepeatedMember> repeated;
    const std::size_t list = document.find("\"objects\":[");
    std::size_t index = 0;
    for (std::size_t object = document.find('{', list); object != std::string::npos; ++index) {
        const std::size_t end = endOfValue(document, object);
        for (std::size_t key = document.find('"', object); key < end;
             key = document.find('"', key)) {
            const std::size_t afterKey = endOfValue(document, key);
            if (document[afterKey] != ':') {  // a text, not a name
                key = afterKey;
                continue;
            }
            const std::size_t valueEnd = endOfValue(document, afterKey + 1);
            std::string twice = document;
            twice.insert(valueEnd, ',' + document.substr(key, valueEnd - key));
            repeated.push_back({std::move(twice), "objects[" + std::to_string(index) + ']',
                                document.substr(key + 1, afterKey - key - 2)});
            key = afterKey;
        }
        object = document.find('{', end);
        if (document.find(']', end) < object) break;
    }
    return repeated;
}

// However a reader asks for the members of an object, each of them given a
// second time, right after the first, is named, and only it.
TEST(FromJson, NamesEachMemberOfAnObjectGivenTwice) {
    for (const RoundTripCase& c : roundTripCases()) {
        if (std::string(c.name) == "many_chunks_long") continue;
        SCOPED_TRACE(c.name);
        const std::vector<RepeatedMember> repeated =
            membersGivenTwice(documentOf(readBytes(c.bytes)));
        ASSERT_GT(repeated.size(), 100U);
        for (const RepeatedMember& r : repeated) {
            const std::string lines = problemsOf(dbmaint::databaseFromJsonText(r.document));
            EXPECT_TRUE(lines.starts_with(r.object) &&
                        lines.ends_with(r.name + ": given twice\n") &&
                        std::count(lines.begin(), lines.end(), '\n') == 1)
                << r.object << ' ' << r.name << ":\n"
                << lines;
        }
    }
}

// Holds a whole document and not an edit, so that a case can also be text that is no JSON at all.
struct RefusalCase {
    const char* name;
    std::string document;
    std::string line;
};

// The document with a member "record" first in "reading" (whose members are
// for readers): `levels` objects deep, each the member "record" of the one
// around it, the innermost giving "a" twice.
std::string withAMemberTwiceDeepInside(const std::string& document, std::size_t levels) {
    std::string nested = "\"reading\":{";
    for (std::size_t i = 0; i < levels; ++i) nested += "\"record\":{\"x\":0,";
    nested += "\"a\":1,\"a\":2";
    nested.append(levels, '}');
    return changed(document, "\"reading\":{", nested + ',');
}

// Every problem line stays short, however deep or long the document.
TEST(FromJson, KeepsEveryProblemLineShort) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    std::string deepPath = "reading";
    while (deepPath.size() <= 200) deepPath += ".record";
    // The first hardpoint of the first ship with drones (at places 0 and 2)
    // listed 24 times over, which with the second makes as many as a ship
    // has, and then once more.
    const std::string hardpointsFrom = "\"hardpoints\":[";
    const std::size_t listAt = document.find(hardpointsFrom + '{');
    ASSERT_NE(listAt, std::string::npos);
    const std::size_t first = listAt + hardpointsFrom.size();
    const std::string hardpoint = document.substr(first, document.find('}', first) + 1 - first);
    std::string manyHardpoints = hardpoint;
    for (int i = 1; i < 24; ++i) manyHardpoints += ',' + hardpoint;
    std::string places = "0";
    for (int i = 1; i < 24; ++i) places += ", 0";
    places += ", 2";
    // 100 playable races, their names as given for four: the names derived
    // are shown as far as 200 bytes.
    std::string races = "0";
    std::string raceNames = "[\"Aurelan\"";
    for (int i = 1; i < 100; ++i) races += ",0";
    while (raceNames.size() + 10 <= 200) raceNames += ",\"Aurelan\"";
    const std::vector<RefusalCase> cases{
        {"ManyCodesWithTheirNamesDerived",
         changed(document, "\"playable_races\":[0,1,2,8]", "\"playable_races\":[" + races + ']'),
         "campaign.playable_race_names: [...] is derived from playable_races (" + raceNames +
             "...); change playable_races instead\n"},
        {"AMemberTwiceDeepInside", withAMemberTwiceDeepInside(document, 60),
         deepPath + "...a: given twice\n"},
        {"AMemberTwiceNotSoDeep", withAMemberTwiceDeepInside(document, 2),
         "reading.record.record.a: given twice\n"},
        {"AHardpointListedOverAndOver",
         changed(document, hardpointsFrom + hardpoint, hardpointsFrom + manyHardpoints),
         "objects[9].drones.hardpoints: the drone racks give hardpoints at places 0, 2, not " +
             places + "\n"},
        {"MoreHardpointsThanAShipHas",
         changed(document, hardpointsFrom + hardpoint,
                 hardpointsFrom + manyHardpoints + ',' + hardpoint),
         "The document is no JSON document: a list longer than its record could hold, at line "
         "23, column 2685\n"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(c.document);
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        EXPECT_EQ(problemsOf(made), c.line);
    }
}

TEST(FromJson, RefusesWhatIsNoDocumentOfADatabase) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    // An object of a kind no reader knows ends the reading.
    fixture::Bytes unknownKind = fixture::multiplayerExample().build();
    // The class name as it stands in the file's bytes, which lets the test find the record without
    // knowing its offset.
    const std::string tag = ".?AVtAuctionItem@@";
    const auto found = std::search(unknownKind.begin(), unknownKind.end(), tag.begin(), tag.end());
    // Without a match, found would be the end of the bytes and the write below would go past them.
    ASSERT_NE(found, unknownKind.end());
    // Turns tAuctionItem into tXuctionItem. The tag keeps its length, so the kind is the only
    // thing that changes in the file.
    found[5] = 'X';
    // Columns count from 1 and start again on each line: in SyntaxOnTheSecondLine the stray brace
    // is the 12th character after the line break. AnEndlessName never closes its quote, and the
    // column shows that reading stopped well before its 100000 characters ran out. NoParts shows
    // that missing parts are listed together, not just the first.
    const std::vector<RefusalCase> cases{
        {"Empty", "", "The document is no JSON document: incomplete JSON at line 1, column 1\n"},
        {"AList", "[1,2]",
         "The document is no JSON document: it does not begin with an object ({), at line 1, "
         "column 1\n"},
        {"SyntaxOnTheSecondLine", "{\"schema_version\":2,\n \"reading\":}",
         "The document is no JSON document: syntax error at line 2, column 12\n"},
        {"ExtraData", "{}{}", "The document is no JSON document: extra data at line 1, column 3\n"},
        // A name or a text no save database has: reading ends there, not when memory does.
        {"AnEndlessName", "{\"" + std::string(100000, 'n'),
         "The document is no JSON document: a member's name longer than any in the document of "
         "a save database, at line 1, column 65537\n"},
        {"AnotherVersion", changed(document, "{\"schema_version\":2", "{\"schema_version\":1"),
         "schema_version is 1: only documents of version 2 can be read; write the document "
         "again with --json\n"},
        {"ReadIncompletely", documentOf(readBytes(unknownKind)),
         "The document describes a database that was not read completely (reading.complete is "
         "false): its unread bytes belong to no record, so it cannot be written back\n"},
        {"NoParts", "{\"schema_version\":2,\"reading\":{}}",
         "objects: missing\nheader: missing\ncampaign: missing\nmap: missing\npolitical: "
         "missing\n"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(c.document);
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        // As problemsOf joins refusal and problems, a case passes only if nothing else is reported
        // beside its expected lines.
        EXPECT_EQ(problemsOf(made), c.line);
    }
}

}  // namespace
