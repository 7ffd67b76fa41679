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

void writeCodeNameValue(std::int32_t value, CodeNames names, JsonWriter& json) {
    switch (names) {
        case CodeNames::Race:
            json.name(raceName(value));
            return;
        case CodeNames::Rank:
            json.name(rankName(value));
            return;
        case CodeNames::ShipClass:
            json.name(shipClassName(value));
            return;
        case CodeNames::Flags:
            writeFlagNames(value, json);
            return;
        case CodeNames::Terrain:
            json.name(terrainName(value));
            return;
        case CodeNames::Planet:
            json.name(planetName(value));
            return;
        case CodeNames::Base:
            json.name(baseName(value));
            return;
        case CodeNames::Difficulty:
            json.name(difficultyName(value));
            return;
    }
}

void writeCodeName(std::int32_t value, CodeField code, JsonWriter& json) {
    writeCodeNameValue(value, code.names, json.key(code.nameMember));
}

}  // namespace dbmaint
