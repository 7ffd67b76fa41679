#pragma once

#include <cstdint>

#include "json_writer.h"

// Names of codes of the database as JSON values.
namespace dbmaint {

// The names of the set status bits of a captain, as an array.
void writeFlagNames(std::int32_t flags, JsonWriter& json);

}  // namespace dbmaint
