#include "edit_menu.h"

#include <cctype>

#include "campaign_editor.h"
#include "character_editor.h"
#include "hex_map_editor.h"
#include "political_editor.h"
#include "ship_editor.h"

namespace dbmaint {

namespace {

void showDisclaimer(Console& console) {
    console.line("=================================================");
    console.line(" DISCLAIMER: there is litte / no error checking,");
    console.line("   and there is no UNDO facility for the editor,");
    console.line("   so MAKE BACKUPS BEFORE EDITING and BE CAREFUL!");
    console.line("=================================================");
}

void showMenu(Console& console) {
    console.line();
    console.line("============== MAIN EDIT MENU ==============");
    console.line("Enter Q to quit");
    console.line("   or P to edit a player's statistics or ship");
    console.line("   or T to edit the political tensions");
    console.line("   or M to edit the map");
    console.line("   or C to edit other campaign data");
    console.line("   or S to edit a ship in the shipyards");
    console.line("choice>");
}

}  // namespace

void runEditMenu(SaveDatabase& db, SessionState& session, Console& console) {
    showDisclaimer(console);
    for (;;) {
        showMenu(console);
        const char command = console.readChar();
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'Q':
                return;
            case 'O':
                break;
            case 'C':
                editCampaign(db.campaign, console);
                break;
            case 'M':
                editHexMap(db.map, db.MapHexPtr, console);
                break;
            case 'P':
                editPlayer(db, session, console);
                break;
            case 'S':
                editShipyardShip(db, session, console);
                break;
            case 'T':
                editPolitical(db.political, console);
                break;
            default:
                console.out() << "Invalid command (" << command << ")\n" << std::flush;
                break;
        }
    }
}

}  // namespace dbmaint
