/*
 * Turns a coded value into the JSON value of its name: one string, or for flags an array of words.
 */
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
    if (names != CodeNames::Flags) return textValue(nameOfCode(value, names));
    boost::json::array words;
    // The words come in table order. Bits without an entry add nothing, and 0 gives an empty
    // array.
    for (const FlagName& flag : flagNames()) {
        if ((value & flag.bit) != 0) words.push_back(textValue(flag.name));
    }
    return words;
}

}  // namespace dbmaint
