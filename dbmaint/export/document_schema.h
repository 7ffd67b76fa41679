#pragma once

#include <string>

#include "json_value.h"

namespace dbmaint {

// The schema of the JSON document dbmaint --json writes, as
// docs/sds.schema.json keeps it.
JsonValue documentSchema();
std::string documentSchemaText();

}  // namespace dbmaint
