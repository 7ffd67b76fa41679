/*
 * Turns numeric codes into JSON names, either as one looked-up name or, for flags, as an array.
 */
#include "code_names.h"

#include "../core/name_tables.h"
#include "json_fields.h"

namespace dbmaint {

// Each table entry sharing a bit with the value adds its name, in table order; a value of 0 gives
// an empty array.
void writeFlagNames(std::int32_t flags, JsonWriter& json) {
    json.beginArray();
    for (const FlagName& flag : flagNames()) {
        if ((flags & flag.bit) != 0) json.name(flag.name);
    }
    json.endArray();
}

void writeCodeNameValue(std::int32_t value, CodeNames names, JsonWriter& json) {
    if (names == CodeNames::Flags) {
        writeFlagNames(value, json);
    } else {
        json.name(nameOfCode(value, names));
    }
}

void writeCodeName(std::int32_t value, CodeField code, JsonWriter& json) {
    if (code.names == CodeNames::Flags) {
        writeFlagNames(value, json.key(code.nameMember));
    } else {
        json.name(code.nameMember, nameOfCode(value, code.names));
    }
}

}  // namespace dbmaint
