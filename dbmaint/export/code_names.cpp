#include "code_names.h"

#include "../core/name_tables.h"
#include "json_fields.h"

namespace dbmaint {

void writeFlagNames(std::int32_t flags, JsonWriter& json) {
    json.beginArray();
    for (const FlagName& flag : flagNames()) {
        if ((flags & flag.bit) != 0) json.name(flag.name);
    }
    json.endArray();
}

void writeCodeName(std::int32_t value, CodeField code, JsonWriter& json) {
    switch (code.names) {
        case CodeNames::Race:
            json.name(code.nameMember, raceName(value));
            return;
        case CodeNames::Rank:
            json.name(code.nameMember, rankName(value));
            return;
        case CodeNames::ShipClass:
            json.name(code.nameMember, shipClassName(value));
            return;
        case CodeNames::Flags:
            writeFlagNames(value, json.key(code.nameMember));
            return;
        case CodeNames::Terrain:
            json.name(code.nameMember, terrainName(value));
            return;
        case CodeNames::Planet:
            json.name(code.nameMember, planetName(value));
            return;
        case CodeNames::Base:
            json.name(code.nameMember, baseName(value));
            return;
    }
}

}  // namespace dbmaint
