/*
 * Changes the matrix of tensions between sides, or the two ratios, through a menu that carries out
 * one command and then ends. The pair and side-swap commands first check that the matrix is
 * usable, then pick sides through the same prompt and write through setTension, which keeps both
 * directions and their percents in step. The ratio command leaves the matrix alone and stores two
 * percent limits, the second bounded by the first. Numbers out of range are pulled to the nearest
 * limit, while a wrong side number is asked for again.
 */
#include "political_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "../core/menu.h"
#include "../core/name_tables.h"
#include "editor_prompts.h"

namespace dbmaint {

namespace {

constexpr std::int32_t kLowestTension = 0;
// The percent byte depends on this upper end: 1000 / 10 gives 100, which fits, while a much larger
// tension would wrap.
constexpr std::int32_t kHighestTension = 1000;
// The side picker lists sides 0 to 18.
constexpr std::int32_t kListedSides = 19;

// Any answer but y or Y counts as no, so a mistyped key ends the repeat loops below.
bool isYes(char c) {
    return upper(c) == 'Y';
}

// Sets the tension between two sides both ways, with its percent beside it.
void setTension(tPoliticalObject& political, std::int32_t i, std::int32_t j, std::int32_t tension) {
    // The matrix is stored row by row in one flat list, so the cell for i towards j is at i * n +
    // j. With 10 sides, the pair 2 and 5 uses cells 25 and 52.
    const auto n = static_cast<std::size_t>(political.sideCount);
    // Integer division drops the last digit: a tension of 257 is stored with 25 percent. Callers
    // must pass 0 to 1000.
    const auto percent = static_cast<std::uint8_t>(tension / 10);
    // When i equals j both indexes name the same cell, which is then simply written twice.
    for (const std::size_t index :
         {static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j),
          static_cast<std::size_t>(j) * n + static_cast<std::size_t>(i)}) {
        political.tensions[index] = Tension{tension, percent};
    }
}

// The empires as everywhere else, then the other sides under this list's own
// names.
std::string_view sideName(std::int32_t side) {
    static constexpr std::string_view kOtherSides[] = {
        "Rogue Zephrin", "Zephrin Cartel", "Hollen",  "Vantor",  "Quillmark", "Murkhounds",
        "Lattice",       "Stormwell",      "Rhodane", "Monster", "Neutral",
    };
    // Ties the name table to the picker's range: adding a name or an empire without changing
    // kListedSides stops the build, so no listed side can index past the table.
    static_assert(kEmpireCount + std::size(kOtherSides) == kListedSides);
    if (side < kEmpireCount) return raceName(side);
    // The table starts where the empires end, so the first side after them takes entry 0.
    return kOtherSides[static_cast<std::size_t>(side - kEmpireCount)];
}

// All listed sides are shown even when the matrix holds fewer; pickSide turns down the surplus
// ones.
void showSideList(Console& console) {
    console.line("Enter the race whose tension you wish to modify:");
    for (std::int32_t side = 0; side < kListedSides; ++side) {
        console.out() << (side == 0 ? "Enter " : "   or ") << side << " for " << sideName(side)
                      << '\n';
    }
    console.out() << std::flush;
}

// Asks until the number names a side of the matrix that the list shows.
std::int32_t pickSide(const tPoliticalObject& political, Console& console) {
    for (;;) {
        const std::int32_t side = console.askNumber([&] { showSideList(console); });
        // Both upper limits matter: kListedSides protects the name table, and sideCount protects
        // the matrix index. A matrix of 12 sides accepts 0 to 11, although the list goes on to 18.
        if (side >= 0 && side < kListedSides && side < political.sideCount) return side;
        console.out() << "Invalid race selection: " << side << '\n' << std::flush;
    }
}

// Must come before pickSide, which loops until a side is valid and so could never finish with no
// sides. The size test also makes sure that every row and column index below sideCount lies inside
// the flat list.
bool hasSides(const tPoliticalObject& political, Console& console) {
    if (political.sideCount > 0 &&
        political.tensions.size() >= static_cast<std::size_t>(political.sideCount) *
                                         static_cast<std::size_t>(political.sideCount)) {
        return true;
    }
    console.line("There are no sides to pick");
    return false;
}

void editPairs(tPoliticalObject& political, Console& console) {
    if (!hasSides(political, console)) return;
    console.line("This will allow you to change the tensions between individual pairs of races");
    console.line();
    do {
        console.line();
        console.line("Pick the two races whose relationship is to be modified:");
        const std::int32_t i = pickSide(political, console);
        console.line();
        const std::int32_t j = pickSide(political, console);
        console.line();
        // An entry outside the range is not asked for again: 1500 is stored as 1000 and -5 as 0.
        const std::int32_t tension = std::clamp(console.askNumber([&] {
            console.line("Now enter the new tension level, 0..1000");
            console.line("(0 means allies, 1000 means hated enemies)");
        }),
                                                kLowestTension, kHighestTension);
        setTension(political, i, j, tension);
        console.line("Relationship change completed");
        console.line("Do you wish to edit relations between another pair of races (y/n)?");
    } while (isYes(console.readChar()));
}

// Turns a side's friends into enemies and the reverse by mirroring each of its tensions around the
// middle: 250 becomes 750, and 0 becomes 1000. For values within 0 to 1000, swapping the same side
// twice brings the old tensions back.
void swapSides(tPoliticalObject& political, Console& console) {
    if (!hasSides(political, console)) return;
    console.line("This will allow you to have one or more races \"swap sides\"");
    do {
        console.line();
        console.line("Pick the race that will switch sides");
        const std::int32_t r = pickSide(political, console);
        const auto n = static_cast<std::size_t>(political.sideCount);
        for (std::int32_t j = 0; j < political.sideCount; ++j) {
            // The side's tension with itself is left alone; inverting it would change the diagonal
            // cell.
            if (j == r) continue;
            // Read as 64 bits so that the subtraction below cannot overflow, even for an extreme
            // stored value. Only row r is read; setTension then overwrites the mirrored cell too,
            // whatever it held.
            const std::int64_t old =
                political.tensions[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(j)]
                    .tension;
            // A stored tension above 1000 must not turn into a negative one.
            const auto inverted = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(kHighestTension - old, kLowestTension, kHighestTension));
            setTension(political, r, j, inverted);
        }
        console.line("Do you wish to have another race swap sides (y/n)?");
    } while (isYes(console.readChar()));
}

// The ratios are read as unsigned 16-bit numbers: a negative entry wraps to
// a large value, and one beyond 16 bits reads as the largest.
std::int32_t asUnsigned16(std::int32_t number) {
    // For example, -1 becomes 65535, which the caller's clamp then turns into the upper limit, not
    // the lower one.
    if (number < 0) return static_cast<std::uint16_t>(number);
    return std::min<std::int32_t>(number, 0xFFFF);
}

void editRatios(tPoliticalObject& political, Console& console) {
    console.line("This will allow you to change the ratio of allies/enemies");
    // Stopping at 96 leaves room for the neutral ratio, whose lower limit is two higher and whose
    // upper limit is 98. A larger ally value would put clamp's limits in the wrong order.
    const std::int32_t ally = std::clamp(asUnsigned16(console.askNumber([&] {
                                             console.line(
                                                 "Enter the new ally ratio (0..100), represents "
                                                 "tension percent below which races are allies");
                                         })),
                                         2, 96);
    political.ratios.allyRatio = static_cast<std::uint8_t>(ally);
    // Uses the ally ratio as stored, after clamping: an ally entry of 99 becomes 96, so the
    // neutral ratio can then only be 98.
    const std::int32_t neutral = std::clamp(
        asUnsigned16(console.askNumber([&] {
            console.out() << "Enter the new neutral ratio (" << ally
                          << "..100), roughly represents tension percent above which races are "
                             "enemies\n"
                          << std::flush;
        })),
        ally + 2, 98);
    political.ratios.neutralRatio = static_cast<std::uint8_t>(neutral);
}

// One command, then the editor ends; any other letter shows the menu again.
Menu politicalMenu(tPoliticalObject& political, Console& console) {
    // The commands hold references to the caller's matrix and console, so the menu must not
    // outlive them.
    return Menu{{menuText("Pick what you want to do:"),
                 menuChoice("P", "   P - to edit the tensions between pairs of races",
                            andLeave([&] { editPairs(political, console); })),
                 menuChoice("S", "   S - to have one or more races switch sides",
                            andLeave([&] { swapSides(political, console); })),
                 menuChoice("T",
                            "   T - to change the tension levels at which races are treated as "
                            "allies/neutral/enemies",
                            andLeave([&] { editRatios(political, console); })),
                 menuChoice("Q", "or Q - to quit", leave)},
                false,
                [](char) { return AfterChoice::ShowAgain; }};
}

}  // namespace

void editPolitical(tPoliticalObject& political, Console& console) {
    console.line();
    console.line("EDITING POLITICAL TENSIONS");
    runMenu(console, politicalMenu(political, console));
}

}  // namespace dbmaint
