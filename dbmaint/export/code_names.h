#pragma once

#include <cstdint>
#include <string_view>

#include "json_writer.h"

// The names the report gives to codes of the database, as JSON values: the
// report's name tables end several names with a comma or a blank for its
// lists; here they stand alone.
namespace dbmaint {

// The name without the separator the report's lists put after it.
std::string_view standingAlone(std::string_view listedName);

// "easy", "medium", "hard", or "unknown".
std::string_view difficultyName(std::int32_t difficulty);

// The words of the set status bits of a captain, as an array.
void writeFlagNames(std::int32_t flags, JsonWriter& json);

}  // namespace dbmaint
