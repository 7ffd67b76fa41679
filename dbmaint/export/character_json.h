#pragma once

#include "../core/serv_character.h"
#include "json_writer.h"

namespace dbmaint {

// A captain as one JSON object: every field, the names of its race, rank and
// status bits, its bids and ship summaries, and for a human captain the
// block of fields only a human holds (e-mail and IP address among them);
// null for an AI captain, whose object holds none of it.
void writeCharacterJson(const tServCharacter& character, JsonWriter& json);

}  // namespace dbmaint
