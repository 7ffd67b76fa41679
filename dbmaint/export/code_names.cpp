#include "code_names.h"

#include <string>

#include "../core/name_tables.h"
#include "../report/character_lines.h"
#include "json_fields.h"

namespace dbmaint {

std::string_view standingAlone(std::string_view listedName) {
    while (!listedName.empty() && (listedName.back() == ' ' || listedName.back() == ',')) {
        listedName.remove_suffix(1);
    }
    return listedName;
}

std::string_view difficultyName(std::int32_t difficulty) {
    switch (difficulty) {
        case 0:
            return "easy";
        case 1:
            return "medium";
        case 2:
            return "hard";
        default:
            return "unknown";
    }
}

void writeFlagNames(std::int32_t flags, JsonWriter& json) {
    // The report's words, each ended by a comma but the last.
    const std::string words = flagWords(flags);
    json.beginArray();
    std::string_view rest = words;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        if (!word.empty()) json.name(word);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    json.endArray();
}

void writeCodeName(std::int32_t value, CodeField code, JsonWriter& json) {
    switch (code.names) {
        case CodeNames::Race:
            json.name(code.nameMember, raceName(value));
            return;
        case CodeNames::Rank:
            json.name(code.nameMember, standingAlone(rankName(value)));
            return;
        case CodeNames::ShipClass:
            json.name(code.nameMember, shipClassName(value));
            return;
        case CodeNames::Flags:
            writeFlagNames(value, json.key(code.nameMember));
            return;
        case CodeNames::Terrain:
            json.name(code.nameMember, standingAlone(terrainName(value)));
            return;
        case CodeNames::Planet:
            json.name(code.nameMember, standingAlone(planetName(value)));
            return;
        case CodeNames::Base:
            json.name(code.nameMember, standingAlone(baseName(value)));
            return;
    }
}

}  // namespace dbmaint
