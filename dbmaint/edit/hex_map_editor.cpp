/*
 * Edits the hexes of the map in place through nested menus. editHexMap checks the dimensions and
 * the size of the hex array once, binds them with the console into a HexMapSession and runs the
 * mode menu. The chosen mode works on all hexes, a rectangle, a substitution or single hexes, and
 * the editor ends when that mode does. Typed letters, and the numbers for bases, planets and
 * terrain, go through the converters of hex_codes.h before they reach a field. The indexing and
 * clamping further down rely on the checks made at the start.
 */
#include "hex_map_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "../core/menu.h"
#include "../core/name_tables.h"
#include "editor_prompts.h"
#include "hex_codes.h"

namespace dbmaint {

namespace {

// These accessors return references, so one function serves both to read a field and to assign it.
// The two DV accessors are also passed to the menus as HexField pointers.
std::int32_t& owningRace(tMetaMapHex& hex) {
    return hex.owners[kRaceSlot];
}
std::int32_t& cartel(tMetaMapHex& hex) {
    return hex.owners[kCartelSlot];
}
std::int32_t& maximumDv(tMetaMapHex& hex) {
    return hex.maximumDv[kRaceSlot];
}
std::int32_t& currentDv(tMetaMapHex& hex) {
    return hex.currentDv[kRaceSlot];
}

// Both the owning race's and the cartel's current DV drop to half their maximum.
void halveDvs(tMetaMapHex& hex) {
    // Working from the maximum makes the reset repeatable: a maximum of 7 gives 3 however often it
    // is run. A current DV that was below half rises to it.
    currentDv(hex) = halvedDv(maximumDv(hex));
    hex.currentDv[kCartelSlot] = halvedDv(hex.maximumDv[kCartelSlot]);
}

void setTerrainFromNumber(tMetaMapHex& hex, std::int32_t number) {
    // A number outside 0 to 26 has no code and leaves the terrain untouched; 3 stores 1 << 3 = 8.
    // The signature fits HexChange, so the rectangle menu can pass this function directly.
    if (const std::optional<std::int32_t> code = terrainCodeOfNumber(number)) hex.terrain = *code;
}

// The map, its hexes (row by row) and the console of one editing session.
struct HexMapSession {
    // The map is const here: the editor changes hexes, never the dimensions that the index
    // calculation depends on. The session owns nothing, so map, hexes and console must outlive it.
    const tMapObject& map;
    std::span<tMetaMapHex> hexes;
    Console& console;

    // The caller has made sure that the column and row lie inside the map
    // and that the array holds columns x rows hexes.
    tMetaMapHex& at(std::int32_t column, std::int32_t row) const {
        // Rows lie one after another, so on a map 10 columns wide column 3 of row 2 is index 2 *
        // 10 + 3 = 23. The product is taken in 64 bits so that a large map cannot overflow it.
        const std::int64_t index = std::int64_t{row} * map.columns + column;
        return hexes[static_cast<std::size_t>(index)];
    }
};

// --- questions shared by the modes -----------------------------------------

void showRaceLetters(Console& console) {
    console.line("F, K, R, L, H, G, I, Z, or N");
}
void showCartelLetters(Console& console) {
    console.line("X, Y, P, T, B, S, W, C, or N");
}

std::optional<std::int32_t> pickRace(Console& console, std::string_view question) {
    console.line(question);
    showRaceLetters(console);
    // The letter is not folded with upper() first, so a lower case k gives nothing, like a letter
    // outside the list. Each caller decides what an empty answer means: the rectangle and single
    // hex menus keep the old owner, while substitution uses kUnknownLetterCode.
    return raceCodeOfLetter(console.readChar());
}

std::optional<std::int32_t> pickCartel(Console& console, std::string_view question) {
    console.line(question);
    showCartelLetters(console);
    return cartelCodeOfLetter(console.readChar());
}

// The numbers within a range are variants of one terrain type, and each has a bit of its own: 7 is
// an asteroid variant stored as 1 << 7 = 128.
void showTerrainChoices(Console& console) {
    console.line("Enter 0..5 for empty space");
    console.line("   or 6..11 for asteroids");
    console.line("   or 12..17 for nebulae");
    console.line("   or 18..23 for black holes");
    console.line("   or 24 for dust clouds");
    console.line("   or 25 for shipping lane");
}

std::int32_t askTerrainNumber(Console& console, std::string_view question) {
    // Question and list go into one callable, so they appear together whenever askNumber prompts.
    // The result is the typed number, not a terrain code, and its range is not checked here.
    return console.askNumber([&] {
        console.line(question);
        showTerrainChoices(console);
    });
}

std::int32_t askNumberAfter(Console& console, std::string_view question) {
    return console.askNumber([&] { console.line(question); });
}

std::int32_t askAdjustment(Console& console) {
    return askNumberAfter(console, "Enter the desired adjustment value");
}

// --- A: all hexes ------------------------------------------------------------

// One field of a hex, as the menus change it.
using HexField = std::int32_t& (*)(tMetaMapHex&);

// The econ fields get accessors of their own because addToAll and setTo take a HexField function
// pointer.
std::int32_t& maximumEcon(tMetaMapHex& hex) {
    return hex.maximumEcon;
}
std::int32_t& currentEcon(tMetaMapHex& hex) {
    return hex.currentEcon;
}

// Any letter the menu does not offer ends it; the case of D and E matters.
Menu allHexesMenu(HexMapSession& session) {
    // Builds the action for one field. The field pointer is captured by value because the
    // parameter is gone by the time the operator picks the choice; the session is captured by
    // reference and must outlive the menu.
    auto addToAll = [&session](HexField field) {
        return andShowAgain([&session, field] {
            // The amount is asked once, before the loop, and then applied to the whole array. Only
            // the chosen field moves: adding 5 to the maximum DVs leaves the current ones as they
            // were.
            const std::int32_t a = askAdjustment(session.console);
            for (tMetaMapHex& hex : session.hexes) field(hex) = wrappingAdd(field(hex), a);
        });
    };
    return Menu{
        {menuChoice("Rr", "Enter R to reset all current hex DVs to fifty percent of their maximum",
                    andShowAgain([&session] {
                        for (tMetaMapHex& hex : session.hexes) halveDvs(hex);
                    })),
         menuChoice("D", "   or D to add a fixed amount to all hexes maximum DVs",
                    addToAll(maximumDv)),
         menuChoice("d", "   or d to add a fixed amount to all hexes current DVs",
                    addToAll(currentDv)),
         menuChoice("E", "   or E to add a fixed amount to all hexes maximum Econ",
                    addToAll(maximumEcon)),
         menuChoice("e", "   or e to add a fixed amount to all hexes current Econ",
                    addToAll(currentEcon)),
         menuText("   or enter anything else to quit")},
        true,
        [](char) { return AfterChoice::Leave; }};
}

void editAllHexes(HexMapSession& session) {
    runMenu(session.console, allHexesMenu(session));
}

// --- R: a rectangle ----------------------------------------------------------

struct Rectangle {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Brings the corners inside the map, upper left first; the lower right
// corner never lies above or left of the upper left one.
Rectangle clampRectangle(Rectangle r, std::int32_t columns, std::int32_t rows) {
    // The upper left corner is clamped first because the lower right one is measured against it.
    // On a map of 10 columns and 8 rows, the corners (-3, 2) and (20, 1) become (0, 2) and (9, 2).
    // std::clamp needs its upper bound to be no less than its lower one, so rows and columns must
    // be at least 1, which editHexMap ensures.
    r.y1 = std::clamp(r.y1, 0, rows - 1);
    r.x1 = std::clamp(r.x1, 0, columns - 1);
    r.y2 = std::min(std::max(r.y2, r.y1), rows - 1);
    r.x2 = std::min(std::max(r.x2, r.x1), columns - 1);
    return r;
}

Rectangle askRectangle(HexMapSession& session) {
    Console& console = session.console;
    console.line("This edits a rectangle of hexes (with additional restrictions if desired)");
    Rectangle r;
    r.x1 = askNumberAfter(
        console,
        "Enter the column (x coord) for the upper left corner of the hexes to be modified");
    r.y1 = askNumberAfter(
        console, "Enter the row (y coord) for the upper left corner of the hexes to be modified");
    r.x2 = askNumberAfter(
        console,
        "Enter the column (x coord) for the lower right corner of the hexes to be modified");
    r.y2 = askNumberAfter(
        console, "Enter the row (y coord) for the lower right corner of the hexes to be modified");
    // The menu receives clamped corners, so its loops can call session.at without testing each
    // coordinate.
    return clampRectangle(r, session.map.columns, session.map.rows);
}

// An answer to a rectangle command; nothing when the hexes stay as they are.
using RectangleAnswer = std::function<std::optional<std::int32_t>()>;
// What a command does to one hex with the answer.
using HexChange = void (*)(tMetaMapHex&, std::int32_t);

// The case of D matters: D sets the maximum DV, d changes the current one.
Menu rectangleMenu(HexMapSession& session, const Rectangle& r) {
    Console& console = session.console;
    // Asks the command's question, then changes every hex of the rectangle.
    auto change = [&session, &r](const RectangleAnswer& ask, HexChange apply) {
        // The question and the change are copied into the action, since both parameters are gone
        // when it runs. The session and the rectangle stay references and must live as long as the
        // menu.
        return andShowAgain([&session, &r, ask, apply] {
            const std::optional<std::int32_t> value = ask();
            // An unknown race or cartel letter ends the command here, before a single hex is
            // touched, and the menu shows again.
            if (!value) return;
            // Both corners are included, so a rectangle whose corners coincide changes exactly one
            // hex.
            for (std::int32_t y = r.y1; y <= r.y2; ++y) {
                for (std::int32_t x = r.x1; x <= r.x2; ++x) apply(session.at(x, y), *value);
            }
        });
    };
    const RectangleAnswer adjustment = [&console] { return askAdjustment(console); };
    // H has nothing to ask, so its question returns a fixed 0: an empty answer would make the
    // action stop before the loop. halveDvs never sees that number.
    return Menu{
        {menuText("Select the nature of the change you want to make:"),
         menuChoice("D", "Enter D to set a specific DV value",
                    change(adjustment,
                           [](tMetaMapHex& hex, std::int32_t v) {
                               maximumDv(hex) = v;  // sets, as its menu line says
                           })),
         menuChoice("d", "   or d to change DVs by a set amount",
                    change(adjustment,
                           [](tMetaMapHex& hex, std::int32_t v) {
                               currentDv(hex) = wrappingAdd(currentDv(hex), v);
                           })),
         // E changes the maximum and the current econ alike.
         menuChoice("Ee", "   or E to change econ by a set amount",
                    change(adjustment,
                           [](tMetaMapHex& hex, std::int32_t v) {
                               // One answer adjusts both fields, and each wraps separately: with
                               // -3, a maximum of 10 and a current of 4 become 7 and 1.
                               hex.maximumEcon = wrappingAdd(hex.maximumEcon, v);
                               hex.currentEcon = wrappingAdd(hex.currentEcon, v);
                           })),
         menuChoice(
             "Hh", "   or H to reset all DVs to 50% of max",
             change([] { return 0; }, [](tMetaMapHex& hex, std::int32_t) { halveDvs(hex); })),
         menuChoice("Rr", "   or R to set a specific empire type ",
                    change([&console] { return pickRace(console, "Pick the new owning race:"); },
                           [](tMetaMapHex& hex, std::int32_t v) { owningRace(hex) = v; })),
         menuChoice("Cc", "   or C to set a specific cartel type ",
                    change([&console] { return pickCartel(console, "Pick the new local cartel:"); },
                           [](tMetaMapHex& hex, std::int32_t v) { cartel(hex) = v; })),
         menuChoice("Tt", "   or T to set a specific terrain type ",
                    change(
                        [&console] {
                            // A number outside the terrain range still counts as an answer here;
                            // setTerrainFromNumber then turns it down for each hex, so the
                            // rectangle keeps its terrain.
                            return askTerrainNumber(console,
                                                    "Pick the new terrain type (there are "
                                                    "multiple variants for most types):");
                        },
                        setTerrainFromNumber)),
         menuChoice("Qq", "   or Q to quit", leave)},
        true,
        sayAndShowAgain(console, "Invalid command entered")};
}

void editRectangle(HexMapSession& session) {
    // The rectangle is asked once and kept in this local, because the menu's actions refer to it
    // until runMenu returns. Each command of this menu run works on the same hexes.
    const Rectangle r = askRectangle(session);
    runMenu(session.console, rectangleMenu(session, r));
}

// --- S: substitution ---------------------------------------------------------

std::int32_t askBaseNumber(Console& console, std::string_view question) {
    // Returns the typed number as it is; the caller turns it into a base code, where numbers
    // outside 1 to 5 become 0.
    return console.askNumber([&] {
        console.line(question);
        console.line("1 for LP, 2 for DefSat, 3 for base, 4 for Bats, 5 for SB");
        console.line("or any other integer value for no base");
    });
}

std::int32_t askPlanetNumber(Console& console, std::string_view question) {
    return console.askNumber([&] {
        console.line(question);
        console.line("0, 1, or 2 for homeworld");
        console.line("3, 4, or 5 for core world");
        console.line("6, 7, or 8 for colony");
        console.line("or any other integer value for no planet");
    });
}

// An unknown letter at a substitution question stands for code -1.
constexpr std::int32_t kUnknownLetterCode = -1;

// Every hex that `matches` the old value is given the new one by `change`.
template <typename Matches, typename Change>
void substitute(std::span<tMetaMapHex> hexes, Matches matches, Change change) {
    // Each hex is tested and changed in a single pass, so a hex that has just received the new
    // value is not tested again.
    for (tMetaMapHex& hex : hexes) {
        if (matches(hex)) change(hex);
    }
}

void substituteBases(HexMapSession& s) {
    // Both answers become stored codes before the comparison. Old type 1 and new type 5 turn each
    // hex with base code 16 into one with code 1, and an old type such as 9 becomes 0 and picks
    // the hexes without a base.
    const std::int32_t from =
        baseCodeOfNumber(askBaseNumber(s.console, "Pick the old base type (to be replaced):"));
    const std::int32_t to = baseCodeOfNumber(askBaseNumber(s.console, "Pick the new base type:"));
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return h.base == from; },
        [&](tMetaMapHex& h) { h.base = to; });
}

void substitutePlanets(HexMapSession& s) {
    // The old planet stays a number while the new one becomes a code at once, because the match
    // needs to tell "no planet" apart from planet number 0.
    const std::optional<std::int32_t> from =
        planetNumberTyped(askPlanetNumber(s.console, "Pick the old planet type (to be replaced):"));
    const std::int32_t to =
        planetCodeOfNumber(askPlanetNumber(s.console, "Pick the new planet type:"));
    // Two empty optionals compare equal, so an old type of 9 matches each hex whose code is not a
    // single planet bit. With 6 as the new type, those hexes get code 64.
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return planetNumberOfCode(h.planet) == from; },
        [&](tMetaMapHex& h) { h.planet = to; });
}

void substituteTerrain(HexMapSession& s) {
    // Both answers stay terrain numbers: the old one is compared with the number worked out from
    // each hex, the new one is converted when it is written.
    const std::int32_t from = askTerrainNumber(
        s.console,
        "Pick the old terrain type (to be replaced) - there are multiple variants for most "
        "types:");
    const std::int32_t to = askTerrainNumber(s.console, "Pick the new terrain type:");
    // Old number 0 matches code 1 and also codes that are no single terrain bit, since
    // terrainNumberOfCode gives 0 for those. A new number outside 0 to 26 leaves the matching
    // hexes unchanged.
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return terrainNumberOfCode(h.terrain) == from; },
        [&](tMetaMapHex& h) { setTerrainFromNumber(h, to); });
}

void substituteMaximumDv(HexMapSession& s) {
    const std::int32_t from = askNumberAfter(s.console, "Enter the old DV (to be replaced):");
    const std::int32_t to = askNumberAfter(s.console, "Enter the new DV to be used:");
    // The current DV takes no part, neither in the match nor in the change.
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return maximumDv(h) == from; },
        [&](tMetaMapHex& h) { maximumDv(h) = to; });
}

void substituteEcon(HexMapSession& s) {
    const std::int32_t from = askNumberAfter(s.console, "Enter the old Econ (to be replaced):");
    const std::int32_t to = askNumberAfter(s.console, "Enter the new Econ to be used:");
    // Only the maximum decides the match, but both values are overwritten: replacing 5 by 8 turns
    // a maximum of 5 with a current of 3 into 8 and 8.
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return h.maximumEcon == from; },
        [&](tMetaMapHex& h) {
            h.maximumEcon = to;
            h.currentEcon = to;
        });
}

void substituteRaces(HexMapSession& s) {
    const std::int32_t from = pickRace(s.console, "Pick the old (to be replaced) owning race:")
                                  .value_or(kUnknownLetterCode);
    // The old and the new letter are read in separate statements, which fixes the order of the two
    // questions.
    const std::int32_t to =
        pickRace(s.console, "Pick the new owning race:").value_or(kUnknownLetterCode);
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return owningRace(h) == from; },
        [&](tMetaMapHex& h) { owningRace(h) = to; });
}

void substituteCartels(HexMapSession& s) {
    const std::int32_t from = pickCartel(s.console, "Enter the old cartel (to be replaced):")
                                  .value_or(kUnknownLetterCode);
    const std::int32_t to =
        pickCartel(s.console, "Enter the new cartel to be used:").value_or(kUnknownLetterCode);
    // Only the cartel slot is compared and written, so the owning race of a matching hex stays as
    // it is.
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return cartel(h) == from; },
        [&](tMetaMapHex& h) { cartel(h) = to; });
}

Menu substitutionMenu(HexMapSession& session) {
    // Wraps one of the substitute functions as a menu action. The function pointer is copied and
    // the session is referenced, so the session must outlive the menu.
    auto substitution = [&session](void (*substitute)(HexMapSession&)) {
        return andShowAgain([&session, substitute] { substitute(session); });
    };
    return Menu{{menuText("Select the kind of subsitution you would like to perform"),
                 menuChoice("B", "Enter B for bases", substitution(substituteBases)),
                 menuChoice("P", "   or P for planets", substitution(substitutePlanets)),
                 menuChoice("T", "   or T for terrain", substitution(substituteTerrain)),
                 menuChoice("D", "   or D for max DV", substitution(substituteMaximumDv)),
                 menuChoice("E", "   or E for econ", substitution(substituteEcon)),
                 menuChoice("R", "   or R for race (empire)", substitution(substituteRaces)),
                 menuChoice("C", "   or C for cartel", substitution(substituteCartels)),
                 menuChoice("Q", "   or Q to quit", leave)},
                false,
                [&session](char typed) {
                    // Echoes the rejected character; the flush makes the message visible before
                    // the menu asks again.
                    session.console.out()
                        << "Invalid selection: " << typed << ", please try again\n"
                        << std::flush;
                    return AfterChoice::ShowAgain;
                }};
}

void editBySubstitution(HexMapSession& session) {
    runMenu(session.console, substitutionMenu(session));
}

// --- I: single hexes ---------------------------------------------------------

// A menu line that shows the current value of what it changes.
template <class... Parts>
std::string showing(const Parts&... parts) {
    // The text is built when the menu is built, so the values in a line are a snapshot and do not
    // follow later changes to the hex.
    std::ostringstream line;
    (line << ... << parts);
    return line.str();
}

// One command on one hex, then the menu ends; the case of D and E matters,
// and every other letter is taken in upper case only.
Menu singleHexMenu(tMetaMapHex& hex, std::int32_t column, std::int32_t row, Console& console) {
    // Builds the action that overwrites one numeric field without a range check. The question is
    // kept as a string_view, so its text must outlive the menu; the callers pass string literals.
    auto setTo = [&hex, &console](HexField field, std::string_view question) {
        return andLeave(
            [&hex, &console, field, question] { field(hex) = askNumberAfter(console, question); });
    };
    // The choices that change the hex also end the menu, so the "current" values in its lines are
    // never shown again after they have gone stale. An invalid command changes nothing, so showing
    // the same lines again is still correct.
    return Menu{
        {menuText(showing("Modifying map hex (", column, ',', row, ')')),
         menuChoice("R",
                    showing("Enter R to set the owning race and cartel (current:",
                            raceName(owningRace(hex)), ", ", raceName(cartel(hex)), ')'),
                    andLeave([&hex, &console] {
                        // The two questions are independent: an unknown race letter keeps the old
                        // race, and the cartel is still asked.
                        if (const auto race = pickRace(console, "Pick the new owning race:")) {
                            owningRace(hex) = *race;
                        }
                        if (const auto code = pickCartel(console, "Pick the new local cartel:")) {
                            cartel(hex) = *code;
                        }
                    })),
         menuChoice(
             "B", showing("   or B to set the type of base (current:", baseName(hex.base), ", )"),
             andLeave([&hex, &console] {
                 // The answer always replaces the base: 4 stores code 2, and 9 stores 0, which
                 // removes the base.
                 hex.base = baseCodeOfNumber(console.askNumber([&] {
                     console.line("Pick the new base type:");
                     console.line("1 for LP, 2 for DefSat, 3 for base, 4 for Bats, 5 for SB");
                     console.line("or any other value for no base");
                 }));
             })),
         menuChoice("P",
                    showing("   or P to set the type of planet (current:", planetName(hex.planet),
                            planetListSeparator(hex.planet), ')'),
                    andLeave([&hex, &console] {
                        // As with the base, an answer outside the range clears the field: 4 stores
                        // 1 << 4 = 16, while 9 stores 0.
                        hex.planet = planetCodeOfNumber(console.askNumber([&] {
                            console.line("Pick the new planet type:");
                            console.line("0, 1, or 2 for homeworld");
                            console.line("3, 4, or 5 for core world");
                            console.line("6, 7, or 8 for colony");
                            console.line("or anything else for no planet");
                        }));
                    })),
         menuChoice("T",
                    showing("   or T to set the type of terrain (current:",
                            terrainName(hex.terrain), ", )"),
                    andLeave([&hex, &console] {
                        // Unlike base and planet, a number out of range keeps the old terrain
                        // instead of clearing it.
                        setTerrainFromNumber(hex, askTerrainNumber(console,
                                                                   "Pick the new terrain type "
                                                                   "(there are multiple variants "
                                                                   "for most types):"));
                    })),
         menuChoice(
             "D",
             showing("   or D to set the maximum defensive value (current:", maximumDv(hex), ')'),
             setTo(maximumDv, "Please enter the new maximum defensive value")),
         menuChoice(
             "d",
             showing("   or d to set the current defensive value (current:", currentDv(hex), ')'),
             setTo(currentDv, "Please enter the new current defensive value")),
         // The econ prompt really reads "defensive" here.
         menuChoice(
             "E",
             showing("   or E to set the maximum economic value (current:", hex.maximumEcon, ')'),
             setTo(maximumEcon, "Please enter the new maximum defensive value")),
         menuChoice(
             "e",
             showing("   or e to set the current economic value (current:", hex.currentEcon, ')'),
             setTo(currentEcon, "Please enter the new current economic value")),
         menuChoice("C", "   or C to cancel",
                    andLeave([&console] { console.line("Cancelling hex modification"); })),
         menuText(""), menuText(kNoUndoWarning)},
        true,
        [&console](char typed) {
            console.out() << "An invalid command was entered: " << typed << '\n' << std::flush;
            console.line("Please try again");
            console.line();
            return AfterChoice::ShowAgain;
        }};
}

void editSingleHex(tMetaMapHex& hex, std::int32_t column, std::int32_t row, Console& console) {
    // The menu is built anew on each call, which is what brings the hex's present values into its
    // lines.
    runMenu(console, singleHexMenu(hex, column, row, console));
}

// Asks until the answer lies in 0 to limit - 1.
std::int32_t askCoordinate(Console& console, std::string_view question, std::int32_t limit) {
    // The limit must be at least 1, since no answer could end the loop otherwise; editHexMap turns
    // away maps without columns or rows.
    for (;;) {
        const std::int32_t value = console.askNumber([&] {
            // The subtraction binds tighter than the stream operator, so a limit of 10 shows 9,
            // the highest answer accepted.
            console.out() << question << limit - 1 << '\n' << std::flush;
        });
        if (value >= 0 && value < limit) return value;
        console.line("Invalid choice");
    }
}

void editIndividualHexes(HexMapSession& session) {
    Console& console = session.console;
    do {
        // Both coordinates have passed the range check when session.at uses them, as that function
        // requires.
        const std::int32_t column =
            askCoordinate(console, "Pick a column (x-coord) between 0 and ", session.map.columns);
        const std::int32_t row =
            askCoordinate(console, "Pick a row (y-coord) between 0 and ", session.map.rows);
        editSingleHex(session.at(column, row), column, row, console);
        // Asked after a cancelled change too, because the hex menu does not report how it ended.
        // Either case of E goes on to another hex, as upper folds the answer.
        console.line("Enter E to edit another hex,");
        console.line("   or anything else to quit");
    } while (upper(console.readChar()) == 'E');
}

// One mode, then the editor ends; another letter shows the menu again.
Menu mapMenu(HexMapSession& session) {
    // Wraps a mode function so that the map menu ends once the mode returns; working in a second
    // mode means entering the map editor again.
    auto mode = [&session](void (*edit)(HexMapSession&)) {
        return andLeave([&session, edit] { edit(session); });
    };
    return Menu{
        {menuChoice("A", "Enter A to modify ALL hexes simultaneously", mode(editAllHexes)),
         menuChoice("R", "   or R to modify a rectangular block of hexes", mode(editRectangle)),
         menuChoice("S",
                    "   or S to globally substitute one feature type (base, terrain, etc) "
                    "for another",
                    mode(editBySubstitution)),
         menuChoice("I", "   or I to modify hexes individually", mode(editIndividualHexes)),
         menuChoice("Q", "   or Q to quit", leave)},
        false,
        [](char) { return AfterChoice::ShowAgain; }};
}

}  // namespace

void editHexMap(const tMapObject& map, std::span<tMetaMapHex> hexes, Console& console) {
    console.line();
    console.line("EDITING THE HEX MAP");
    // Without hexes the rectangle has no corner to clamp to and no
    // coordinate could be picked.
    if (map.columns <= 0 || map.rows <= 0) {
        // This test has to come before any mode runs: clampRectangle needs an upper bound of at
        // least 0, and askCoordinate would reject every answer.
        console.line("The map has no hexes to edit");
        return;
    }
    // The array must hold at least one hex for each map position, because HexMapSession::at
    // indexes the span without a bounds check. The size is cast to a signed type for the
    // comparison with hexCount.
    if (static_cast<std::int64_t>(hexes.size()) < hexCount(map)) {
        console.line("Bad map construction, unable to edit");
        return;
    }
    // The session is a local that lasts until runMenu returns, so the references held by the menus
    // and their actions stay valid throughout.
    HexMapSession session{map, hexes, console};
    runMenu(console, mapMenu(session));
}

}  // namespace dbmaint
