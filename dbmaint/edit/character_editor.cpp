/*
 * Runs a console dialogue that finds a character in the save database, lets the operator change
 * its fields in memory and then goes on to its ships. The menu actions write each answer straight
 * into the record, so no later step commits or cancels them. Once the menu ends, the race is
 * compared with the one noted before it, and this result together with a Y or N answer decides
 * whether ships are visited. A visit copies the race from character to ship, and changes reported
 * by the ship editor flow back into the character's ship summary.
 */
#include "character_editor.h"

#include <string>
#include <vector>

#include "../core/menu.h"
#include "../core/record_header.h"
#include "editor_prompts.h"
#include "ship_editor.h"

namespace dbmaint {

namespace {

// A character with more ships than this is left alone; of the others only
// the first three ships are visited.
constexpr std::size_t kMostShipsHandled = 6;
constexpr std::size_t kShipsVisited = 3;

std::string currently(std::int32_t value) {
    return "(currently:" + std::to_string(value) + ")";
}

// An AI captain's object holds no homeworld, so there is nothing to change.
void editHomeworld(tServCharacter& c, Console& console) {
    if (c.isAiCaptain) {
        console.line("An AI captain has no homeworld");
        return;
    }
    console.line("In changing races, you must specify the location of their new homeworld");
    // The column is stored before the row is asked for, and neither is checked here against the
    // size of the map.
    c.human.homeworldColumn = askValue(console, "Enter the new homeworld's column (x coord)");
    c.human.homeworldRow = askValue(console, "Enter the new homewrold's row (y coord)");
}

// Works for AI captains too: their race changes, and only the homeworld step at the end is
// refused. The prompt is passed as a function because it takes several lines, and it shows the old
// race, since the new one is stored only after askNumber returns.
void editRace(tServCharacter& c, Console& console) {
    c.race = console.askNumber([&] {
        console.line("Enter their new race " + currently(c.race));
        showRaceCodes(console);
    });
    // race3 has to follow here, because no other choice of the character menu sets it.
    c.race3 = c.race;
    console.line("(Remember to edit their ship(s) to change the race there also)");
    editHomeworld(c, console);
}

// Replaces a string of the record with the next line.
void replaceText(DbString& field, Console& console) {
    // The answer that chose the menu entry may have left the end of its line unread. Without this
    // call readLine could take that remainder as the new text.
    console.discardRestOfLine();
    field = console.readLine(kTextLimit);
}

// An AI captain's object holds no e-mail, so there is nothing to change.
void editEmail(tServCharacter& c, Console& console) {
    if (c.isAiCaptain) {
        console.line("An AI captain has no email address");
        return;
    }
    console.line("Enter their new email address (currently:" + c.human.email + ")");
    replaceText(c.human.email, console);
}

// Upper and lower case differ, and an empty prefix matches every text: "Kirk" starts with "Ki" and
// with "", but not with "ki".
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Y or N, asked until one of them is typed. True for Y.
bool askToEditShips(Console& console) {
    for (;;) {
        console.line();
        console.line();
        console.line("Do you wish to edit the player's ship(s)? (Y or N)");
        const char answer = console.readChar();
        switch (answer) {
            case 'Y':
            case 'y':
                return true;
            case 'N':
            case 'n':
                return false;
            default:
                console.line(std::string("Invalid choice entered: ") + answer);
                break;
        }
    }
}

// Brings the character's summary of a ship in line with the ship.
void refreshSummary(ShipSummary& summary, const tShip& ship) {
    summary.bpv = ship.bpv;
    summary.hullClass = ship.hullClass;
    summary.shipType = ship.shipType;
    summary.shipName = ship.shipName;
}

void showShipClosing(Console& console, std::size_t shipNumber) {
    if (shipNumber == 1) {
        console.line("Finished modifications to ship 1");
        return;
    }
    // The third ship's closing line names ship 2 as well.
    console.line("================================");
    console.line("Finished modifications to ship 2");
    console.line("================================");
}

// What stays the same for all ships of one editPlayer call. The two references are not owned, so
// the session and the opener must outlive the visit.
struct ShipVisit {
    bool editShips = false;
    const SessionState& session;
    const ShipListOpener& openList;
};

// Handles the ship at a zero-based index of the character's summaries; the operator sees index 0
// as ship 1. With editShips false it still runs, without the heading, to pass on a changed race.
void visitShip(SaveDatabase& db, tServCharacter& c, std::size_t index, const ShipVisit& visit,
               Console& console) {
    const std::size_t shipNumber = index + 1;
    if (visit.editShips) {
        console.line();
        console.line(" === Editing ship " + std::to_string(shipNumber) + " ===");
    }
    // The summary holds just an id, so the ship itself is looked up among the objects read. The
    // last index cannot fall below 0, because editPlayer returns early when no object was read.
    ObjectSlot* slot = findObject(db.objects, 0, objectsRead(db) - 1, c.ships[index].shipId);
    // Both a missing slot and a slot that yields no tShip end in nullptr. The ship is then passed
    // over, and its closing line is still shown.
    if (tShip* ship = slot != nullptr ? edit<tShip>(*slot, db.session) : nullptr) {
        ship->race = c.race;
        // The order of the operands matters: the ship editor opens only after a Y, and the summary
        // is refreshed only when that editor reports a change it must follow.
        if (visit.editShips && editShip(*ship, visit.session, console, visit.openList)) {
            refreshSummary(c.ships[index], *ship);
        }
    }
    showShipClosing(console, shipNumber);
}

// The actions capture the character and the console by reference, so the menu must not outlive
// either of them. The prompts inside the actions are built when a choice runs and therefore show
// the current values, including changes made earlier in the same menu.
Menu characterMenu(tServCharacter& c, Console& console) {
    return Menu{
        {menuChoice("H", "Enter H to modify the hex the character is in", andShowAgain([&] {
                        c.hexColumn =
                            askValue(console, "Enter the new column (x coord) - currently:" +
                                                  std::to_string(c.hexColumn));
                        c.hexRow = askValue(console, "Enter the new row (y coord) - currently:" +
                                                         std::to_string(c.hexRow));
                    })),
         menuChoice("R", "   or R to modify their race",
                    andShowAgain([&] { editRace(c, console); })),
         menuChoice("G", "   or G to modify their glicko", andShowAgain([&] {
                        c.glicko = askValue(console,
                                            "Enter their new glicko number " + currently(c.glicko));
                    })),
         menuChoice("P", "   or P to modify their current prestige", andShowAgain([&] {
                        c.prestige =
                            askValue(console, "Enter their new prestige " + currently(c.prestige));
                    })),
         menuChoice("L", "   or L to modify their lifetime prestige", andShowAgain([&] {
                        c.lifetimePrestige =
                            askValue(console, "Enter their new lifetime prestige " +
                                                  currently(c.lifetimePrestige));
                    })),
         menuChoice("E", "   or E to modify their email address",
                    andShowAgain([&] { editEmail(c, console); })),
         menuChoice("N", "   or N to modify their name", andShowAgain([&] {
                        console.line(
                            "Enter their new character name (currently:" + c.characterName + ")");
                        replaceText(c.characterName, console);
                    })),
         menuChoice("K", "   or K to modify their rank", andShowAgain([&] {
                        // The number is stored as typed; the list of ranks is only a guide, and
                        // nothing here limits the answer to 0 to 7.
                        c.rank = console.askNumber([&] {
                            console.line("Enter their new rank " + currently(c.rank));
                            console.line(
                                "0=Ensn,1=Lt,2=LtCmdr,3=Capt,4=Comm,5=R.Adm,6=Adm,7=Flt.Adm");
                        });
                    })),
         menuChoice("W", "   or W to modify the hex to treat as their home location",
                    andShowAgain([&] { editHomeworld(c, console); })),
         menuChoice(
             "S", "   or S to end this segment and move on to the player's ships", andLeave([&] {
                 console.line("Ending character modification, moving on to ship modification");
             })),
         menuText(""), menuText(kNoUndoWarning)},
        false,
        sayAndShowAgain(console, "Invalid command entered, please try again")};
}

}  // namespace

// Objects are searched in slot order, and characters that fail to load are passed over. An empty
// `typed` therefore picks the first character that loads. Candidates are only loaded for the
// comparison; edit is called for the match alone.
tServCharacter* findCharacterByName(SaveDatabase& db, const std::string& typed) {
    for (ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Character) continue;
        const auto c = load<tServCharacter>(slot, db.session);
        if (c && startsWith(c->characterName, typed)) return edit<tServCharacter>(slot, db.session);
    }
    return nullptr;
}

void editCharacter(tServCharacter& c, Console& console) {
    runMenu(console, characterMenu(c, console));
}

void editPlayer(SaveDatabase& db, const SessionState& session, Console& console,
                const ShipListOpener& openList) {
    // Requires at least one object read and no more read than declared: 10 declared with 8 read
    // goes on, while 8 declared with 10 read is refused.
    if (objectsRead(db) < 1 || taggedObjectsDeclared(db) < objectsRead(db)) {
        console.line("UNABLE TO EDIT PLAYER DATABASE");
        return;
    }
    console.line();
    console.line("EDITING THE PLAYER DATABASE");
    console.line("Enter the player name for the character to be modified");
    console.discardRestOfLine();
    const std::string typed = console.readLine(kTextLimit);
    tServCharacter* found = findCharacterByName(db, typed);
    if (found == nullptr) {
        console.line("UNABLE TO FIND SPECIFIED CHARACTER IN THE DATABASE");
        return;
    }
    tServCharacter& c = *found;

    // Must be noted before the menu runs, because the menu overwrites it. Only the end result
    // counts: going from 3 to 5 and back to 3 is no change.
    const std::int32_t raceBefore = c.race;
    editCharacter(c, console);
    const bool raceChanged = c.race != raceBefore;
    if (raceChanged && !session.multiplayer) db.campaign.singlePlayerCaptainRace = c.race;

    const ShipVisit visit{askToEditShips(console), session, openList};
    // An N alone does not end the work: after a race change the ships are still visited so that
    // they take the new race.
    if (!visit.editShips && !raceChanged) return;
    if (c.ships.empty() || c.ships.size() > kMostShipsHandled) return;
    if (visit.editShips) {
        console.line();
        console.line(" === NOW EDITING CHARACTERS SHIP(S) ===");
    }
    // With five ships this gives min(5, 3) = 3, so the fourth and fifth keep their race and are
    // not offered for editing.
    const std::size_t visited = std::min(c.ships.size(), kShipsVisited);
    for (std::size_t index = 0; index < visited; ++index) visitShip(db, c, index, visit, console);
}

void editPlayer(SaveDatabase& db, const SessionState& session, Console& console) {
    editPlayer(db, session, console, openShipListFile);
}

}  // namespace dbmaint
