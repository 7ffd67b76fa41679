#include "character_editor.h"

namespace dbmaint {

void editPlayer(SaveDatabase& db, const SessionState& session, Console& console) {
    (void)db;
    (void)session;
    (void)console;
}

}  // namespace dbmaint
