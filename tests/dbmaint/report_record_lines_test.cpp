/*
 * Pins the exact text that the report writers produce for the header, campaign, map, hex,
 * political, auction, news and prepared-mission objects. A test fills an object in memory, runs
 * its writer through printed() and compares the string with a literal, so a changed space, comma
 * or line end fails. Where only part of a long block matters, the text is cut into lines and a run
 * of neighbouring lines is looked up. The hex writer also adds to a RaceTotals object, which one
 * test carries across several calls to check the sums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "report/record_lines.h"

namespace {

using namespace dbmaint;

template <typename Write>
std::string printed(Write write) {
    TextBuilder out;
    write(out);
    return out.str();
}

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    // getline drops the line end and adds no entry after the last one, so a text ending in a blank
    // line keeps that blank as its last entry. A missing final line end does not show here; only
    // comparisons of the whole text catch it.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HeaderLines, PrintVersionBytesAsCharactersAndTheCounts) {
    tPrelimData header;
    header.saveVersion = {'S', 'D', '3', '7'};
    header.objectCount = 17;
    header.lastObjectId = -2;
    EXPECT_EQ(printed([&](TextBuilder& o) { writeHeaderLines(header, o); }),
              "save version:SD37\nObject count: 17, last object id -2\n");
}

// Base object for the campaign tests. The era starts are year offsets from baseYear: 2260 plus 0,
// 5 and 12 gives 2260, 2265 and 2272. Turn 25 at 12 turns a year is 2 years and 1 turn, hence the
// date 2262.1. A value changed here also changes the whole-block literal and the lines quoted by
// the variants.
tCampaignObject exampleCampaign() {
    tCampaignObject c;
    c.campaignName = "Rim Wars";
    c.description = "Eight empires fight over the rim.";
    c.earlyEraMap = "early.mvm";
    c.midEraMap = "mid.mvm";
    c.lateEraMap = "late.mvm";
    c.missions = {"Met_10Patrol.scr", "Met_20Convoy.scr"};
    c.playableRaces = {0, 1, 8, 99};
    c.startEra = 0;
    c.difficulty = 1;
    c.specialCampaignPrestige = 5000;
    c.specialCampaignFirstMission = "Spc_01Start.scr";
    c.currentTurn = 25;
    c.currentYear = 2262;
    c.turnsPerYear = 12;
    c.baseYear = 2260;
    c.earlyEraStart = 0;
    c.midEraStart = 5;
    c.lateEraStart = 12;
    c.accountsCreated = 3;
    c.maximumAccounts = 100;
    c.currentlyOnline = 1;
    c.maximumOnline = 50;
    c.serverVersion = "1.0.0.1";
    c.clientVersion = "1.0.0.2";
    return c;
}

std::string campaignText(const tCampaignObject& c) {
    return printed([&](TextBuilder& o) { writeCampaignInformation(c, o); });
}

// Fixes the order of the sections and the closing line ends. The title underline is as long as the
// name (8 characters), while the mission underline has 18 characters under a 16-character heading.
// With the captain fields left at their defaults, no single-player line appears.
TEST(CampaignInformation, PrintsTheWholeBlock) {
    EXPECT_EQ(campaignText(exampleCampaign()),
              "\n"
              "Rim Wars\n"
              "========\n"
              "Eight empires fight over the rim.\n"
              "\n"
              "Difficulty level: medium\n"
              "Starts in early era, year 2260 with map: early.mvm\n"
              "Mid era starts in year 2265, late era starts in year 2272\n"
              "Current date is 2262.1\n"
              "\n"
              "Mission list (2)\n"
              "==================\n"
              "Met_10Patrol.scr\n"
              "Met_20Convoy.scr\n"
              "Special campaign missions begin with Spc_01Start.scr starting at prestige 5000\n"
              "\n"
              "Playable races:Aurelan,Drevak,Zephrin cartel,Unknown,\n"
              "\n"
              "Accounts created: 3, of maximum 100\n"
              "Currently online: 1, of maximum 50\n"
              "\n"
              "Running server version 1.0.0.1\n"
              "\n"
              "Expecting client version 1.0.0.2\n"
              "\n"
              "   Current year: 2262\n"
              "\n");
}

struct CampaignVariant {
    const char* what;
    std::function<void(tCampaignObject&)> change;
    // Must not be empty: std::search finds an empty run at the very start, so such a case would
    // pass whatever was printed.
    std::vector<std::string> expectedLines;  // consecutive lines of the block
};

TEST(CampaignInformation, VariantsPrintTheirOwnLines) {
    // A run proves absence as well as presence: the difficulty line directly followed by the late
    // era line shows that no early or middle era line came between. The empty name falls back to a
    // 20-character title with a 20-character underline.
    const std::vector<CampaignVariant> variants = {
        {"empty name",
         [](tCampaignObject& c) { c.campaignName.clear(); },
         {"", "Campaign Information", "====================", "Eight empires fight over the rim."}},
        {"five-byte name",
         [](tCampaignObject& c) { c.campaignName = "Abcde"; },
         {"Abcde", "=====", "Eight empires fight over the rim."}},
        {"no description",
         [](tCampaignObject& c) { c.description.clear(); },
         {"========", "No description given", "", "Difficulty level: medium"}},
        {"easy", [](tCampaignObject& c) { c.difficulty = 0; }, {"Difficulty level: easy"}},
        {"hard", [](tCampaignObject& c) { c.difficulty = 2; }, {"Difficulty level: hard"}},
        {"unknown difficulty",
         [](tCampaignObject& c) { c.difficulty = -3; },
         {"Difficulty level: unknown (-3)"}},
        {"early era without a map",
         [](tCampaignObject& c) { c.earlyEraMap.clear(); },
         {"Starts in early era, year 2260 with map: unspecified"}},
        {"middle era",
         [](tCampaignObject& c) { c.startEra = 1; },
         {"Difficulty level: medium", "Start in middle era, year 2265 with map: mid.mvm",
          "Late era starts in year 2272", "Current date is 2262.1"}},
        {"middle era without a map",
         [](tCampaignObject& c) {
             c.startEra = 1;
             c.midEraMap.clear();
         },
         {"Start in middle era, year 2265 with map: unspecified"}},
        {"late era",
         [](tCampaignObject& c) { c.startEra = 2; },
         {"Difficulty level: medium", "Start in late era, year 2272 with map: late.mvm",
          "Current date is 2262.1"}},
        {"start era 3",
         [](tCampaignObject& c) { c.startEra = 3; },
         {"Difficulty level: medium", "Unspecified start era: 3", "Current date is 2262.1"}},
        {"no missions",
         [](tCampaignObject& c) {
             // The list and the special campaign's first mission are reported on separate lines,
             // so both are emptied to get both fallback texts.
             c.missions.clear();
             c.specialCampaignFirstMission.clear();
         },
         {"Mission list (0)", "==================", "No special campaign missions", "",
          "Playable races:Aurelan,Drevak,Zephrin cartel,Unknown,"}},
        {"no playable races",
         [](tCampaignObject& c) { c.playableRaces.clear(); },
         {"Playable races:", "", "Accounts created: 3, of maximum 100"}},
        {"single-player captain",
         [](tCampaignObject& c) {
             // The captain line stands between the client version and the current year, with a
             // blank line before it and none after it.
             c.singlePlayerCaptainName = "Bob";
             c.singlePlayerCaptainRace = 9;
             c.singlePlayerCaptainPrestige = 1200;
         },
         {"Expecting client version 1.0.0.2", "",
          "Single player campaign: captain Bob, Hollen cartel, prestige 1200",
          "   Current year: 2262", ""}},
    };
    for (const CampaignVariant& v : variants) {
        tCampaignObject c = exampleCampaign();
        v.change(c);
        const std::vector<std::string> lines = linesOf(campaignText(c));
        // The lines must be adjacent and in order; the same lines scattered over the block do not
        // match and give lines.end().
        const auto first =
            std::search(lines.begin(), lines.end(), v.expectedLines.begin(), v.expectedLines.end());
        EXPECT_NE(first, lines.end()) << v.what << ":\n" << campaignText(c);
    }
}

// The date is baseYear + currentTurn / turnsPerYear, a dot, then the rest of that division.
struct DateCase {
    std::int32_t baseYear, currentTurn, turnsPerYear;
    std::string expected;
};

TEST(CampaignDate, DividesTurnsTowardZeroAndNeverByZero) {
    // Division truncates toward zero and the rest keeps the dividend's sign: 25 / -12 is -2 rest
    // 1, so 2260 becomes 2258.1. With 0 turns a year the whole turn becomes the rest. INT_MIN / -1
    // is undefined in 32-bit arithmetic, so it needs a wider type or a branch of its own; its
    // result 2147483648 then wraps to -2147483648, as INT_MAX + 1 does.
    const std::vector<DateCase> cases = {
        {2260, 25, 12, "2262.1"},
        {2260, 100, 12, "2268.4"},
        {2260, 12, 12, "2261.0"},
        {2260, -25, 12, "2258.-1"},  // the rest takes the turn's sign
        {2260, 7, 0, "2260.7"},      // a year that never ends
        {2260, 25, -12, "2258.1"},
        {0, INT_MIN, -1, "-2147483648.0"},  // the year wraps as a 32-bit number
        {INT_MAX, 12, 12, "-2147483648.0"},
    };
    for (const DateCase& c : cases) {
        tCampaignObject campaign;
        campaign.baseYear = c.baseYear;
        campaign.currentTurn = c.currentTurn;
        campaign.turnsPerYear = c.turnsPerYear;
        EXPECT_EQ(campaignDate(campaign), c.expected)
            << c.baseYear << " " << c.currentTurn << " " << c.turnsPerYear;
    }
}

TEST(MapLines, PrintSizeAndUnknownWord) {
    tMapObject map;
    map.columns = 3;
    map.rows = 2;
    map.unknown1 = -42;
    EXPECT_EQ(printed([&](TextBuilder& o) { writeMapLines(map, o); }),
              "\nMap size 6 hexes: 3 columns by 2 rows\n"
              "Map variable(s) of unknown purpose (unknown1): -42\n\n");
}

struct HexCase {
    std::int32_t race, cartel, base, planet, terrain, currentEcon;
    std::string expected;
};

TEST(HexLines, PrintOwnersDefenceEconAndContents) {
    // The third case feeds codes without a name, and each field has its own fallback: Unknown, no
    // base, no planet, unknown terrain. The spacing is part of the expectation: "asteroid base,"
    // has no space after its comma.
    const std::vector<HexCase> cases = {
        {1, 9, 1, 2, 64, 7,
         "Drevak hex (4,5) DV 15/20,  cartel: Hollen cartel, DV 5/10\n"
         "   Econ 7/30, contents: starbase, homeworld, asteroid, \n"},
        {23, 8, 0, 512, 33554432, -3,
         "Neutral hex (4,5) DV 15/20,  cartel: Zephrin cartel, DV 5/10\n"
         "   Econ -3/30, contents: no base, asteroid base,shipping lane, \n"},
        {30, -1, 3, 3, 0, 0,
         "Unknown hex (4,5) DV 15/20,  cartel: Unknown, DV 5/10\n"
         "   Econ 0/30, contents: no base, no planet, unknown terrain, \n"},
    };
    for (const HexCase& c : cases) {
        tMetaMapHex hex;
        hex.column = 4;
        hex.row = 5;
        // Only index 2 (race) and index 4 (cartel) reach the text. The other slots hold distinct
        // numbers, so a writer that reads a wrong index prints a wrong DV and fails.
        hex.owners = {101, 102, c.race, 104, c.cartel};
        hex.maximumDv = {201, 202, 20, 204, 10};
        hex.currentDv = {301, 302, 15, 304, 5};
        hex.base = c.base;
        hex.planet = c.planet;
        hex.terrain = c.terrain;
        hex.maximumEcon = 30;
        hex.currentEcon = c.currentEcon;
        RaceTotals totals;
        EXPECT_EQ(printed([&](TextBuilder& o) { writeHexLines(hex, o, totals); }), c.expected);
    }
}

TEST(HexLines, AddTheEconToTheOwnerAndTheCartel) {
    tMetaMapHex hex;
    // Race 1 and cartel 9 both receive the full econ of 7 on each call, so two calls give 14 each.
    // The zeros in the other slots would show up in economy(0) if they were counted.
    hex.owners = {0, 0, 1, 0, 9};
    hex.currentEcon = 7;
    RaceTotals totals;
    TextBuilder sink;
    writeHexLines(hex, sink, totals);
    writeHexLines(hex, sink, totals);
    EXPECT_EQ(totals.economy(1), 14);
    EXPECT_EQ(totals.economy(9), 14);
    EXPECT_EQ(totals.economy(0), 0);

    hex.owners = {0, 0, 23, 0, 23};  // the same code twice counts twice
    writeHexLines(hex, sink, totals);
    EXPECT_EQ(totals.economy(23), 14);
}

// The 18 lines of one side's tensions.
std::vector<std::string> tensionRow(const std::string& report, const std::string& side) {
    // The result has 19 entries: the 18 tensions and the blank line that closes the block, which
    // is why callers expect a size of 19 and an empty entry 18. A missing heading or a block cut
    // short gives an empty vector.
    const std::vector<std::string> lines = linesOf(report);
    const auto heading = std::find(lines.begin(), lines.end(), side + " tensions");
    if (heading == lines.end() || lines.end() - heading < 20) return {};
    return std::vector<std::string>(heading + 1, heading + 20);
}

// The matrix is stored row by row: side r against side c is entry r * sides + c and holds that
// same number, so a printed tension tells which entry was read.
tPoliticalObject matrixOfSides(std::int32_t sides) {
    tPoliticalObject p;
    p.sideCount = sides;
    // Each entry's tension is its own position in the stored matrix.
    for (std::int32_t k = 0; k < sides * sides; ++k) p.tensions.push_back({k, 0});
    p.ratios.allyRatio = 30;
    p.ratios.neutralRatio = 60;
    return p;
}

std::string matrixText(const tPoliticalObject& p) {
    return printed([&](TextBuilder& o) { writePoliticalMatrix(p, o); });
}

TEST(PoliticalMatrix, SmallMatrixShowsDashesBeyondItsSides) {
    const std::string text = matrixText(matrixOfSides(2));
    const std::string opening =
        "\nPolitical tension matrix:\n=========================\nAurelan tensions\n"
        "   0 vs Aurelan\n"
        "   1 vs Drevak\n"
        "   - vs Sethari\n";
    EXPECT_EQ(text.substr(0, opening.size()), opening);
    const std::vector<std::string> drevak = tensionRow(text, "Drevak");
    ASSERT_EQ(drevak.size(), 19u);
    EXPECT_EQ(drevak[0], "   2 vs Aurelan");
    EXPECT_EQ(drevak[1], "   3 vs Drevak");
    EXPECT_EQ(drevak[2], "   - vs Sethari");
    EXPECT_EQ(drevak[17], "   - vs Monster");
    EXPECT_EQ(drevak[18], "");
    const std::vector<std::string> monster = tensionRow(text, "Monster");
    ASSERT_EQ(monster.size(), 19u);
    EXPECT_EQ(monster[0], "   - vs Aurelan");
    // The matrix opens with 3 lines (blank, title, underline), each of the 18 sides takes 20
    // (heading, 18 tensions, blank) and 6 close the report, the first of them blank: 369 in all.
    EXPECT_EQ(linesOf(text).size(), 3u + 18 * 20 + 6);
}

// Rows start at multiples of the 20 stored sides, not of the 18 printed ones: Drevak runs from 20
// to 37 and Monster ends at 17 * 20 + 17 = 357. A stride of 18 would end at 323.
TEST(PoliticalMatrix, LargeMatrixTakesRowsWithItsOwnSideCount) {
    const std::string text = matrixText(matrixOfSides(20));
    const std::vector<std::string> drevak = tensionRow(text, "Drevak");
    ASSERT_EQ(drevak.size(), 19u);
    EXPECT_EQ(drevak[0], "  20 vs Aurelan");
    EXPECT_EQ(drevak[17], "  37 vs Monster");
    const std::vector<std::string> monster = tensionRow(text, "Monster");
    ASSERT_EQ(monster.size(), 19u);
    EXPECT_EQ(monster[17], " 357 vs Monster");
    EXPECT_EQ(text.find("Crystane tensions"), std::string::npos);
    EXPECT_EQ(text.find("vs Crystane"), std::string::npos);
}

TEST(PoliticalMatrix, EmptyMatrixAndWideTensions) {
    tPoliticalObject p = matrixOfSides(0);
    EXPECT_EQ(tensionRow(matrixText(p), "Aurelan")[0], "   - vs Aurelan");
    p = matrixOfSides(1);
    // The width of 4 is a minimum: a five-digit tension is printed in full and shifts its line by
    // one.
    p.tensions[0].tension = 65535;
    EXPECT_EQ(tensionRow(matrixText(p), "Aurelan")[0], "65535 vs Aurelan");
}

TEST(PoliticalMatrix, EndsWithTheRatiosAsUnsignedBytes) {
    tPoliticalObject p = matrixOfSides(0);
    p.ratios.allyRatio = 30;
    // Prints as it is, although the label says 0-100; read as a signed byte it would be -56.
    p.ratios.neutralRatio = 200;
    const std::string text = matrixText(p);
    const std::string ending =
        "Monster tensions\n"
        "   - vs Aurelan\n"
        "   - vs Drevak\n"
        "   - vs Sethari\n"
        "   - vs Mauren\n"
        "   - vs Pelluvan\n"
        "   - vs Vask\n"
        "   - vs OKR\n"
        "   - vs Brennic\n"
        "   - vs Zephrin cartel\n"
        "   - vs Hollen cartel\n"
        "   - vs Vantor cartel\n"
        "   - vs QuillMark cartel\n"
        "   - vs MurkHounds cartel\n"
        "   - vs Lattice cartel\n"
        "   - vs Stormwell cartel\n"
        "   - vs Rhodane cartel\n"
        "   - vs Zephrin (npc)\n"
        "   - vs Monster\n"
        "\n"
        "\n"
        "Tension levels for allies/neutrals/enemies\n"
        "==========================================\n"
        "Ally ratio (0-100): 30\n"
        "Neutral ratio (0-100): 200\n"
        "Roughly, tension 0-300 is ally, 2000-1000 is enemy\n";
    // The sizes are unsigned: for a shorter text the subtraction below would wrap and substr would
    // throw, so the test stops here first.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST(SmallObjectLines, AuctionNewsAndPreparedMissions) {
    tAuctionItem auction;
    auction.bidder = 100;
    auction.turn = 20;
    auction.closingTurn = 30;
    auction.amount = -400;
    auction.shipId = 205;
    auction.shipText = "F-CA";
    auction.bpv = 125;
    EXPECT_EQ(printed([&](TextBuilder& o) { writeAuctionLines(auction, o); }),
              "Shipyard bid by 100: turn 20, closing 30 amount -400 on ship 205 F-CA bpv 125\n\n");
    // An empty ship text still leaves the spaces on both sides of it, hence two in a row.
    auction.shipText.clear();
    EXPECT_EQ(printed([&](TextBuilder& o) { writeAuctionLines(auction, o); }),
              "Shipyard bid by 100: turn 20, closing 30 amount -400 on ship 205  bpv 125\n\n");

    tNewsStory news;
    // The explicit length keeps the zero byte and what follows it; the bare literal would end at
    // "Zero". The expected 23 bytes are 12 of label, 9 of story and 2 line ends.
    news.story = std::string("Zero\0byte", 9);
    EXPECT_EQ(printed([&](TextBuilder& o) { writeNewsLines(news, o); }),
              std::string("News story: Zero\0byte\n\n", 23));

    tPreparedMissions missions;
    // Filled to show that the tail adds nothing to the text, which stays a title line and a blank
    // line.
    missions.tail = {1, 2, 3};
    EXPECT_EQ(printed([&](TextBuilder& o) { writePreparedMissionsLines(missions, o); }),
              "Prepared Missions List \n\n");
}

}  // namespace
