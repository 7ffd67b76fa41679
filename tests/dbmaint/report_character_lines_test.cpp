/*
 * Checks the text written for one captain, both the full form and the one-line entry of the player
 * list, by exact string comparison. Each table case takes a fresh copy of the same human captain,
 * changes a few fields through its function, writes into a new TextBuilder and compares the whole
 * output, so even a stray blank or comma fails. The last test keeps one builder and one RaceTotals
 * over three calls instead, because there the running sums matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "report/character_lines.h"

namespace {

using namespace dbmaint;

// The expected texts of both writers are built on these figures, so a change here means rewriting
// texts in several tests. Rank 3 prints as Captain, race 0 as Aurelan and flag 2 as logged on.
tServCharacter humanCaptain() {
    tServCharacter c;
    c.header.objectId = 100;
    c.characterName = "Alice";
    c.glicko = 1500;
    c.prestige = 200;
    c.lifetimePrestige = 900;
    c.missions = 12;
    c.hexColumn = 3;
    c.hexRow = 7;
    c.medals = 4;
    c.race = 0;
    c.rank = 3;
    c.flags = 2;
    c.human.email = "alice@example.org";
    c.human.ip = "10.0.0.1";
    c.human.homeworldColumn = 5;
    c.human.homeworldRow = 6;
    return c;
}

// The bpv is fixed, so both ship lines end in 125. The hull class is a code that the writer turns
// into words: 7 becomes heavy cruiser, and 25, which has no name, becomes unknown.
ShipSummary summary(std::int32_t id, std::int32_t hullClass, const char* type, const char* name) {
    ShipSummary s;
    s.shipId = id;
    s.bpv = 125;
    s.hullClass = hullClass;
    s.shipType = type;
    s.shipName = name;
    return s;
}

struct CharacterCase {
    const char* what;
    std::function<void(tServCharacter&)> change;
    // Taken off the lifetime prestige on output: 900 with 100 here prints as 800.
    std::int32_t captainPrestige;
    std::string expected;
};

TEST(CharacterLines, FullFormOfEveryKindOfCaptain) {
    const std::vector<CharacterCase> cases = {
        {"human without bids or ships", [](tServCharacter&) {}, 0,
         "Human 100: Captain Alice (Aurelan) in hex (7,3), glicko 1500, prestige 200, lifetime "
         "900, missions 12, bids in on 0 ships, email alice@example.org, IP 10.0.0.1, homeworld "
         "(5,6)\n"
         "Medals: 4, Flags: logged on,\n"
         "\n"},
        {"human with bids and ships",
         [](tServCharacter& c) {
             // Each ship id is followed by a comma, the last one too, inside brackets that vanish
             // when there are no bids.
             c.bids = {BidEntry{{}, 11}, BidEntry{{}, 12}};
             // An empty type and name still leave their separating blanks, hence the two blanks
             // after 202.
             c.ships = {summary(201, 7, "F-CA", "Valiant"), summary(202, 25, "", "")};
         },
         100,
         "Human 100: Captain Alice (Aurelan) in hex (7,3), glicko 1500, prestige 200, lifetime "
         "800, missions 12, bids in on 2 ships(11,12,), email alice@example.org, IP 10.0.0.1, "
         "homeworld (5,6)\n"
         "   ship 201 F-CA Valiant, class heavy cruiser, bpv 125\n"
         "   ship 202  , class unknown, bpv 125\n"
         "Medals: 4, Flags: logged on,\n"
         "\n"},
        {"AI captain shows no address and homeworld (0,0)",
         [](tServCharacter& c) {
             c.isAiCaptain = true;
             c.human.homeworldColumn = 9;  // whatever it holds, an AI has no homeworld
             // Rank 8 has no name, and the blank after a rank goes with it: the line reads "AI
             // 100: Alice".
             c.rank = 8;
             c.race = 1;
             // The word for 1024 brings no comma of its own, so this line of flags ends without
             // one.
             c.flags = 4 | 8 | 1024;
             c.bids = {BidEntry{{}, -5}};
         },
         15000,
         "AI 100: Alice (Drevak) in hex (7,3), glicko 1500, prestige 200, lifetime -14100, "
         "missions 12, bids in on 1 ships(-5,), homeworld (0,0)\n"
         "Medals: 4, Flags: AI,Base AI,mission AI\n"
         "\n"},
        {"lifetime less the captain prestige wraps",
         [](tServCharacter& c) {
             // The subtraction has to wrap round: INT_MIN less 1 comes out as 2147483647. In plain
             // signed arithmetic that overflow would be undefined behaviour.
             c.lifetimePrestige = INT_MIN;
             c.flags = 1;
             c.rank = -1;
         },
         1,
         "Human 100: Alice (Aurelan) in hex (7,3), glicko 1500, prestige 200, lifetime "
         "2147483647, missions 12, bids in on 0 ships, email alice@example.org, IP 10.0.0.1, "
         "homeworld (5,6)\n"
         "Medals: 4, Flags: \n"
         "\n"},
    };
    for (const CharacterCase& c : cases) {
        tServCharacter character = humanCaptain();
        c.change(character);
        TextBuilder out;
        writeCharacterLines(character, c.captainPrestige, out);
        EXPECT_EQ(out.str(), c.expected) << c.what;
    }
}

// Bits 1, 2048 and the sign bit have no word and are passed over, so -1, with all bits set, still
// gives just the ten known words. Each word but the last brings its own comma.
TEST(CharacterLines, FlagWordsInBitOrder) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, ""},
        {1, ""},
        {6, "logged on,AI,"},
        {16 | 32 | 64, "not playing,playing as client,playing as host,"},
        {128 | 256 | 512, "has mandatory,has trigger mission,unresolved damage,"},
        {1024 | 2048 | INT_MIN, "mission AI"},
        {-1,
         "logged on,AI,Base AI,not playing,playing as client,playing as host,has mandatory,has "
         "trigger mission,unresolved damage,mission AI"},
    };
    for (const auto& [flags, words] : cases) EXPECT_EQ(flagWords(flags), words) << flags;
}

struct PlayerCase {
    const char* what;
    std::function<void(tServCharacter&)> change;
    std::string expected;
};

// Columns have a least width and no limit: the id takes 7 places, the name 19, the address 32, the
// IP 16, the prestige 6 and the missions 4. No blank is added between name, address and IP, so a
// name of 19 or more characters touches the address.
TEST(PlayerListEntry, PadsColumnsAndPrintsLongValuesWhole) {
    const std::vector<PlayerCase> cases = {
        {"ordinary", [](tServCharacter&) {},
         "    100 (Aur) Alice              alice@example.org               10.0.0.1        "
         "PP:    800, missions:   12\n"},
        {"long name runs into the address",
         [](tServCharacter& c) {
             c.characterName = "Zed the Unusually Long";  // 22 characters
             c.race = 9;
             c.header.objectId = 12345678;
         },
         "12345678 (Hol) Zed the Unusually Longalice@example.org               10.0.0.1        "
         "PP:    800, missions:   12\n"},
        {"name of exactly 19 characters",
         [](tServCharacter& c) { c.characterName = "Nineteen characters"; },
         "    100 (Aur) Nineteen charactersalice@example.org               10.0.0.1        PP:   "
         " 800, missions:   12\n"},
        {"long address and IP, wide figures",
         [](tServCharacter& c) {
             c.human.email = "a.very.long.address@mail.example.org";  // 36 characters
             c.human.ip = "2001:db8:0:0:0:0:0:1";                     // 20 characters
             // Less 100 this prints as -2000100, eight characters in a column of six, so figures
             // are not cut either.
             c.lifetimePrestige = -2000000;
             c.missions = 123456;
             c.race = 40;
         },
         "    100 (Unk) Alice              a.very.long.address@mail.example.org2001:db8:0:0:0:0:0:1"
         "PP: -2000100, missions: 123456\n"},
        {"empty strings",
         [](tServCharacter& c) {
             c.characterName.clear();
             c.human.email.clear();
             c.human.ip.clear();
         },
         // 19 + 32 + 16 blanks of the three empty columns
         "    100 (Aur) " + std::string(67, ' ') + "PP:    800, missions:   12\n"},
    };
    for (const PlayerCase& c : cases) {
        tServCharacter character = humanCaptain();
        c.change(character);
        RaceTotals totals;
        TextBuilder out;
        writePlayerListEntry(character, 100, out, totals);
        EXPECT_EQ(out.str(), c.expected) << c.what;
    }
}

TEST(PlayerListEntry, HumansAddToTheirRaceAndAiCaptainsAreLeftOut) {
    RaceTotals totals;
    TextBuilder out;
    tServCharacter first = humanCaptain();
    first.lifetimePrestige = 350;
    first.missions = 4;
    tServCharacter second = humanCaptain();
    second.lifetimePrestige = 150;
    second.missions = 0;
    tServCharacter ai = humanCaptain();
    // Same race and figures as a human: if this captain were counted, the sums below would be
    // 1100, 3 and 16.
    ai.isAiCaptain = true;
    writePlayerListEntry(first, 100, out, totals);
    writePlayerListEntry(second, 100, out, totals);
    // Measured before the AI captain's call, so an unchanged size afterwards shows that the call
    // wrote nothing.
    const std::size_t humanText = out.str().size();
    writePlayerListEntry(ai, 100, out, totals);

    EXPECT_EQ(out.str().size(), humanText);
    // The entries add 350 - 100 = 250 and 150 - 100 = 50. The second pilot counts although he flew
    // no missions.
    EXPECT_EQ(totals.prestige(0), 300);
    EXPECT_EQ(totals.pilots(0), 2);
    EXPECT_EQ(totals.missions(0), 4);
}

}  // namespace
