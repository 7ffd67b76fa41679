#include "hex_map_editor.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "../core/name_tables.h"
#include "editor_prompts.h"
#include "hex_codes.h"

namespace dbmaint {

namespace {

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
    currentDv(hex) = halvedDv(maximumDv(hex));
    hex.currentDv[kCartelSlot] = halvedDv(hex.maximumDv[kCartelSlot]);
}

void setTerrainFromNumber(tMetaMapHex& hex, std::int32_t number) {
    if (const std::optional<std::int32_t> code = terrainCodeOfNumber(number)) hex.terrain = *code;
}

// The map, its hexes (row by row) and the console of one editing session.
struct HexMapSession {
    const tMapObject& map;
    std::vector<tMetaMapHex>& hexes;
    Console& console;

    // The caller has made sure that the column and row lie inside the map
    // and that the array holds columns x rows hexes.
    tMetaMapHex& at(std::int32_t column, std::int32_t row) {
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
    return raceCodeOfLetter(console.readChar());
}

std::optional<std::int32_t> pickCartel(Console& console, std::string_view question) {
    console.line(question);
    showCartelLetters(console);
    return cartelCodeOfLetter(console.readChar());
}

void showTerrainChoices(Console& console) {
    console.line("Enter 0..5 for empty space");
    console.line("   or 6..11 for asteroids");
    console.line("   or 12..17 for nebulae");
    console.line("   or 18..23 for black holes");
    console.line("   or 24 for dust clouds");
    console.line("   or 25 for shipping lane");
}

std::int32_t askTerrainNumber(Console& console, std::string_view question) {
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

void showAllHexesMenu(Console& console) {
    console.line("Enter R to reset all current hex DVs to fifty percent of their maximum");
    console.line("   or D to add a fixed amount to all hexes maximum DVs");
    console.line("   or d to add a fixed amount to all hexes current DVs");
    console.line("   or E to add a fixed amount to all hexes maximum Econ");
    console.line("   or e to add a fixed amount to all hexes current Econ");
    console.line("   or enter anything else to quit");
}

void editAllHexes(HexMapSession& session) {
    Console& console = session.console;
    for (;;) {
        showAllHexesMenu(console);
        const char command = console.readChar();
        if (std::string_view("RrDdEe").find(command) == std::string_view::npos) return;
        const std::int32_t a = upper(command) == 'R' ? 0 : askAdjustment(console);
        for (tMetaMapHex& hex : session.hexes) {
            switch (command) {
                case 'D':
                    maximumDv(hex) = wrappingAdd(maximumDv(hex), a);
                    break;
                case 'd':
                    currentDv(hex) = wrappingAdd(currentDv(hex), a);
                    break;
                case 'E':
                    hex.maximumEcon = wrappingAdd(hex.maximumEcon, a);
                    break;
                case 'e':
                    hex.currentEcon = wrappingAdd(hex.currentEcon, a);
                    break;
                default:
                    halveDvs(hex);
                    break;
            }
        }
    }
}

// --- R: a rectangle ----------------------------------------------------------

struct Rectangle {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Brings the corners inside the map, upper left first; the lower right
// corner never lies above or left of the upper left one.
Rectangle clampRectangle(Rectangle r, std::int32_t columns, std::int32_t rows) {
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
    return clampRectangle(r, session.map.columns, session.map.rows);
}

void showRectangleMenu(Console& console) {
    console.line("Select the nature of the change you want to make:");
    console.line("Enter D to set a specific DV value");
    console.line("   or d to change DVs by a set amount");
    console.line("   or E to change econ by a set amount");
    console.line("   or H to reset all DVs to 50% of max");
    console.line("   or R to set a specific empire type ");
    console.line("   or C to set a specific cartel type ");
    console.line("   or T to set a specific terrain type ");
    console.line("   or Q to quit");
}

// One rectangle command with its answer: what to do to every hex in it.
struct RectangleChange {
    char command = 0;
    std::optional<std::int32_t> value;  // nothing: the hexes stay as they are
};

// Asks the question that goes with a command; nothing for an unknown command.
std::optional<RectangleChange> askRectangleChange(char command, Console& console) {
    switch (command) {
        case 'C':
        case 'c':
            return RectangleChange{'C', pickCartel(console, "Pick the new local cartel:")};
        case 'R':
        case 'r':
            return RectangleChange{'R', pickRace(console, "Pick the new owning race:")};
        case 'T':
        case 't':
            return RectangleChange{'T',
                                   askTerrainNumber(console,
                                                    "Pick the new terrain type (there are multiple "
                                                    "variants for most types):")};
        case 'H':
        case 'h':
            return RectangleChange{'H', 0};
        case 'D':
        case 'd':
        case 'E':
        case 'e':
            return RectangleChange{command, askAdjustment(console)};
        default:
            return std::nullopt;
    }
}

void applyToHex(const RectangleChange& change, tMetaMapHex& hex) {
    const std::int32_t v = *change.value;
    switch (change.command) {
        case 'C':
            cartel(hex) = v;
            break;
        case 'R':
            owningRace(hex) = v;
            break;
        case 'T':
            setTerrainFromNumber(hex, v);
            break;
        case 'H':
            halveDvs(hex);
            break;
        case 'D':
            maximumDv(hex) = v;
            break;  // sets, as its menu line says
        case 'd':
            currentDv(hex) = wrappingAdd(currentDv(hex), v);
            break;
        default:  // E and e both change the maximum and the current econ
            hex.maximumEcon = wrappingAdd(hex.maximumEcon, v);
            hex.currentEcon = wrappingAdd(hex.currentEcon, v);
            break;
    }
}

void editRectangle(HexMapSession& session) {
    Console& console = session.console;
    const Rectangle r = askRectangle(session);
    for (;;) {
        showRectangleMenu(console);
        const char command = console.readChar();
        if (upper(command) == 'Q') return;
        const std::optional<RectangleChange> change = askRectangleChange(command, console);
        if (!change) {
            console.line("Invalid command entered");
            continue;
        }
        if (!change->value) continue;
        for (std::int32_t y = r.y1; y <= r.y2; ++y) {
            for (std::int32_t x = r.x1; x <= r.x2; ++x) applyToHex(*change, session.at(x, y));
        }
    }
}

// --- S: substitution ---------------------------------------------------------

void showSubstitutionMenu(Console& console) {
    console.line("Select the kind of subsitution you would like to perform");
    console.line("Enter B for bases");
    console.line("   or P for planets");
    console.line("   or T for terrain");
    console.line("   or D for max DV");
    console.line("   or E for econ");
    console.line("   or R for race (empire)");
    console.line("   or C for cartel");
    console.line("   or Q to quit");
}

std::int32_t askBaseNumber(Console& console, std::string_view question) {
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
void substitute(std::vector<tMetaMapHex>& hexes, Matches matches, Change change) {
    for (tMetaMapHex& hex : hexes) {
        if (matches(hex)) change(hex);
    }
}

void substituteBases(HexMapSession& s) {
    const std::int32_t from =
        baseCodeOfNumber(askBaseNumber(s.console, "Pick the old base type (to be replaced):"));
    const std::int32_t to = baseCodeOfNumber(askBaseNumber(s.console, "Pick the new base type:"));
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return h.base == from; },
        [&](tMetaMapHex& h) { h.base = to; });
}

void substitutePlanets(HexMapSession& s) {
    const std::optional<std::int32_t> from =
        planetNumberTyped(askPlanetNumber(s.console, "Pick the old planet type (to be replaced):"));
    const std::int32_t to =
        planetCodeOfNumber(askPlanetNumber(s.console, "Pick the new planet type:"));
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return planetNumberOfCode(h.planet) == from; },
        [&](tMetaMapHex& h) { h.planet = to; });
}

void substituteTerrain(HexMapSession& s) {
    const std::int32_t from = askTerrainNumber(
        s.console,
        "Pick the old terrain type (to be replaced) - there are multiple variants for most "
        "types:");
    const std::int32_t to = askTerrainNumber(s.console, "Pick the new terrain type:");
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return terrainNumberOfCode(h.terrain) == from; },
        [&](tMetaMapHex& h) { setTerrainFromNumber(h, to); });
}

void substituteMaximumDv(HexMapSession& s) {
    const std::int32_t from = askNumberAfter(s.console, "Enter the old DV (to be replaced):");
    const std::int32_t to = askNumberAfter(s.console, "Enter the new DV to be used:");
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return maximumDv(h) == from; },
        [&](tMetaMapHex& h) { maximumDv(h) = to; });
}

void substituteEcon(HexMapSession& s) {
    const std::int32_t from = askNumberAfter(s.console, "Enter the old Econ (to be replaced):");
    const std::int32_t to = askNumberAfter(s.console, "Enter the new Econ to be used:");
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
    substitute(
        s.hexes, [&](tMetaMapHex& h) { return cartel(h) == from; },
        [&](tMetaMapHex& h) { cartel(h) = to; });
}

void editBySubstitution(HexMapSession& session) {
    Console& console = session.console;
    for (;;) {
        showSubstitutionMenu(console);
        const char command = console.readChar();
        switch (upper(command)) {
            case 'B':
                substituteBases(session);
                break;
            case 'P':
                substitutePlanets(session);
                break;
            case 'T':
                substituteTerrain(session);
                break;
            case 'D':
                substituteMaximumDv(session);
                break;
            case 'E':
                substituteEcon(session);
                break;
            case 'R':
                substituteRaces(session);
                break;
            case 'C':
                substituteCartels(session);
                break;
            case 'Q':
                return;
            default:
                console.out() << "Invalid selection: " << command << ", please try again\n"
                              << std::flush;
                break;
        }
    }
}

// --- I: single hexes ---------------------------------------------------------

void showSingleHexMenu(Console& console, tMetaMapHex& hex, std::int32_t column, std::int32_t row) {
    std::ostream& out = console.out();
    out << "Modifying map hex (" << column << ',' << row << ")\n";
    out << "Enter R to set the owning race and cartel (current:" << raceName(owningRace(hex))
        << ", " << raceName(cartel(hex)) << ")\n";
    out << "   or B to set the type of base (current:" << baseName(hex.base) << ")\n";
    out << "   or P to set the type of planet (current:" << planetName(hex.planet) << ")\n";
    out << "   or T to set the type of terrain (current:" << terrainName(hex.terrain) << ")\n";
    out << "   or D to set the maximum defensive value (current:" << maximumDv(hex) << ")\n";
    out << "   or d to set the current defensive value (current:" << currentDv(hex) << ")\n";
    out << "   or E to set the maximum economic value (current:" << hex.maximumEcon << ")\n";
    out << "   or e to set the current economic value (current:" << hex.currentEcon << ")\n";
    out << std::flush;
    console.line("   or C to cancel");
    console.line();
    console.line("WARNING: there is no error checking, and no UNDO, so BE CAREFUL!");
}

// Carries out one single-hex command; false when the command is unknown.
bool runSingleHexCommand(char command, tMetaMapHex& hex, Console& console) {
    switch (command) {
        case 'R':
            if (const auto race = pickRace(console, "Pick the new owning race:")) {
                owningRace(hex) = *race;
            }
            if (const auto code = pickCartel(console, "Pick the new local cartel:")) {
                cartel(hex) = *code;
            }
            return true;
        case 'B':
            hex.base = baseCodeOfNumber(console.askNumber([&] {
                console.line("Pick the new base type:");
                console.line("1 for LP, 2 for DefSat, 3 for base, 4 for Bats, 5 for SB");
                console.line("or any other value for no base");
            }));
            return true;
        case 'P':
            hex.planet = planetCodeOfNumber(console.askNumber([&] {
                console.line("Pick the new planet type:");
                console.line("0, 1, or 2 for homeworld");
                console.line("3, 4, or 5 for core world");
                console.line("6, 7, or 8 for colony");
                console.line("or anything else for no planet");
            }));
            return true;
        case 'T':
            setTerrainFromNumber(hex,
                                 askTerrainNumber(console,
                                                  "Pick the new terrain type (there are multiple "
                                                  "variants for most types):"));
            return true;
        case 'D':
            maximumDv(hex) =
                askNumberAfter(console, "Please enter the new maximum defensive value");
            return true;
        case 'd':
            currentDv(hex) =
                askNumberAfter(console, "Please enter the new current defensive value");
            return true;
        case 'E':
            // The econ prompt really reads "defensive" here.
            hex.maximumEcon =
                askNumberAfter(console, "Please enter the new maximum defensive value");
            return true;
        case 'e':
            hex.currentEcon =
                askNumberAfter(console, "Please enter the new current economic value");
            return true;
        case 'C':
            console.line("Cancelling hex modification");
            return true;
        default:
            return false;
    }
}

// One command on one hex; an unknown command shows the hex's menu again.
void editSingleHex(tMetaMapHex& hex, std::int32_t column, std::int32_t row, Console& console) {
    for (;;) {
        showSingleHexMenu(console, hex, column, row);
        const char command = console.readChar();
        if (runSingleHexCommand(command, hex, console)) return;
        console.out() << "An invalid command was entered: " << command << '\n' << std::flush;
        console.line("Please try again");
        console.line();
    }
}

// Asks until the answer lies in 0 to limit - 1.
std::int32_t askCoordinate(Console& console, std::string_view question, std::int32_t limit) {
    for (;;) {
        const std::int32_t value = console.askNumber([&] {
            console.out() << question << limit - 1 << '\n' << std::flush;
        });
        if (value >= 0 && value < limit) return value;
        console.line("Invalid choice");
    }
}

void editIndividualHexes(HexMapSession& session) {
    Console& console = session.console;
    do {
        const std::int32_t column =
            askCoordinate(console, "Pick a column (x-coord) between 0 and ", session.map.columns);
        const std::int32_t row =
            askCoordinate(console, "Pick a row (y-coord) between 0 and ", session.map.rows);
        editSingleHex(session.at(column, row), column, row, console);
        console.line("Enter E to edit another hex,");
        console.line("   or anything else to quit");
    } while (upper(console.readChar()) == 'E');
}

void showMapMenu(Console& console) {
    console.line("Enter A to modify ALL hexes simultaneously");
    console.line("   or R to modify a rectangular block of hexes");
    console.line(
        "   or S to globally substitute one feature type (base, terrain, etc) for another");
    console.line("   or I to modify hexes individually");
    console.line("   or Q to quit");
}

}  // namespace

void editHexMap(const tMapObject& map, std::vector<tMetaMapHex>& hexes, Console& console) {
    console.line();
    console.line("EDITING THE HEX MAP");
    // Without hexes the rectangle has no corner to clamp to and no
    // coordinate could be picked.
    if (map.columns <= 0 || map.rows <= 0) {
        console.line("The map has no hexes to edit");
        return;
    }
    if (static_cast<std::int64_t>(hexes.size()) < hexCount(map)) {
        console.line("Bad map construction, unable to edit");
        return;
    }
    HexMapSession session{map, hexes, console};
    for (;;) {
        showMapMenu(console);
        switch (upper(console.readChar())) {
            case 'Q':
                return;
            case 'A':
                editAllHexes(session);
                return;
            case 'R':
                editRectangle(session);
                return;
            case 'S':
                editBySubstitution(session);
                return;
            case 'I':
                editIndividualHexes(session);
                return;
            default:
                break;
        }
    }
}

}  // namespace dbmaint
