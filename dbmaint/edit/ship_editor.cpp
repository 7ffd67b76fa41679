#include "ship_editor.h"

namespace dbmaint {

bool editShip(tShip& ship, const SessionState& session, Console& console) {
    (void)ship;
    (void)session;
    (void)console;
    return false;
}

void editShipyardShip(SaveDatabase& db, const SessionState& session, Console& console) {
    (void)db;
    (void)session;
    (void)console;
}

}  // namespace dbmaint
