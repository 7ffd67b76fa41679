// What reading the campaign record tells the session.
#include <gtest/gtest.h>

#include <limits>

#include "core/campaign_object.h"
#include "sds_fixture.h"

namespace dbmaint {
namespace {

// One campaign turn and the era expected from it. The year is the turn divided by the turns per
// year, so turn 59 at 12 a year is year 4, still era 0, and turn 60 is year 5, era 1.
struct EraCase {
    std::string name;
    std::int32_t currentTurn, turnsPerYear;
    std::int32_t era;
};

class CurrentEra : public ::testing::TestWithParam<EraCase> {};

TEST_P(CurrentEra, ComparesWholeYearsWithTheEraStarts) {
    fixture::Campaign c;  // mid era at year 5, late at 12, fourth at 20
    c.currentTurn = GetParam().currentTurn;
    c.turnsPerYear = GetParam().turnsPerYear;
    const fixture::Bytes bytes = fixture::serialize(c);
    tCampaignObject record;
    SessionState session;
    // No case expects 99, so a read that left the era untouched would fail even where era 0 is
    // expected.
    session.currentEra = 99;
    ByteCursor in(bytes);
    read(in, record, session);
    EXPECT_EQ(session.currentEra, GetParam().era);
}

// The last case divides the smallest 32-bit turn by -1. The quotient, 2147483648, does not fit in
// 32 bits, yet the expected era is the fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentEra,
    ::testing::Values(EraCase{"early", 59, 12, 0}, EraCase{"exactly_mid", 60, 12, 1},
                      EraCase{"year_8", 100, 12, 1}, EraCase{"late", 144, 12, 2},
                      EraCase{"fourth", 240, 12, 3}, EraCase{"negative_turn", -100, 12, 0},
                      EraCase{"no_turns_per_year", 500, 0, 0},
                      EraCase{"smallest_turn_over_minus_one",
                              std::numeric_limits<std::int32_t>::min(), -1, 3}),
    [](const auto& info) { return info.param.name; });

TEST(CampaignKind, ACaptainNameMakesTheCampaignSinglePlayer) {
    // A single letter is enough to count as a captain; only the empty name means multiplayer.
    for (const std::string captain : {"", "B", "Bob the Brave"}) {
        fixture::Campaign c;
        c.spCaptain = captain;
        const fixture::Bytes bytes = fixture::serialize(c);
        tCampaignObject record;
        SessionState session;
        ByteCursor in(bytes);
        read(in, record, session);
        EXPECT_EQ(session.multiplayer, captain.empty());
        EXPECT_EQ(session.singlePlayerCaptain, captain);
    }
}

}  // namespace
}  // namespace dbmaint
