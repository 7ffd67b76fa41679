/*
 * Checks the per-race totals and the report text built from them, comparing strings exactly, so a
 * changed space or digit fails. Each test fills a RaceTotals through its add calls and passes it
 * to a section writer over a TextBuilder, or calls economicRank and generalNotation directly. The
 * two economy sections are linked: the maximum returned while writing the first is the divisor for
 * the ranks in the second. Race codes choose the row and the rank adjustment: 0 to 7 are empires,
 * 8 to 15 cartels and 23 the neutral owner.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "report/race_totals.h"
#include "report/totals_sections.h"
#include "text/general_notation.h"
#include "text/text_builder.h"

namespace {

using dbmaint::RaceTotals;

TEST(RaceTotals, AddsUnderKnownRacesOnlyAndWrapsAs32Bits) {
    RaceTotals totals;
    // INT_MAX + 1 has to come out as INT_MIN, so the addition must wrap by definition; plain
    // signed overflow would be undefined behaviour.
    totals.addEconomy(INT_MAX, 3);
    totals.addEconomy(1, 3);
    totals.addEconomy(50, 24);
    // Codes on either side of the range, 24 and -1, are dropped on adding and read back as 0, so
    // neither may be used as an index unchecked.
    totals.addEconomy(50, -1);
    // Each addPilot call counts one pilot and adds its first argument to the prestige: two calls
    // give 2 pilots and 300 - 100 = 200.
    totals.addPilot(300, 23);
    totals.addPilot(-100, 23);
    totals.addMissions(4, 23);
    EXPECT_EQ(totals.economy(3), INT_MIN);
    EXPECT_EQ(totals.economy(24), 0);
    EXPECT_EQ(totals.economy(-1), 0);
    EXPECT_EQ(totals.prestige(23), 200);
    EXPECT_EQ(totals.pilots(23), 2);
    EXPECT_EQ(totals.missions(23), 4);
}

TEST(GeneralNotation, PrintsSixSignificantDigits) {
    // Trailing zeros and a bare decimal point are dropped. The exponent form starts below 0.0001
    // and once the value needs more than six digits before the point, so 100000 stays plain while
    // 1234567 is rounded to 1.23457e+06.
    const std::vector<std::pair<double, std::string>> cases = {
        {2.5, "2.5"},       {5.0, "5"},         {10.0 / 3.0, "3.33333"},
        {0.0, "0"},         {-1.25, "-1.25"},   {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {100000.0, "100000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(dbmaint::generalNotation(value), text);
}

std::string raceTotalsSection(const RaceTotals& totals) {
    dbmaint::TextBuilder out;
    dbmaint::writeRaceTotalsSection(totals, out);
    return out.str();
}

TEST(RaceTotalsSection, ListsEmpiresThenCartelsThatFlewMissions) {
    RaceTotals totals;
    totals.addPilot(300, 9);
    totals.addMissions(2, 9);
    totals.addPilot(350, 1);  // pilots but no missions: left out
    totals.addMissions(0, 1);
    totals.addPilot(-7000, 0);
    totals.addMissions(123456, 0);
    totals.addPilot(10, 16);  // a non-player power never has a row
    totals.addMissions(10, 16);
    // Hollen cartel was added first, yet Aurelan leads: rows follow the race order, not the order
    // of adding. The missions column is six wide with no separator of its own, so 123456 fills it
    // and touches the prestige, giving -7000123456.
    EXPECT_EQ(raceTotalsSection(totals),
              "Race, Pilots, Total Prestige, and Total Missions Flown\n"
              "======================================================\n"
              "     Aurelan:  1       -7000123456\n"
              "Hollen cartel:  1         300     2\n");
}

TEST(RaceTotalsSection, WithoutMissionsHasOnlyItsHeading) {
    EXPECT_EQ(raceTotalsSection(RaceTotals{}),
              "Race, Pilots, Total Prestige, and Total Missions Flown\n"
              "======================================================\n");
}

struct EconomyRun {
    std::string economies;
    std::string ranks;
    std::int32_t maximum = 0;
};

// Pairs are race first, economy second, the reverse of addEconomy's arguments. A race listed twice
// would have its economies added together.
EconomyRun economySections(const std::vector<std::pair<std::int32_t, std::int32_t>>& perRace) {
    RaceTotals totals;
    for (const auto& [race, economy] : perRace) totals.addEconomy(economy, race);
    dbmaint::TextBuilder economies;
    dbmaint::TextBuilder ranks;
    EconomyRun run;
    run.maximum = dbmaint::writeEmpireEconomies(totals, economies);
    // Needs the maximum from the call above, so the economies must be written first.
    dbmaint::writeEconomicRanks(totals, run.maximum, ranks);
    run.economies = economies.str();
    run.ranks = ranks.str();
    return run;
}

TEST(EconomySections, PrintTotalsMaximumAverageAndRanks) {
    // Code 16 with 999 must leave no trace: the maximum stays 120, and the average is (120 + 60 -
    // 30 + 60) / 17 = 12.35, printed as 12. The divisor is all seventeen listed owners, including
    // those at zero.
    const EconomyRun run = economySections({{0, 120}, {1, 60}, {23, -30}, {9, 60}, {16, 999}});
    EXPECT_EQ(run.maximum, 120);
    EXPECT_EQ(run.economies,
              "\nEmpire Economies\n"
              "================\n"
              "             Aurelan:      120\n"
              "              Drevak:       60\n"
              "             Sethari:        0\n"
              "              Mauren:        0\n"
              "            Pelluvan:        0\n"
              "                Vask:        0\n"
              "                 OKR:        0\n"
              "             Brennic:        0\n"
              "             Neutral:      -30\n"
              "      Zephrin cartel:        0\n"
              "       Hollen cartel:       60\n"
              "       Vantor cartel:        0\n"
              "    QuillMark cartel:        0\n"
              "   MurkHounds cartel:        0\n"
              "      Lattice cartel:        0\n"
              "    Stormwell cartel:        0\n"
              "      Rhodane cartel:        0\n"
              "\n"
              "Max econ (for rank comparison): 120\n"
              "Ave econ (for shipyard costs):  12\n");
    // A rank is economy x 5 / maximum plus the race's adjustment: Drevak gets 60 x 5 / 120 + 1 =
    // 3.5, Hollen cartel 2.5 - 1 = 1.5. Neutral comes last here, though it stands between the
    // empires and the cartels in the economies.
    EXPECT_EQ(run.ranks,
              "\nEconomic Ranks (0-5)\n"
              "====================\n"
              "Aurelan: 5\n"
              "Drevak: 3.5\n"
              "Sethari: 0\n"
              "Mauren: 0\n"
              "Pelluvan: 0\n"
              "Vask: 0\n"
              "OKR: 0\n"
              "Brennic: 1\n"
              "Zephrin cartel: 0\n"
              "Hollen cartel: 1.5\n"
              "Vantor cartel: 0\n"
              "QuillMark cartel: 0\n"
              "MurkHounds cartel: 0\n"
              "Lattice cartel: 0\n"
              "Stormwell cartel: 0\n"
              "Rhodane cartel: 0\n"
              "Neutral: -1.25\n");
}

TEST(EconomySections, AverageTruncatesTowardZero) {
    EXPECT_NE(
        economySections({{0, 120}, {1, 60}}).economies.find("Ave econ (for shipyard costs):  10\n"),
        std::string::npos);
    // -50 / 17 is -2.94; rounding down would give -3 instead of -2.
    EXPECT_NE(economySections({{0, -50}}).economies.find("Ave econ (for shipyard costs):  -2\n"),
              std::string::npos);
    // Seventeen totals near the 32-bit limit do not overflow the sum.
    std::vector<std::pair<std::int32_t, std::int32_t>> big;
    // These are the seventeen owners that share the average. With each at INT_MAX the mean is
    // INT_MAX again, which only a sum wider than 32 bits can yield.
    for (std::int32_t race : {0, 1, 2, 3, 4, 5, 6, 7, 23, 8, 9, 10, 11, 12, 13, 14, 15}) {
        big.push_back({race, INT_MAX});
    }
    EXPECT_NE(economySections(big).economies.find("Ave econ (for shipyard costs):  2147483647\n"),
              std::string::npos);
}

struct RankCase {
    std::int32_t race;
    std::int32_t economy;
    std::int32_t maximum;
    std::string expected;
};

TEST(EconomicRank, AdjustsClampsAndPrintsEachRace) {
    // In the wrapping case, 500000000 x 5 = 2500000000 becomes -1794967296, and dividing by
    // 500000000 gives -3.58993. Race 23 shows that figure unclamped, while race 0 turns the same
    // one into 0.
    const std::vector<RankCase> cases = {
        {0, 40, 120, "1.66667"},  // empires 0, 3 and 4 as they are
        {3, 120, 120, "5"},
        {7, 120, 120, "5"},  // +1 then clamped to 5
        {1, 0, 120, "1"},
        {2, 12, 120, "0"},  // 0.5 - 1 clamped to 0
        {5, 48, 120, "1"},
        {6, 120, 120, "4"},
        {8, 120, 120, "4"},  // cartels -1
        {15, 36, 120, "0.5"},
        {0, -30, 120, "0"},       // negative clamped
        {23, -30, 120, "-1.25"},  // the neutral owner is never clamped
        {23, 120, 100, "6"},
        {16, 60, 120, "2.5"},  // other codes: no adjustment, clamped
        // economy x 5 wraps as a 32-bit number before the division
        {23, 500000000, 500000000, "-3.58993"},
        {0, 500000000, 500000000, "0"},
        // without any economy every figure is 0, the neutral one included
        {0, 0, 0, "0"},
        {7, 0, 0, "0"},
        {23, -30, 0, "0"},
        {23, -500000000, 0, "0"},
    };
    for (const RankCase& c : cases) {
        // Comparing the printed text rather than the double leaves out rounding differences beyond
        // six significant digits.
        EXPECT_EQ(dbmaint::generalNotation(dbmaint::economicRank(c.race, c.economy, c.maximum)),
                  c.expected)
            << "race " << c.race << " economy " << c.economy << " max " << c.maximum;
    }
}

TEST(EconomySections, MaximumStartsAtZero) {
    // With negative totals only, the maximum stays 0 instead of becoming -10. The ranks then skip
    // both the division and the adjustments, so Brennic loses its usual +1 and Neutral its
    // negative figure.
    const EconomyRun run = economySections({{0, -10}, {23, -20}});
    EXPECT_EQ(run.maximum, 0);
    EXPECT_NE(run.economies.find("Max econ (for rank comparison): 0\n"), std::string::npos);
    EXPECT_NE(run.ranks.find("Brennic: 0\n"), std::string::npos);
    EXPECT_NE(run.ranks.find("Neutral: 0\n"), std::string::npos);
}

}  // namespace
