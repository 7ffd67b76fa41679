#pragma once

#include "../core/console.h"
#include "../core/save_database.h"
#include "../core/serv_character.h"
#include "../core/session_state.h"
#include "ship_list.h"

namespace dbmaint {

// The player editor: finds a character by the beginning of its name, edits
// it and hands its ships to the ship editor.
void editPlayer(SaveDatabase& db, const SessionState& session, Console& console);

// The same, with the ship editor re-typing from the list that `openList` opens.
void editPlayer(SaveDatabase& db, const SessionState& session, Console& console,
                const ShipListOpener& openList);

// The first character whose name begins with `typed` (byte for byte); nullptr
// when there is none.
tServCharacter* findCharacterByName(SaveDatabase& db, const std::string& typed);

// The character's own menu, until the operator ends it with S.
void editCharacter(tServCharacter& character, Console& console);

}  // namespace dbmaint
