#include "code_names_json.h"

#include <string_view>

#include "../core/name_tables.h"

namespace dbmaint {

namespace {

boost::json::value textValue(std::string_view text) {
    return boost::json::string(text.data(), text.size());
}

}  // namespace

boost::json::value codeNameValue(std::int32_t value, CodeNames names) {
    switch (names) {
        case CodeNames::Race:
            return textValue(raceName(value));
        case CodeNames::Rank:
            return textValue(rankName(value));
        case CodeNames::ShipClass:
            return textValue(shipClassName(value));
        case CodeNames::Flags: {
            boost::json::array words;
            for (const FlagName& flag : flagNames()) {
                if ((value & flag.bit) != 0) words.push_back(textValue(flag.name));
            }
            return words;
        }
        case CodeNames::Terrain:
            return textValue(terrainName(value));
        case CodeNames::Planet:
            return textValue(planetName(value));
        case CodeNames::Base:
            return textValue(baseName(value));
        case CodeNames::Difficulty:
            return textValue(difficultyName(value));
    }
    return nullptr;
}

}  // namespace dbmaint
