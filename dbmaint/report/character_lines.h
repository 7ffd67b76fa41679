#pragma once

#include <cstdint>

#include "../core/serv_character.h"
#include "../text/text_builder.h"
#include "race_totals.h"

// The two report forms of a captain. Both show the lifetime prestige less the
// prestige the operator gave for the rank of Captain.
namespace dbmaint {

// The full form of the object listing: the captain's line, one line per ship
// summary, then medals and flags and an empty line.
void writeCharacterLines(const tServCharacter& character, std::int32_t captainPrestige,
                         TextBuilder& report);

// One padded line of the player list for a human captain, which also counts
// towards the race totals; an AI captain prints and adds nothing.
void writePlayerListEntry(const tServCharacter& character, std::int32_t captainPrestige,
                          TextBuilder& report, RaceTotals& totals);

// The names of the set status bits, in increasing bit order, each but the
// last name of all followed by a comma.
std::string flagWords(std::int32_t flags);

}  // namespace dbmaint
