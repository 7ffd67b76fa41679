#pragma once

#include "../core/console.h"
#include "../core/save_database.h"
#include "../core/session_state.h"

namespace dbmaint {

// The player editor: finds a character by the beginning of its name, edits
// it and hands its ships to the ship editor.
void editPlayer(SaveDatabase& db, const SessionState& session, Console& console);

}  // namespace dbmaint
