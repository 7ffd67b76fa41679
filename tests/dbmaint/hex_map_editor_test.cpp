/*
 * Feeds typed answers to the hex map editor through string streams and checks the text it prints
 * and the hexes it leaves. Most tests build a small grid, pass it with a script through run() and
 * compare the returned MapRun with a transcript or with hexes worked out beforehand. The
 * parametrised suites share one pattern: one function prepares the grid, a second turns a copy of
 * it into the expected result, and the editor's hexes are compared with that copy. A script has to
 * lead the editor to its end, because running out of input throws InputEnded. A separate test
 * covers the conversions between letters, numbers and stored codes on which the expected values
 * rest.
 */
#include "edit/hex_map_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/map_object.h"
#include "core/meta_map_hex.h"
#include "edit/hex_codes.h"

namespace {

using dbmaint::kCartelSlot;
using dbmaint::kRaceSlot;
using dbmaint::tMapObject;
using dbmaint::tMetaMapHex;

// The two ends of the 32-bit range, used where a sum has to wrap round and where typed numbers are
// as extreme as they can be.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Sets the dimensions and nothing else. The hexes are handed over separately, so a test can let
// the two disagree.
tMapObject mapOf(std::int32_t columns, std::int32_t rows) {
    tMapObject map;
    map.columns = columns;
    map.rows = rows;
    return map;
}

// A grid whose hexes tell themselves apart: owning race 0, cartel 8, no
// base or planet, empty space, and values that differ from hex to hex.
std::vector<tMetaMapHex> gridOf(std::int32_t columns, std::int32_t rows) {
    // The order is row by row, so hex (c, r) is at index r * columns + c. The tests rely on this
    // when they address a hex by its index.
    std::vector<tMetaMapHex> hexes;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            tMetaMapHex h;
            h.column = c;
            h.row = r;
            // Of the five slots the editor works on index 2 (race) and index 4 (cartel). The
            // others hold values above 100, here and in the two DV arrays, so that a write to the
            // wrong slot stands out.
            h.owners = {101, 102, 0, 104, 8};
            h.terrain = 1;
            // The maximum depends on the column and the current value on the row. A substitution
            // that looks for 11 therefore finds column 1 alone.
            h.maximumEcon = 10 + c;
            h.currentEcon = 5 + r;
            h.maximumDv = {201, 202, 20, 204, 10};
            h.currentDv = {301, 302, 15, 304, 5};
            hexes.push_back(h);
        }
    }
    return hexes;
}

// What is left after a session: the text printed, prompts included but typed answers not, and the
// hexes as edited.
struct MapRun {
    std::string transcript;
    std::vector<tMetaMapHex> hexes;
};

// The hexes come in by value, so the caller's vector stays as it was and can serve for comparison.
// The editor changes this copy in place, and it is moved into the result afterwards.
MapRun run(const tMapObject& map, std::vector<tMetaMapHex> hexes, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    dbmaint::Console console(in, out);
    dbmaint::editHexMap(map, hexes, console);
    return {out.str(), std::move(hexes)};
}

// For tests that need no special hexes: the map and the grid get the same dimensions and so fit
// together.
MapRun runOnGrid(std::int32_t columns, std::int32_t rows, const std::string& input) {
    return run(mapOf(columns, rows), gridOf(columns, rows), input);
}

// The columns and rows of every hex that differs from the untouched grid.
std::set<std::pair<std::int32_t, std::int32_t>> changedHexes(const MapRun& r, std::int32_t columns,
                                                             std::int32_t rows) {
    // The untouched grid is built again instead of being kept from the run, so the dimensions must
    // be those of the run. Values that a test set itself before the run count as differences too.
    const auto before = gridOf(columns, rows);
    std::set<std::pair<std::int32_t, std::int32_t>> changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const tMetaMapHex& a = before[i];
        const tMetaMapHex& b = r.hexes[i];
        if (a.owners != b.owners || a.terrain != b.terrain || a.planet != b.planet ||
            a.base != b.base || a.maximumEcon != b.maximumEcon || a.currentEcon != b.currentEcon ||
            a.maximumDv != b.maximumDv || a.currentDv != b.currentDv) {
            changed.insert({a.column, a.row});
        }
    }
    return changed;
}

const std::string kHeading = "\nEDITING THE HEX MAP\n";
const std::string kMapMenu =
    "Enter A to modify ALL hexes simultaneously\n"
    "   or R to modify a rectangular block of hexes\n"
    "   or S to globally substitute one feature type (base, terrain, etc) for another\n"
    "   or I to modify hexes individually\n"
    "   or Q to quit\n";

// --- codes ---------------------------------------------------------------

TEST(HexCodes, LettersNumbersAndArithmetic) {
    // Race and cartel letters have separate tables: F is a race, and as a cartel letter it gives
    // no code. Letters without a code give nullopt, not a number.
    EXPECT_EQ(dbmaint::raceCodeOfLetter('Z'), 7);
    EXPECT_EQ(dbmaint::raceCodeOfLetter('N'), 23);
    EXPECT_EQ(dbmaint::raceCodeOfLetter('f'), std::nullopt);  // upper case only
    EXPECT_EQ(dbmaint::cartelCodeOfLetter('C'), 15);
    EXPECT_EQ(dbmaint::cartelCodeOfLetter('F'), std::nullopt);

    // Base numbers count against the bits: number n from 1 to 5 is 1 << (5 - n), so 1 gives 16 and
    // 5 gives 1. Numbers outside that range mean no base, code 0.
    const std::vector<std::pair<std::int32_t, std::int32_t>> bases{
        {1, 16}, {2, 8}, {3, 4}, {4, 2}, {5, 1}, {0, 0}, {6, 0}, {-1, 0}};
    for (const auto& [number, code] : bases) EXPECT_EQ(dbmaint::baseCodeOfNumber(number), code);

    // Planet number n from 0 to 8 is the bit 1 << n. The inputs 31 and kMin would be bad shift
    // counts, so the range has to be checked before the shift.
    const std::vector<std::pair<std::int32_t, std::int32_t>> planets{
        {0, 1}, {2, 4}, {3, 8}, {8, 256}, {9, 0}, {-1, 0}, {31, 0}, {kMin, 0}};
    for (const auto& [number, code] : planets) EXPECT_EQ(dbmaint::planetCodeOfNumber(number), code);
    EXPECT_EQ(dbmaint::planetNumberOfCode(1), 0);
    EXPECT_EQ(dbmaint::planetNumberOfCode(256), 8);
    // 512 is the bit for number 9, one beyond the last planet, and 3 has two bits set. Neither
    // stands for one planet number.
    EXPECT_EQ(dbmaint::planetNumberOfCode(512), std::nullopt);
    EXPECT_EQ(dbmaint::planetNumberOfCode(3), std::nullopt);

    // Terrain numbers run from 0 to 26, with 1 << 26 = 67108864 as the last code. Unlike planets,
    // a number out of range gives nullopt, since 0 would not mean "no terrain".
    EXPECT_EQ(dbmaint::terrainCodeOfNumber(0), 1);
    EXPECT_EQ(dbmaint::terrainCodeOfNumber(26), 67108864);
    EXPECT_EQ(dbmaint::terrainCodeOfNumber(27), std::nullopt);
    EXPECT_EQ(dbmaint::terrainCodeOfNumber(-1), std::nullopt);
    EXPECT_EQ(dbmaint::terrainNumberOfCode(1 << 13), 13);
    // In this direction there is no nullopt: two bits at once, or a bit above 26, count as number
    // 0, empty space.
    EXPECT_EQ(dbmaint::terrainNumberOfCode(3), 0);
    EXPECT_EQ(dbmaint::terrainNumberOfCode(1 << 27), 0);

    // Halving rounds towards minus infinity: -7 gives -4, where a plain C++ division by 2 would
    // give -3. The two extremes check that nothing overflows on the way.
    const std::vector<std::pair<std::int32_t, std::int32_t>> halves{
        {7, 3}, {-7, -4}, {6, 3}, {-1, -1}, {0, 0}, {kMin, kMin / 2}, {kMax, kMax / 2}};
    for (const auto& [value, half] : halves) EXPECT_EQ(dbmaint::halvedDv(value), half) << value;

    // Signed overflow is undefined in C++, so the wrap from one end of the range to the other has
    // to come from this function and not from a plain "+".
    EXPECT_EQ(dbmaint::wrappingAdd(kMax, 1), kMin);
    EXPECT_EQ(dbmaint::wrappingAdd(kMin, -1), kMax);
    EXPECT_EQ(dbmaint::wrappingAdd(5, -7), -2);
}

// --- entry -----------------------------------------------------------------

TEST(HexMapEditor, MenuIgnoresUnknownLettersAndQuitsWithEitherCase) {
    // Answers may share a line, separated by a space. The unknown x brings the menu back without a
    // message, which makes two menus before q ends the session.
    const auto r = runOnGrid(2, 2, "x q\n");
    EXPECT_EQ(r.transcript, kHeading + kMapMenu + kMapMenu);
}

TEST(HexMapEditor, MapsWithoutAllTheirHexesAreNotEdited) {
    struct Case {
        tMapObject map;
        std::size_t hexes;
        std::string message;
    };
    // The product of -2 and -2 is 4 and four hexes are supplied, so a check of the count alone
    // would accept that map. The sign of the dimensions has to be looked at first.
    const std::vector<Case> cases{
        {mapOf(0, 5), 0, "The map has no hexes to edit\n"},
        {mapOf(4, 0), 0, "The map has no hexes to edit\n"},
        {mapOf(-2, -2), 4, "The map has no hexes to edit\n"},
        {mapOf(2, 2), 3, "Bad map construction, unable to edit\n"},
    };
    for (const Case& c : cases) {
        std::vector<tMetaMapHex> hexes(c.hexes);
        // Nothing is read: the editor returns before any question.
        const auto r = run(c.map, hexes, "");
        EXPECT_EQ(r.transcript, kHeading + c.message);
    }
}

// --- A: all hexes ------------------------------------------------------------

const std::string kAllMenu =
    "Enter R to reset all current hex DVs to fifty percent of their maximum\n"
    "   or D to add a fixed amount to all hexes maximum DVs\n"
    "   or d to add a fixed amount to all hexes current DVs\n"
    "   or E to add a fixed amount to all hexes maximum Econ\n"
    "   or e to add a fixed amount to all hexes current Econ\n"
    "   or enter anything else to quit\n";

// The menu prints three times: before D, before r and before x. A word instead of a number repeats
// the whole question. Leaving this menu ends the editor too, as no map menu follows.
TEST(HexMapEditor, AllHexesTranscript) {
    const auto r = runOnGrid(2, 1, "a\nD\nten\n5\nr\nx\n");
    EXPECT_EQ(r.transcript, kHeading + kMapMenu + kAllMenu +
                                "Enter the desired adjustment value\n"
                                "Please enter a number\n"
                                "Enter the desired adjustment value\n" +
                                kAllMenu + kAllMenu);
    for (const tMetaMapHex& h : r.hexes) {
        // D raises the maximum from 20 to 25 first, so the reset that follows gives 25 / 2 = 12,
        // not 10. The cartel's maximum stays 10 and gives 5.
        EXPECT_EQ(h.maximumDv[kRaceSlot], 25);
        EXPECT_EQ(h.currentDv[kRaceSlot], 12);
        EXPECT_EQ(h.currentDv[kCartelSlot], 5);
        // Slots 1, 2 and 4 are not the editor's.
        EXPECT_EQ(h.currentDv[0], 301);
        EXPECT_EQ(h.maximumDv[3], 204);
    }
}

// `prepare` sets up a hex before the run. `expected` is applied to a copy of the prepared hex and
// makes the change that the command should make.
struct AllHexesCase {
    std::string name;
    std::string input;
    std::function<void(tMetaMapHex&)> prepare;
    std::function<void(tMetaMapHex&)> expected;
};

class AllHexes : public ::testing::TestWithParam<AllHexesCase> {};

TEST_P(AllHexes, EveryHexChanges) {
    const AllHexesCase& c = GetParam();
    auto hexes = gridOf(3, 2);
    for (auto& h : hexes) c.prepare(h);
    // Copied after the preparation, so that values the command leaves alone are expected to stay
    // as prepared.
    auto expected = hexes;
    for (auto& h : expected) c.expected(h);
    // Q is not a command of this menu but falls under "anything else", which ends the session.
    const auto r = run(mapOf(3, 2), hexes, "A\n" + c.input + "\nQ\n");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.hexes[i].maximumDv, expected[i].maximumDv) << i;
        EXPECT_EQ(r.hexes[i].currentDv, expected[i].currentDv) << i;
        EXPECT_EQ(r.hexes[i].maximumEcon, expected[i].maximumEcon) << i;
        EXPECT_EQ(r.hexes[i].currentEcon, expected[i].currentEcon) << i;
    }
}

// Upper and lower case are different commands here, except for R and r: D and E change the
// maximum, d and e the current value. Results are not held at zero or at the limits: 20 - 30 gives
// -10, kMax + 1 gives kMin, and kMin + 1 - 2 gives kMax.
INSTANTIATE_TEST_SUITE_P(
    Commands, AllHexes,
    ::testing::Values(
        AllHexesCase{"HalvingRoundsDown", "R",
                     [](tMetaMapHex& h) {
                         h.maximumDv[kRaceSlot] = 7;
                         // An odd negative maximum shows the direction of rounding: half of -7 is
                         // -3.5, which becomes -4.
                         h.maximumDv[kCartelSlot] = -7;
                     },
                     [](tMetaMapHex& h) {
                         h.currentDv[kRaceSlot] = 3;
                         h.currentDv[kCartelSlot] = -4;
                     }},
        AllHexesCase{"HalvingCartelFive", "r", [](tMetaMapHex& h) { h.maximumDv[kCartelSlot] = 5; },
                     [](tMetaMapHex& h) {
                         // The race slot was not prepared, so it is reset from the grid's maximum
                         // of 20.
                         h.currentDv[kRaceSlot] = 10;
                         h.currentDv[kCartelSlot] = 2;
                     }},
        AllHexesCase{"MaximumDv", "D -30", [](tMetaMapHex&) {},
                     [](tMetaMapHex& h) { h.maximumDv[kRaceSlot] = -10; }},
        AllHexesCase{"CurrentDvWraps", "d 1", [](tMetaMapHex& h) { h.currentDv[kRaceSlot] = kMax; },
                     [](tMetaMapHex& h) { h.currentDv[kRaceSlot] = kMin; }},
        AllHexesCase{"MaximumEcon", "E 4", [](tMetaMapHex&) {},
                     [](tMetaMapHex& h) { h.maximumEcon += 4; }},
        AllHexesCase{"CurrentEconWraps", "e -2", [](tMetaMapHex& h) { h.currentEcon = kMin + 1; },
                     [](tMetaMapHex& h) { h.currentEcon = kMax; }}),
    [](const auto& info) { return info.param.name; });

// --- R: rectangle -------------------------------------------------------------

const std::string kRectangleCorners =
    "Enter the column (x coord) for the upper left corner of the hexes to be modified\n"
    "Enter the row (y coord) for the upper left corner of the hexes to be modified\n"
    "Enter the column (x coord) for the lower right corner of the hexes to be modified\n"
    "Enter the row (y coord) for the lower right corner of the hexes to be modified\n";

// Two of these lines end with a space before the line break. The transcript is compared character
// by character, so the spaces have to stay.
const std::string kRectangleMenu =
    "Select the nature of the change you want to make:\n"
    "Enter D to set a specific DV value\n"
    "   or d to change DVs by a set amount\n"
    "   or E to change econ by a set amount\n"
    "   or H to reset all DVs to 50% of max\n"
    "   or R to set a specific empire type \n"
    "   or C to set a specific cartel type \n"
    "   or T to set a specific terrain type \n"
    "   or Q to quit\n";

// The part of the terrain question that the rectangle mode and the single-hex mode have in common.
// The heading is left out, because the transcripts write it themselves.
const std::string kTerrainLines =
    "Enter 0..5 for empty space\n"
    "   or 6..11 for asteroids\n"
    "   or 12..17 for nebulae\n"
    "   or 18..23 for black holes\n"
    "   or 24 for dust clouds\n"
    "   or 25 for shipping lane\n";

TEST(HexMapEditor, RectangleTranscript) {
    const auto r = runOnGrid(3, 3, "R\n0\n0\nx\n1\n1\n?\nC\nY\nt\nnebula\n13\nq\n");
    // The x is typed at the third question, which is then asked twice. The expected text therefore
    // takes only the first two questions from kRectangleCorners, by cutting it where the third
    // begins, and writes out the rest.
    const std::string expected =
        kHeading + kMapMenu +
        "This edits a rectangle of hexes (with additional restrictions if desired)\n" +
        kRectangleCorners.substr(
            0, kRectangleCorners.find("Enter the column (x coord) for the lower")) +
        "Enter the column (x coord) for the lower right corner of the hexes to be modified\n"
        "Please enter a number\n"
        "Enter the column (x coord) for the lower right corner of the hexes to be modified\n"
        "Enter the row (y coord) for the lower right corner of the hexes to be modified\n" +
        kRectangleMenu + "Invalid command entered\n" + kRectangleMenu +
        "Pick the new local cartel:\n"
        "X, Y, P, T, B, S, W, C, or N\n" +
        kRectangleMenu +
        "Pick the new terrain type (there are multiple variants for most types):\n" +
        kTerrainLines + "Please enter a number\n" +
        "Pick the new terrain type (there are multiple variants for most types):\n" +
        kTerrainLines + kRectangleMenu;
    EXPECT_EQ(r.transcript, expected);
    for (const tMetaMapHex& h : r.hexes) {
        // Both corners belong to the rectangle, so (0,0) to (1,1) covers four of the nine hexes.
        // The other five must keep cartel 8 and terrain 1.
        const bool inside = h.column <= 1 && h.row <= 1;
        EXPECT_EQ(h.owners[kCartelSlot], inside ? 9 : 8);
        EXPECT_EQ(h.terrain, inside ? 1 << 13 : 1);
    }
}

// The four numbers as typed, and the places that the rectangle should cover once it has been
// fitted into the map.
struct CornerCase {
    std::string name;
    std::string corners;  // x1 y1 x2 y2 as typed
    std::set<std::pair<std::int32_t, std::int32_t>> hexes;
};

class RectangleCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RectangleCorners, AreClampedIntoTheMap) {
    const CornerCase& c = GetParam();
    // The first R opens the rectangle mode and the second is its empire command. The grid's race
    // is 0 and K is 1, so every hex inside changes and changedHexes shows the shape of the
    // rectangle.
    const auto r = runOnGrid(10, 10, "R " + c.corners + " R K Q\n");
    EXPECT_EQ(changedHexes(r, 10, 10), c.hexes);
}

// A run of neighbouring hexes in one row, with both ends included. It is empty if `from` is
// greater than `to`.
std::set<std::pair<std::int32_t, std::int32_t>> rowOf(std::int32_t row, std::int32_t from,
                                                      std::int32_t to) {
    std::set<std::pair<std::int32_t, std::int32_t>> s;
    for (std::int32_t x = from; x <= to; ++x) s.insert({x, row});
    return s;
}

// Columns and rows run from 0 to 9. The upper left corner is brought into that range, so -3
// becomes 0 and 20 becomes 9. A lower right corner that lies before the upper left one is raised
// to it: 5 5 2 2 leaves the hex (5,5). Each axis is treated by itself, which is why the extreme
// numbers still give the whole of row 9.
INSTANTIATE_TEST_SUITE_P(
    Clamping, RectangleCorners,
    ::testing::Values(CornerCase{"LowerRightAboveUpperLeft", "5 5 2 2", {{5, 5}}},
                      CornerCase{"WiderThanTheMap", "-3 4 99 4", rowOf(4, 0, 9)},
                      CornerCase{"BeyondTheLastCorner", "20 30 40 50", {{9, 9}}},
                      CornerCase{"ExtremeNumbers", "-2147483648 9 2147483647 -2147483648",
                                 rowOf(9, 0, 9)},
                      CornerCase{"Block", "1 2 2 3", {{1, 2}, {2, 2}, {1, 3}, {2, 3}}}),
    [](const auto& info) { return info.param.name; });

// The same pattern as for all hexes, but `prepare` goes to the four hexes of the grid and
// `expected` to the one inside the rectangle.
struct RectangleCase {
    std::string name;
    std::string command;
    std::function<void(tMetaMapHex&)> prepare;
    std::function<void(tMetaMapHex&)> expected;
};

class RectangleCommands : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleCommands, ChangeTheHexesInside) {
    const RectangleCase& c = GetParam();
    auto hexes = gridOf(2, 2);
    for (auto& h : hexes) c.prepare(h);
    auto expected = hexes;
    c.expected(expected[3]);  // the rectangle is the single hex (1, 1)
    // The corners are given once and the command follows in the rectangle's own menu. The three
    // hexes outside are compared as well, so a command that reaches too far fails.
    const auto r = run(mapOf(2, 2), hexes, "R 1 1 1 1\n" + c.command + "\nQ\n");
    for (std::size_t i = 0; i < hexes.size(); ++i) {
        const tMetaMapHex& a = r.hexes[i];
        const tMetaMapHex& b = expected[i];
        EXPECT_EQ(a.owners, b.owners) << i;
        EXPECT_EQ(a.terrain, b.terrain) << i;
        EXPECT_EQ(a.maximumDv, b.maximumDv) << i;
        EXPECT_EQ(a.currentDv, b.currentDv) << i;
        EXPECT_EQ(a.maximumEcon, b.maximumEcon) << i;
        EXPECT_EQ(a.currentEcon, b.currentEcon) << i;
    }
}

// D and d still differ: D sets the maximum, while d adds to the current value, 15 - 20 = -5. For
// the other commands case makes no difference. The letters that follow must be upper case, and an
// unknown letter or a terrain number above 26 leaves the hexes as they are.
INSTANTIATE_TEST_SUITE_P(
    Commands, RectangleCommands,
    ::testing::Values(RectangleCase{"DSetsTheMaximumDv", "D 55", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) { h.maximumDv[kRaceSlot] = 55; }},
                      RectangleCase{"dAddsToTheCurrentDv", "d -20", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) { h.currentDv[kRaceSlot] = -5; }},
                      RectangleCase{"EAddsToBothEcons", "E 3", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) {
                                        // One amount goes to both values, unlike the mode for all
                                        // hexes, where E and e change one each.
                                        h.maximumEcon += 3;
                                        h.currentEcon += 3;
                                    }},
                      RectangleCase{"eAddsToBothEconsWrapping", "e 1",
                                    [](tMetaMapHex& h) { h.maximumEcon = kMax; },
                                    [](tMetaMapHex& h) {
                                        // The two sums wrap independently: the maximum goes over
                                        // the end of the range while the current value simply
                                        // grows by 1.
                                        h.maximumEcon = kMin;
                                        h.currentEcon += 1;
                                    }},
                      RectangleCase{"HHalves", "h",
                                    [](tMetaMapHex& h) {
                                        h.maximumDv[kRaceSlot] = -7;
                                        h.maximumDv[kCartelSlot] = 9;
                                    },
                                    [](tMetaMapHex& h) {
                                        // Both slots are halved from their own maximum and rounded
                                        // down: -7 gives -4 and 9 gives 4.
                                        h.currentDv[kRaceSlot] = -4;
                                        h.currentDv[kCartelSlot] = 4;
                                    }},
                      RectangleCase{"RaceLetter", "r N", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) { h.owners[kRaceSlot] = 23; }},
                      RectangleCase{"UnknownRaceLetterChangesNothing", "R q", [](tMetaMapHex&) {},
                                    [](tMetaMapHex&) {}},
                      RectangleCase{"CartelLetter", "c W", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) { h.owners[kCartelSlot] = 14; }},
                      RectangleCase{"UnknownCartelLetterChangesNothing", "C x", [](tMetaMapHex&) {},
                                    [](tMetaMapHex&) {}},
                      RectangleCase{"TerrainZeroIsEmptySpace", "T 0",
                                    [](tMetaMapHex& h) { h.terrain = 64; },
                                    [](tMetaMapHex& h) { h.terrain = 1; }},
                      RectangleCase{"TerrainTwentySix", "T 26", [](tMetaMapHex&) {},
                                    [](tMetaMapHex& h) { h.terrain = 67108864; }},
                      RectangleCase{"TerrainOutOfRangeChangesNothing", "T 27", [](tMetaMapHex&) {},
                                    [](tMetaMapHex&) {}}),
    [](const auto& info) { return info.param.name; });

TEST(HexMapEditor, RectangleKeepsItsCornersForEveryCommand) {
    // Two commands follow one set of corners. Columns 1 and 2 get the maximum 40 and the current
    // value 15 + 1 = 16, and column 0 keeps 20 and 15.
    const auto r = runOnGrid(3, 1, "R 1 0 2 0\nD 40\nd 1\nQ\n");
    EXPECT_EQ(r.hexes[0].maximumDv[kRaceSlot], 20);
    EXPECT_EQ(r.hexes[0].currentDv[kRaceSlot], 15);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(r.hexes[i].maximumDv[kRaceSlot], 40);
        EXPECT_EQ(r.hexes[i].currentDv[kRaceSlot], 16);
    }
}

// --- S: substitution ----------------------------------------------------------

const std::string kSubstitutionMenu =
    "Select the kind of subsitution you would like to perform\n"
    "Enter B for bases\n"
    "   or P for planets\n"
    "   or T for terrain\n"
    "   or D for max DV\n"
    "   or E for econ\n"
    "   or R for race (empire)\n"
    "   or C for cartel\n"
    "   or Q to quit\n";

// The single hex has neither a base nor a planet, so nothing matches. Both questions are asked all
// the same, as the old type is looked up only among the hexes and not confirmed to the user.
TEST(HexMapEditor, SubstitutionTranscript) {
    const auto r = runOnGrid(1, 1, "S\nz\nb\n1\n5\nP\n3\n6\nq\n");
    // Printed after both the old and the new question. The single-hex mode words its last line
    // differently, without "integer", so the two texts cannot be shared.
    const std::string baseLines =
        "1 for LP, 2 for DefSat, 3 for base, 4 for Bats, 5 for SB\n"
        "or any other integer value for no base\n";
    const std::string planetLines =
        "0, 1, or 2 for homeworld\n"
        "3, 4, or 5 for core world\n"
        "6, 7, or 8 for colony\n"
        "or any other integer value for no planet\n";
    EXPECT_EQ(r.transcript, kHeading + kMapMenu + kSubstitutionMenu +
                                "Invalid selection: z, please try again\n" + kSubstitutionMenu +
                                "Pick the old base type (to be replaced):\n" + baseLines +
                                "Pick the new base type:\n" + baseLines + kSubstitutionMenu +
                                "Pick the old planet type (to be replaced):\n" + planetLines +
                                "Pick the new planet type:\n" + planetLines + kSubstitutionMenu);
}

// The functions get the whole row of four hexes, so that a case can put hexes that match beside
// hexes that do not.
struct SubstitutionCase {
    std::string name;
    std::string input;
    // The hexes of a 4 x 1 map before; the hexes expected after.
    std::function<void(std::vector<tMetaMapHex>&)> prepare;
    std::function<void(std::vector<tMetaMapHex>&)> expected;
};

class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

// The eight values are compared on all four hexes, which also shows that a substitution of one
// feature leaves the others alone.
TEST_P(Substitution, ReplacesOnlyMatchingHexes) {
    const SubstitutionCase& c = GetParam();
    auto hexes = gridOf(4, 1);
    c.prepare(hexes);
    auto expected = hexes;
    c.expected(expected);
    const auto r = run(mapOf(4, 1), hexes, "S\n" + c.input + "\nQ\n");
    for (std::size_t i = 0; i < hexes.size(); ++i) {
        const tMetaMapHex& a = r.hexes[i];
        const tMetaMapHex& b = expected[i];
        EXPECT_EQ(a.base, b.base) << i;
        EXPECT_EQ(a.planet, b.planet) << i;
        EXPECT_EQ(a.terrain, b.terrain) << i;
        EXPECT_EQ(a.owners, b.owners) << i;
        EXPECT_EQ(a.maximumDv, b.maximumDv) << i;
        EXPECT_EQ(a.currentDv, b.currentDv) << i;
        EXPECT_EQ(a.maximumEcon, b.maximumEcon) << i;
        EXPECT_EQ(a.currentEcon, b.currentEcon) << i;
    }
}

// The input is the kind, the old value and the new value. Bases, planets and terrain are typed as
// numbers but stored as codes, and the lambdas use the codes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Substitution,
    ::testing::Values(SubstitutionCase{"StarbaseBecomesListeningPost", "B 5 1",
                                       [](auto& h) {
                                           // Number 5 is code 1 and number 1 is code 16. The base
                                           // with code 2 is number 4, so it does not match and
                                           // stays.
                                           h[0].base = 1;
                                           h[1].base = 2;
                                           h[3].base = 1;
                                       },
                                       [](auto& h) {
                                           h[0].base = 16;
                                           h[3].base = 16;
                                       }},
                      SubstitutionCase{"NoBaseBecomesDefsat", "B 0 2",
                                       [](auto& h) { h[1].base = 4; },
                                       [](auto& h) {
                                           // Number 0 stands for no base, and that can be matched
                                           // too: the three hexes without a base get code 8, while
                                           // the one with code 4 keeps it.
                                           h[0].base = 8;
                                           h[2].base = 8;
                                           h[3].base = 8;
                                       }},
                      SubstitutionCase{"CoreWorldBecomesColony", "P 3 6",
                                       [](auto& h) {
                                           // Codes 8 and 16 are the numbers 3 and 4, both core
                                           // worlds. The match is on the exact number, so only the
                                           // first becomes 1 << 6 = 64.
                                           h[0].planet = 8;
                                           h[1].planet = 16;
                                       },
                                       [](auto& h) { h[0].planet = 64; }},
                      SubstitutionCase{"HomeworldZero", "p 0 8", [](auto& h) { h[2].planet = 1; },
                                       [](auto& h) { h[2].planet = 256; }},
                      // Planet numbers outside 0 to 8 mean no planet, both to match and to set.
                      SubstitutionCase{"NoPlanetBecomesHomeworld", "P 9 1",
                                       [](auto& h) {
                                           // Code 2 is number 1, a real planet, so this hex is not
                                           // among those matched. Its value happens to be the new
                                           // one already.
                                           h[0].planet = 2;
                                           h[1].planet = 3;  // no single planet bit: no planet
                                       },
                                       [](auto& h) {
                                           h[1].planet = 2;
                                           h[2].planet = 2;
                                           h[3].planet = 2;
                                       }},
                      SubstitutionCase{"PlanetRemoved", "P 4 -1", [](auto& h) { h[3].planet = 16; },
                                       [](auto& h) { h[3].planet = 0; }},
                      SubstitutionCase{"TerrainZeroMatchesEmptySpace", "T 0 12",
                                       [](auto& h) { h[1].terrain = 64; },
                                       [](auto& h) {
                                           // Number 12 is stored as 1 << 12 = 4096. The hex with
                                           // code 64, number 6, is not empty space and stays.
                                           h[0].terrain = 4096;
                                           h[2].terrain = 4096;
                                           h[3].terrain = 4096;
                                       }},
                      SubstitutionCase{"TerrainOutOfRangeLeavesMatchedHexes", "T 0 40",
                                       [](auto&) {}, [](auto&) {}},
                      SubstitutionCase{"MaximumDvOnly", "D 20 99",
                                       [](auto& h) { h[1].maximumDv[kRaceSlot] = 21; },
                                       [](auto& h) {
                                           // The hex with 21 misses the match by one. The current
                                           // values are not raised or cut to the new maximum.
                                           for (std::size_t i : {0, 2, 3})
                                               h[i].maximumDv[kRaceSlot] = 99;
                                       }},
                      SubstitutionCase{"EconSetsBoth", "E 11 0", [](auto&) {},
                                       [](auto& h) {
                                           // The match looks at the maximum, which is 10 + 1 = 11
                                           // in column 1. The current value there is 5 and is
                                           // overwritten as well.
                                           h[1].maximumEcon = 0;
                                           h[1].currentEcon = 0;
                                       }},
                      SubstitutionCase{"RaceByLetter", "R F K",
                                       [](auto& h) { h[2].owners[kRaceSlot] = 4; },
                                       [](auto& h) {
                                           for (std::size_t i : {0, 1, 3})
                                               h[i].owners[kRaceSlot] = 1;
                                       }},
                      SubstitutionCase{"UnknownNewRaceLetterGivesMinusOne", "r F q", [](auto&) {},
                                       [](auto& h) {
                                           // The q is read as the new race letter and does not
                                           // quit. An unknown letter gives -1 here and is stored,
                                           // whereas in the rectangle mode it changes nothing. In
                                           // the same way an unknown old letter matches hexes that
                                           // hold -1.
                                           for (auto& hex : h) hex.owners[kRaceSlot] = -1;
                                       }},
                      SubstitutionCase{"UnknownOldCartelMatchesMinusOne", "C ? N",
                                       [](auto& h) { h[3].owners[kCartelSlot] = -1; },
                                       [](auto& h) { h[3].owners[kCartelSlot] = 23; }}),
    [](const auto& info) { return info.param.name; });

// --- I: single hexes -----------------------------------------------------------

std::string singleHexMenu(const std::string& place, const std::string& currents) {
    // The frame around the lines with the current values. Those lines are passed in, because they
    // depend on the hex.
    return "Modifying map hex " + place + "\n" + currents +
           "   or C to cancel\n"
           "\n"
           "WARNING: there is no error checking, and no UNDO, so BE CAREFUL!\n";
}

TEST(HexMapEditor, IndividualHexTranscript) {
    auto hexes = gridOf(3, 2);
    // Column 2 in row 1 of a map three columns wide is index 1 * 3 + 2 = 5, the index checked at
    // the end.
    tMetaMapHex& target = hexes[1 * 3 + 2];  // column 2, row 1
    target.base = 1;
    target.planet = 8;
    target.terrain = 1 << 24;
    target.owners[kRaceSlot] = 3;
    target.owners[kCartelSlot] = 23;
    // Column 3 and row -1 are just outside the map and are asked for again. The small b is
    // refused, since case counts in this menu, and the word "five" repeats the base question.
    // After the change, e goes on to a second hex, which C leaves untouched, and q ends the
    // session.
    const auto r = run(mapOf(3, 2), hexes, "I\n3\n2\n-1\n1\nb\nB\nfive\n1\ne\n0 0 C\nq\n");
    // Codes have to come back as names: base 1 as starbase, planet 8 as core world, 1 << 24 as
    // dust clouds. The economy is 10 + 2 and 5 + 1 from the grid.
    const std::string currents =
        "Enter R to set the owning race and cartel (current:Mauren, Neutral)\n"
        "   or B to set the type of base (current:starbase, )\n"
        "   or P to set the type of planet (current:core world, )\n"
        "   or T to set the type of terrain (current:dust clouds, )\n"
        "   or D to set the maximum defensive value (current:20)\n"
        "   or d to set the current defensive value (current:15)\n"
        "   or E to set the maximum economic value (current:12)\n"
        "   or e to set the current economic value (current:6)\n";
    const std::string baseQuestion =
        "Pick the new base type:\n"
        "1 for LP, 2 for DefSat, 3 for base, 4 for Bats, 5 for SB\n"
        "or any other value for no base\n";
    const std::string expected =
        kHeading + kMapMenu +
        "Pick a column (x-coord) between 0 and 2\n"
        "Invalid choice\n"
        "Pick a column (x-coord) between 0 and 2\n"
        "Pick a row (y-coord) between 0 and 1\n"
        "Invalid choice\n"
        "Pick a row (y-coord) between 0 and 1\n" +
        singleHexMenu("(2,1)", currents) +
        "An invalid command was entered: b\n"
        "Please try again\n"
        "\n" +
        singleHexMenu("(2,1)", currents) + baseQuestion + "Please enter a number\n" + baseQuestion +
        "Enter E to edit another hex,\n"
        "   or anything else to quit\n"
        "Pick a column (x-coord) between 0 and 2\n"
        "Pick a row (y-coord) between 0 and 1\n" +
        singleHexMenu("(0,0)",
                      "Enter R to set the owning race and cartel (current:Aurelan, Zephrin "
                      "cartel)\n"
                      "   or B to set the type of base (current:no base, )\n"
                      "   or P to set the type of planet (current:no planet, )\n"
                      "   or T to set the type of terrain (current:empty space, )\n"
                      "   or D to set the maximum defensive value (current:20)\n"
                      "   or d to set the current defensive value (current:15)\n"
                      "   or E to set the maximum economic value (current:10)\n"
                      "   or e to set the current economic value (current:5)\n") +
        "Cancelling hex modification\n"
        "Enter E to edit another hex,\n"
        "   or anything else to quit\n";
    EXPECT_EQ(r.transcript, expected);
    EXPECT_EQ(r.hexes[5].base, 16);  // "five" was no number; 1 is a listening post
    // The target differs from the plain grid through its prepared values as well. What the set
    // shows is that the other five hexes, the cancelled (0,0) among them, are unchanged.
    EXPECT_EQ(changedHexes(r, 3, 2), (std::set<std::pair<std::int32_t, std::int32_t>>{{2, 1}}));
}

// `question` is the full text printed between the hex menu and the offer to edit another hex, so
// it also shows which questions a command asks and in what order.
struct SingleHexCase {
    std::string name;
    std::string command;
    std::string question;
    std::function<void(tMetaMapHex&)> expected;
};

class SingleHex : public ::testing::TestWithParam<SingleHexCase> {};

TEST_P(SingleHex, CommandSetsItsField) {
    const SingleHexCase& c = GetParam();
    // On a map of one hex the only valid place is 0 0. The last q answers the offer to edit
    // another hex.
    const auto r = runOnGrid(1, 1, "I 0 0 " + c.command + " q\n");
    tMetaMapHex expected = gridOf(1, 1)[0];
    c.expected(expected);
    const tMetaMapHex& h = r.hexes[0];
    EXPECT_EQ(h.owners, expected.owners);
    EXPECT_EQ(h.base, expected.base);
    EXPECT_EQ(h.planet, expected.planet);
    EXPECT_EQ(h.terrain, expected.terrain);
    EXPECT_EQ(h.maximumDv, expected.maximumDv);
    EXPECT_EQ(h.currentDv, expected.currentDv);
    EXPECT_EQ(h.maximumEcon, expected.maximumEcon);
    EXPECT_EQ(h.currentEcon, expected.currentEcon);
    // Drops the text up to and including the warning that closes the hex menu, so that the cases
    // need not repeat the menu.
    const std::string tail = r.transcript.substr(r.transcript.find("BE CAREFUL!\n") +
                                                 std::string("BE CAREFUL!\n").size());
    EXPECT_EQ(tail, c.question + "Enter E to edit another hex,\n   or anything else to quit\n");
}

// Numbers are stored as typed, negative ones too. Planet 9 clears the planet, and terrain 18
// becomes 1 << 18 = 262144.
INSTANTIATE_TEST_SUITE_P(
    Commands, SingleHex,
    ::testing::Values(
        SingleHexCase{"RaceAndCartel", "R G S",
                      "Pick the new owning race:\nF, K, R, L, H, G, I, Z, or N\n"
                      "Pick the new local cartel:\nX, Y, P, T, B, S, W, C, or N\n",
                      [](tMetaMapHex& h) {
                          // R asks two questions, race first and cartel second. In the next case
                          // the letters are in lower case, so both owners keep their values.
                          h.owners[kRaceSlot] = 5;
                          h.owners[kCartelSlot] = 13;
                      }},
        SingleHexCase{"UnknownLettersLeaveRaceAndCartel", "R g x",
                      "Pick the new owning race:\nF, K, R, L, H, G, I, Z, or N\n"
                      "Pick the new local cartel:\nX, Y, P, T, B, S, W, C, or N\n",
                      [](tMetaMapHex&) {}},
        SingleHexCase{"PlanetZeroIsAHomeworld", "P 0",
                      "Pick the new planet type:\n0, 1, or 2 for homeworld\n"
                      "3, 4, or 5 for core world\n6, 7, or 8 for colony\n"
                      "or anything else for no planet\n",
                      [](tMetaMapHex& h) { h.planet = 1; }},
        SingleHexCase{"PlanetNineIsNoPlanet", "P 9",
                      "Pick the new planet type:\n0, 1, or 2 for homeworld\n"
                      "3, 4, or 5 for core world\n6, 7, or 8 for colony\n"
                      "or anything else for no planet\n",
                      [](tMetaMapHex& h) { h.planet = 0; }},
        SingleHexCase{"Terrain", "T 18",
                      "Pick the new terrain type (there are multiple variants for most types):\n" +
                          kTerrainLines,
                      [](tMetaMapHex& h) { h.terrain = 262144; }},
        SingleHexCase{"MaximumDv", "D -3", "Please enter the new maximum defensive value\n",
                      [](tMetaMapHex& h) { h.maximumDv[kRaceSlot] = -3; }},
        SingleHexCase{"CurrentDv", "d 8", "Please enter the new current defensive value\n",
                      [](tMetaMapHex& h) { h.currentDv[kRaceSlot] = 8; }},
        SingleHexCase{"MaximumEconKeepsItsOddPrompt", "E 70",
                      "Please enter the new maximum defensive value\n",
                      [](tMetaMapHex& h) { h.maximumEcon = 70; }},
        SingleHexCase{"CurrentEcon", "e 60", "Please enter the new current economic value\n",
                      [](tMetaMapHex& h) { h.currentEcon = 60; }}),
    [](const auto& info) { return info.param.name; });

TEST(HexMapEditor, EndOfInputInsideAModeStopsTheEditor) {
    auto hexes = gridOf(2, 2);
    // Three of the four corner numbers are there, and the input ends at the last question. The
    // editor must pass InputEnded on to its caller instead of asking again without end or taking a
    // default value.
    std::istringstream in("R 0 0 1\n");
    std::ostringstream out;
    dbmaint::Console console(in, out);
    EXPECT_THROW(dbmaint::editHexMap(mapOf(2, 2), hexes, console), dbmaint::InputEnded);
}

}  // namespace
