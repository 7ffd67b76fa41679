/*
 * Shows the backup warning once, then loops over a menu that hands the loaded database to one
 * editor at a time. P and S pass on the whole database with the session state, while T, M and C
 * pass just the part their editor changes. Control comes back to the same menu after each editor,
 * and Q ends the loop.
 */
#include "edit_menu.h"

#include "../core/menu.h"
#include "campaign_editor.h"
#include "character_editor.h"
#include "hex_map_editor.h"
#include "political_editor.h"
#include "ship_editor.h"

namespace dbmaint {

namespace {

// Printed outside the menu, so it does not repeat each time the menu shows again.
void showDisclaimer(Console& console) {
    console.line("=================================================");
    console.line(" DISCLAIMER: there is litte / no error checking,");
    console.line("   and there is no UNDO facility for the editor,");
    console.line("   so MAKE BACKUPS BEFORE EDITING and BE CAREFUL!");
    console.line("=================================================");
}

// The actions capture db, session and console by reference, so the menu may be run only while all
// three exist.
Menu mainMenu(SaveDatabase& db, SessionState& session, Console& console) {
    // Each editor returns here, and the menu shows again.
    return Menu{{menuText(""), menuText("============== MAIN EDIT MENU =============="),
                 menuChoice("Q", "Enter Q to quit", leave),
                 menuChoice("P", "   or P to edit a player's statistics or ship",
                            andShowAgain([&] { editPlayer(db, session, console); })),
                 menuChoice("T", "   or T to edit the political tensions",
                            andShowAgain([&] { editPolitical(db.political, console); })),
                 menuChoice("M", "   or M to edit the map",
                            andShowAgain([&] { editHexMap(db.map, db.MapHexPtr, console); })),
                 menuChoice("C", "   or C to edit other campaign data",
                            andShowAgain([&] { editCampaign(db.campaign, console); })),
                 menuChoice("S", "   or S to edit a ship in the shipyards",
                            andShowAgain([&] { editShipyardShip(db, session, console); })),
                 menuText("choice>"),
                 // O is taken and does nothing: the menu shows again.
                 unlistedChoice("O", showAgain)},
                false,
                [&console](char typed) {
                    // Reached for a character that no choice takes; O has its own silent entry and
                    // does not get here.
                    console.out() << "Invalid command (" << typed << ")\n" << std::flush;
                    return AfterChoice::ShowAgain;
                }};
}

}  // namespace

// The menu is a temporary that lives until runMenu returns, which covers each action it starts.
void runEditMenu(SaveDatabase& db, SessionState& session, Console& console) {
    showDisclaimer(console);
    runMenu(console, mainMenu(db, session, console));
}

}  // namespace dbmaint
