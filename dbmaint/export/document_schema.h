#pragma once

#include <string>

#include "schema_value.h"

namespace dbmaint {

// The schema of the JSON document dbmaint --json writes, as
// docs/sds.schema.json keeps it.
SchemaValue documentSchema();
std::string documentSchemaText();

}  // namespace dbmaint
