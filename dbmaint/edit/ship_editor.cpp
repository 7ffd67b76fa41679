/*
 * Changes one ship in place through a menu that keeps returning until Q. Each command writes
 * straight into the ship record, so there is no step that saves or cancels the edits as a whole;
 * only a failed change of type restores what it replaced. Changes to type, BPV, hull class or name
 * raise a shared flag, which editShip returns so that its caller can bring the character's summary
 * up to date. The shipyard entry point finds the ship by id first and then runs the same menu.
 */
#include "ship_editor.h"

#include <cctype>
#include <string>

#include "../core/menu.h"
#include "../core/record_header.h"
#include "editor_prompts.h"
#include "ship_systems_menu.h"

namespace dbmaint {

namespace {

// Keeps the low eight bits without a range check: 300 is stored as 44 and -1 as 255.
std::uint8_t lowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value);
}

// A text answer after a command or a number: the rest of that input line is
// thrown away first.
std::string readTextAnswer(Console& console) {
    console.discardRestOfLine();
    return console.readLine(kTextLimit);
}

// T: the new type is stored first, so that the ship list can be searched for
// it; a failed assignment puts the old type back.
bool retypeShip(tShip& ship, const SessionState& session, Console& console,
                const ShipListOpener& openList) {
    console.line("Enter the new ship type (currently:" + ship.shipType + ")");
    // The old type is copied before the prompt's answer overwrites it, since assignShipType takes
    // the type to look for from the ship itself.
    std::string previous = ship.shipType;
    ship.shipType = readTextAnswer(console);
    if (assignShipType(ship, openList, session, console)) return true;
    console.line("Unable to perform update, restoring previous ship type");
    // Restoring the type alone is enough: assignShipType reports failure only when it has applied
    // no column, so the other fields are still the old ones.
    ship.shipType = std::move(previous);
    return false;
}

// Works from the totals already stored, so it undoes damage but never adds a system the ship did
// not have.
void repairShip(tShip& ship, Console& console) {
    console.line("Repairing all ship systems");
    for (int s = 0; s < kSystemCount; ++s) {
        const auto system = static_cast<SystemId>(s);
        const SystemPair pair = systemOf(ship, system);
        // Both halves of the pair get the total, which makes the system undamaged.
        setSystem(ship, system, {pair.total, pair.total});
    }
    // Each hardpoint takes two bytes, the number of weapons and then the number undamaged. Copying
    // the first over the second repairs it.
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        const std::size_t at = block::kWeaponHardpoints + 2 * i;
        ship.systemsBlock[at + 1] = ship.systemsBlock[at];
    }
}

void restockShip(tShip& ship, const SessionState& session, Console& console) {
    console.line("Restocking all ship supplies");
    Supplies& s = ship.supplies;
    // Supplies are filled from the stored maximums, so those must be right before this command is
    // used. The count and loaded fields are set together to keep them equal.
    setBlockByte(ship, block::kShuttlesLoaded, blockByte(ship, block::kShuttlesMax));
    s.marinesCount = s.marinesLoaded = s.marinesMax;
    s.tBombsCount = s.tBombsLoaded = s.tBombsMax;
    s.sparesCount = s.sparesLoaded = s.sparesMax;
    // The drone speed follows the session's current era, replacing a speed chosen earlier with the
    // D command.
    setBlockByte(ship, block::kDroneSpeed, lowByte(session.currentEra));
    const std::uint8_t current = blockByte(ship, block::kDronesCurrent);
    const std::uint8_t maximum = blockByte(ship, block::kDronesMax);
    // Both drone bytes end up at the larger of the two: 4 of 12 becomes 12 of 12, and 12 of 4 also
    // becomes 12 of 12. The comparison is signed, so a byte of 200 counts as -56.
    if (static_cast<std::int8_t>(current) < static_cast<std::int8_t>(maximum)) {
        setBlockByte(ship, block::kDronesCurrent, maximum);
    } else if (static_cast<std::int8_t>(maximum) < static_cast<std::int8_t>(current)) {
        setBlockByte(ship, block::kDronesMax, current);
    }
    for (FighterBay& bay : ship.fighterBays) {
        // A capacity of zero, or a byte that is negative when read as signed, leaves the bay's
        // current count as it was.
        if (static_cast<std::int8_t>(bay.fightersMax) > 0) bay.fightersCurrent = bay.fightersMax;
    }
}

// Goes through every bay with no way to skip one; to keep a bay unchanged, its old values must be
// typed again.
void editFighters(tShip& ship, Console& console) {
    console.line();
    console.line("Updating ship fighter information");
    console.line();
    for (std::size_t j = 0; j < ship.fighterBays.size(); ++j) {
        FighterBay& bay = ship.fighterBays[j];
        bay.fightersMax = lowByte(console.askNumber([&] {
            console.out() << "Enter the maximum number of fighters for bay " << j << " (currently "
                          << unsigned{bay.fightersMax} << "):" << std::flush;
        }));
        // Not compared with the capacity just entered, so the person typing must keep the two
        // consistent.
        bay.fightersCurrent = lowByte(console.askNumber([&] {
            console.out() << "Now enter the current number of fighters in the bay:" << std::flush;
        }));
        console.out() << "Enter the type of fighters for the bay (e.g. Hornet.I):" << std::flush;
        // The number prompt leaves the rest of its line unread, and readTextAnswer drops that
        // first; otherwise the leftover would be taken as the fighter type.
        std::string type = readTextAnswer(console);
        bay.fighterType = type;
        bay.fighterTypeCopy = std::move(type);
    }
}

// Sets speed and type for the ship as a whole; racks and drone counts stay as they are. Both
// questions have a default, so every key stores something and the old settings cannot be kept by
// pressing another key.
void editDrones(tShip& ship, Console& console) {
    console.line("Drone editing is only partially supported");
    console.line("Enter F for fast drones, M for medium speed, anything else for slow drones");
    switch (std::toupper(static_cast<unsigned char>(console.readChar()))) {
        case 'F':
            setBlockByte(ship, block::kDroneSpeed, 2);
            break;
        case 'M':
            setBlockByte(ship, block::kDroneSpeed, 1);
            break;
        default:
            setBlockByte(ship, block::kDroneSpeed, 0);
            break;
    }
    console.line(
        "Enter 1 for type I drones, 2 for type II, 3 for type III, anything else for type IV");
    switch (console.readChar()) {
        case '1':
            setBlockByte(ship, block::kDroneType, 0);
            break;
        case '2':
            setBlockByte(ship, block::kDroneType, 1);
            break;
        case '3':
            setBlockByte(ship, block::kDroneType, 2);
            break;
        default:
            setBlockByte(ship, block::kDroneType, 3);
            break;
    }
}

// Only hardpoints that already mount weapons are offered; the ship list
// decides what a hardpoint mounts. The drone questions follow.
void editWeapons(tShip& ship, Console& console) {
    console.line(
        "Editing ship weapon systems: currently you can only increase/decrease the number of "
        "weapons mounted on any hardpoint, not add new weapons or change types (the shiplist "
        "entry for the hardpoint regulates the weapon type used)");
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        const std::size_t at = block::kWeaponHardpoints + 2 * i;
        // A reference into the block, so the assignment below changes the ship directly, and the
        // prompt shows the old count until then.
        std::uint8_t& count = ship.systemsBlock[at];
        // Entering 0 weapons therefore hides the hardpoint from later passes of this command; a
        // new type from the ship list can fill it again.
        if (count == 0) continue;
        const std::int32_t n = console.askNumber([&] {
            console.out() << "Enter the number of weapons on hardpoint " << i
                          << " (currently: " << unsigned{count} << ")" << std::flush;
        });
        count = lowByte(n);
        // The second byte of the pair is what repairShip resets to the full count.
        ship.systemsBlock[at + 1] = lowByte(console.askNumber([&] {
            console.out() << "Now enter the number of UNDAMAGED weapons on the hardpoint (" << n
                          << " if no damage):" << std::flush;
        }));
    }
    editDrones(ship, console);
}

void renameShip(tShip& ship, Console& console) {
    console.out() << "Enter the new ship name (currently:" << ship.shipName;
    // The rest of the command's line is dropped here, in the middle of the prompt, so the name is
    // read with readLine directly. Using readTextAnswer as well would throw away the name itself.
    console.discardRestOfLine();
    console.line(")");
    ship.shipName = console.readLine(kTextLimit);
}

// The number is stored unchecked. The codes match the positions in the hull keyword table of
// ship_list.cpp, where 0 stands for a shuttle.
void editHullClass(tShip& ship, Console& console) {
    ship.hullClass = console.askNumber([&] {
        console.line("Enter the new ship hull class (currently:" + std::to_string(ship.hullClass) +
                     ")");
        console.line(
            "(1=PF,2=Frtr,3=FF,4=DD,5=DW,6=CL,7=CA,8=NCA,9=BCH,10=CV,11=DN,"
            "(12=BB,13=LP,14=BS,15=BATS,16=SB,17=Monster,18=Planet,19=Special");
    });
}

void editRace(tShip& ship, Console& console) {
    ship.race = console.askNumber([&] {
        console.line("Enter the new race (currently:" + std::to_string(ship.race) + ")");
        showRaceCodes(console);
    });
}

Menu shipMenu(tShip& ship, const SessionState& session, Console& console,
              const ShipListOpener& openList, bool& summaryFollows) {
    // The commands refer to the caller's ship and flag, so this menu may only run while both still
    // exist.
    return Menu{
        {menuText(""),
         menuChoice("T", "Enter T to assign a new ship type from the shiplist", andShowAgain([&] {
                        // A failed attempt leaves the flag alone instead of clearing it, since an
                        // earlier command may have raised it.
                        if (retypeShip(ship, session, console, openList)) summaryFollows = true;
                    })),
         menuText(""), menuChoice("R", "   or R to repair all ship systems", andShowAgain([&] {
                                      repairShip(ship, console);
                                  })),
         menuChoice("S",
                    "   or S to supply full load of parts, marines, t-bombs, drones, and fighters",
                    andShowAgain([&] { restockShip(ship, session, console); })),
         menuChoice("F", "   or F to modify the ship fighters",
                    andShowAgain([&] { editFighters(ship, console); })),
         menuText(""),
         menuChoice("E", "   or E to edit ship (non-weapon) systems", andShowAgain([&] {
                        console.line("Editing ship (non weapon) systems");
                        editShipSystems(ship, console);
                    })),
         menuChoice("D", "   or D to edit existing ship drone systems",
                    andShowAgain([&] { editDrones(ship, console); })),
         menuChoice("W", "   or W to edit existing ship weapon (non-drone) systems",
                    andShowAgain([&] { editWeapons(ship, console); })),
         menuText(""), menuChoice("B", "   or B to edit ship BPV", andShowAgain([&] {
                                      ship.bpv =
                                          askValue(console, "Enter the new BPV (currently:" +
                                                                std::to_string(ship.bpv) + ")");
                                      summaryFollows = true;
                                  })),
         menuChoice("C", "   or C to edit ship EPV (economic bpv)", andShowAgain([&] {
                        // Unlike the BPV, the EPV does not raise the summary flag.
                        ship.epv = askValue(console, "Enter the new EPV (currently:" +
                                                         std::to_string(ship.epv) + ")");
                    })),
         menuChoice("H", "   or H to modify ship hull class", andShowAgain([&] {
                        editHullClass(ship, console);
                        summaryFollows = true;
                    })),
         menuChoice("N", "   or N to modify ship name", andShowAgain([&] {
                        renameShip(ship, console);
                        summaryFollows = true;
                    })),
         menuChoice("P", "   or P to change the player race for the ship",
                    andShowAgain([&] { editRace(ship, console); })),
         menuText(""), menuChoice("Q", "   or Q to quit editing this ship", leave)},
        false,
        sayAndShowAgain(console, "Invalid command choice entered, please try again")};
}

}  // namespace

bool editShip(tShip& ship, const SessionState& session, Console& console,
              const ShipListOpener& openList) {
    // Once set, the summary flag stays set: a later failed re-type does not
    // undo a change the character's summary must follow.
    bool summaryFollows = false;
    runMenu(console, shipMenu(ship, session, console, openList, summaryFollows));
    return summaryFollows;
}

// Uses shiplist.txt in the current directory; the other overload lets a caller supply the list
// from elsewhere.
bool editShip(tShip& ship, const SessionState& session, Console& console) {
    return editShip(ship, session, console, openShipListFile);
}

void editShipyardShip(SaveDatabase& db, const SessionState& session, Console& console) {
    const std::int32_t id =
        console.askNumber([&] { console.line("ENTER THE ID OF THE SHIP YOU WISH TO EDIT"); });
    console.line();
    console.line(" === NOW EDITING SHIPYARD VESSEL ===");
    // The search range is given as first and last index, hence the minus one.
    ObjectSlot* slot = findObject(db.objects, 0, objectsRead(db) - 1, id);
    // The kind is tested before the slot is opened as a ship, so an id that belongs to another
    // kind of object gives the same error as an unknown id.
    tShip* ship = slot != nullptr && slot->kind == ObjectKind::Ship ? edit<tShip>(*slot, db.session)
                                                                    : nullptr;
    if (ship == nullptr) {
        console.line("ERROR: unable to find shipyard vessel with id " + std::to_string(id));
        return;
    }
    // The returned summary flag is not used on this path.
    editShip(*ship, session, console);
}

}  // namespace dbmaint
