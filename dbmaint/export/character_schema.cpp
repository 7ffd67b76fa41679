/*
 * Builds the schemas of a captain and of its human block, matching what writeCharacterJson writes.
 * Default-constructed records are handed to addFieldsSchema just to describe their fields; no
 * captain's data is involved. Members are added in the writer's order, with the hand-written ones
 * placed between the described fields.
 */
#include <string>

#include "../core/serv_character.h"
#include "record_schemas.h"
#include "schema_fields.h"

namespace dbmaint {

namespace {

JsonValue bidSchema() {
    // Taken from the array itself, so the length and the wording follow the type if it changes.
    const std::size_t count = BidEntry{}.bidBytes.size();
    ObjectSchema bid;
    addFieldsSchema(bid, BidEntry{});
    bid["bid_bytes"] = hexSchema(count, "The " + countWord(count) +
                                            " bytes before the bid id. The first bid of the "
                                            "build37 layout holds only the last of them in the "
                                            "file (its first four are unknown_3) and shows the "
                                            "first four as 00.");
    return bid.schema();
}

JsonValue shipSummarySchema() {
    ObjectSchema summary;
    addFieldsSchema(summary, ShipSummary{});
    return summary.schema();
}

}  // namespace

JsonValue characterSchema() {
    ObjectSchema character("A captain, human or AI.");
    addObjectFraming(character, "character");
    character
        .member("ai_captain",
                described(readOnly(booleanSchema()), "True exactly when human is null."))
        .member("layout", enumSchema({"build36", "build37"}));
    addFieldsSchema(character, LeadingWords{});
    character.member("has_ship_count_word", booleanSchema())
        .member("bids", arrayOf(bidSchema()))
        .member("ships", arrayOf(shipSummarySchema()));
    addFieldsSchema(character, tServCharacter{});
    // Refers to the definition by name, so "human_block" must stay the name used in the document's
    // table of definitions.
    character.member("human", nullOr(refTo("human_block")));
    addTail(character, "the human block (after flags for an AI captain)");
    return character.schema();
}

JsonValue humanBlockSchema() {
    ObjectSchema human(
        "The fields only a human captain holds; build37_word only in the build37 layout.");
    // Optional because the writer leaves the member out for build36.
    human.optionalMember("build37_word", int32Schema());
    addFieldsSchema(human, HumanBlock{});
    return human.schema();
}

}  // namespace dbmaint
