#include "code_names.h"

#include "../core/name_tables.h"

namespace dbmaint {

void writeFlagNames(std::int32_t flags, JsonWriter& json) {
    json.beginArray();
    for (const FlagName& flag : flagNames()) {
        if ((flags & flag.bit) != 0) json.name(flag.name);
    }
    json.endArray();
}

}  // namespace dbmaint
