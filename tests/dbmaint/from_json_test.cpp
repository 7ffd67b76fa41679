// A JSON document read back into a database: the round trip from every
// example and fixture, and each kind of problem a document can hold, with
// the exact line that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/database_read.h"
#include "core/db_writer.h"
#include "example_databases.h"
#include "export/database_json.h"
#include "export/reading_facts.h"
#include "import/database_from_json.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

using dbmaint::DatabaseFromJson;
using dbmaint::DatabaseRead;
using dbmaint::DocumentOutcome;

DatabaseRead readBytes(const fixture::Bytes& bytes) {
    return testing_support::readDatabase(bytes);
}

std::string documentOf(const DatabaseRead& read) {
    std::ostringstream json;
    dbmaint::writeDatabaseJson(
        read.db(), dbmaint::readingFacts(read.bytes(), read.result(), read.notes()), json);
    return json.str();
}

// What an edit that changes nothing writes.
fixture::Bytes editThenQuit(const DatabaseRead& read) {
    return dbmaint::encodeDatabase(read.db()).bytes;
}

std::string problemsOf(const DatabaseFromJson& made) {
    std::ostringstream lines;
    if (!made.refusal.empty()) lines << made.refusal << '\n';
    made.problems.say(lines);
    return lines.str();
}

// The document with its first `from` replaced by `to`.
std::string changed(std::string document, const std::string& from, const std::string& to) {
    const std::size_t at = document.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) document.replace(at, from.size(), to);
    return document;
}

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

std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"multiplayer", fixture::multiplayerExample().build()});
    cases.push_back({"single_player", fixture::singlePlayerExample().build()});
    // Size words that disagree: the edit writes the one size it settles on.
    fixture::Database mismatched = fixture::multiplayerExample();
    for (fixture::Bytes& object : mismatched.objects) object[4] ^= 0x01;
    cases.push_back({"size_copies_differ", mismatched.build()});
    cases.push_back({"many_chunks_long", manyChunksLong()});
    return cases;
}

TEST(FromJson, GivesBackWhatAnEditThatChangesNothingWrites) {
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        const DatabaseRead read = readBytes(c.bytes);
        const DatabaseFromJson made = dbmaint::databaseFromJsonText(documentOf(read));
        ASSERT_EQ(made.outcome, DocumentOutcome::Database) << problemsOf(made);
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
    std::string expected = changed(document, "\"file_size\":7151", "\"file_size\":7164");
    expected =
        changed(expected, "\"declared_size\":254,\"size_copy\":254,\"variable_bytes_as_read\":42",
                "\"declared_size\":267,\"size_copy\":267,\"variable_bytes_as_read\":55");
    EXPECT_TRUE(documentOf(again) == expected);
}

struct ProblemCase {
    const char* name;
    std::string from;
    std::string to;
    std::string lines;
};

TEST(FromJson, NamesEveryProblemAtItsPlace) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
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
         "objects[5]: written as given, its tail reads back as 0 bytes, not 2; a tail's length "
         "follows record.declared_size\nobjects[6]: written as given, the objects from here on "
         "do not read back; check the tail and the size words of the one before\n"},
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
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFromJson made =
            dbmaint::databaseFromJsonText(changed(document, c.from, c.to));
        EXPECT_EQ(made.outcome, DocumentOutcome::NotADatabase);
        EXPECT_FALSE(made.database.has_value());
        EXPECT_EQ(problemsOf(made), c.lines);
    }
}

TEST(FromJson, ListsTwentyProblemsThenCountsTheRest) {
    std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    std::size_t at = 0;
    while ((at = document.find("\"header_word\":17", at)) != std::string::npos) {
        document.replace(at, 16, "\"header_word\":\"x\"");
        ++at;
    }
    const std::string lines = problemsOf(dbmaint::databaseFromJsonText(document));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 21);
    EXPECT_TRUE(lines.ends_with("\nand 2 more problems\n")) << lines;
}

// One member given over and over is checked in linear time: each time, only
// the value before it is replaced.
TEST(FromJson, NamesAMemberGivenOverAndOverEachTime) {
    std::string repeated;
    for (int i = 0; i < 200000; ++i) repeated += "\"x\":0,";
    const std::string document =
        changed(documentOf(readBytes(fixture::multiplayerExample().build())), "\"campaign\":{",
                "\"campaign\":{\"x\":0," + repeated);
    const std::string lines = problemsOf(dbmaint::databaseFromJsonText(document));
    std::string expected;
    for (int i = 0; i < 20; ++i) expected += "campaign.x: given twice\n";
    EXPECT_EQ(lines, expected + "and 199981 more problems\n");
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

struct RefusalCase {
    const char* name;
    std::string document;
    std::string line;
};

// The document with a member "level" first: `levels` objects deep, each the
// member "level" of the one around it, the innermost giving "a" twice.
std::string withAMemberTwiceDeepInside(const std::string& document, std::size_t levels) {
    std::string nested = "{\"schema_version\":2";
    for (std::size_t i = 0; i < levels; ++i) nested += ",\"level\":{\"x\":0";
    nested += ",\"a\":1,\"a\":2";
    nested.append(levels, '}');
    return changed(document, "{\"schema_version\":2", nested);
}

// Every problem line stays short, however deep or long the document.
TEST(FromJson, KeepsEveryProblemLineShort) {
    const std::string document = documentOf(readBytes(fixture::multiplayerExample().build()));
    std::string deepPath = "level";
    while (deepPath.size() <= 200) deepPath += ".level";
    // The first hardpoint of the first ship with drones (at places 0 and 2)
    // listed 40 times over.
    const std::string hardpointsFrom = "\"hardpoints\":[";
    const std::size_t listAt = document.find(hardpointsFrom + '{');
    ASSERT_NE(listAt, std::string::npos);
    const std::size_t first = listAt + hardpointsFrom.size();
    const std::string hardpoint = document.substr(first, document.find('}', first) + 1 - first);
    std::string manyHardpoints = hardpoint;
    for (int i = 1; i < 40; ++i) manyHardpoints += ',' + hardpoint;
    std::string places = "0";
    for (int i = 1; i < 25; ++i) places += ", 0";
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
         deepPath + "...a: given twice\nlevel: no such member\n"},
        {"AMemberTwiceNotSoDeep", withAMemberTwiceDeepInside(document, 2),
         "level.level.a: given twice\nlevel: no such member\n"},
        {"AHardpointListedOverAndOver",
         changed(document, hardpointsFrom + hardpoint, hardpointsFrom + manyHardpoints),
         "objects[9].drones.hardpoints: the drone racks give hardpoints at places 0, 2, not " +
             places + " and 16 more\n"},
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
    const std::string tag = ".?AVtAuctionItem@@";
    const auto found = std::search(unknownKind.begin(), unknownKind.end(), tag.begin(), tag.end());
    ASSERT_NE(found, unknownKind.end());
    found[5] = 'X';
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
        EXPECT_EQ(problemsOf(made), c.line);
    }
}

}  // namespace
