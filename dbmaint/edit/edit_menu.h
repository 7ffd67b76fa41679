#pragma once

#include "../core/console.h"
#include "../core/save_database.h"
#include "../core/session_state.h"

namespace dbmaint {

// The main edit menu: shows the disclaimer, then dispatches to the editors
// until the operator quits with Q. Every change is made in memory.
void runEditMenu(SaveDatabase& db, SessionState& session, Console& console);

}  // namespace dbmaint
