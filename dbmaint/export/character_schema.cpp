/*
 * Builds the schemas of a captain and of its human block by running the section descriptions over
 * default-constructed records, so only the shape of the fields matters and not their values.
 */
#include <string>

#include "../core/serv_character.h"
#include "record_schemas.h"
#include "schema_sections.h"

namespace dbmaint {

namespace {

// The words of the character's sections the description does not give.
SchemaNotes characterNotes() {
    // Taken from the array itself, so the count in the text follows a change of its size.
    const std::size_t count = BidEntry{}.bidBytes.size();
    SchemaNotes notes;
    notes
        .describe("bids.bid_bytes", "The " + countWord(count) +
                                        " bytes before the bid id. The first bid of the "
                                        "build37 layout holds only the last of them in the "
                                        "file (its first four are unknown_3) and shows the "
                                        "first four as 00.")
        .refer("human", "human_block");
    // The name human_block must match the entry in the document's definitions, or the reference
    // leads nowhere.
    return notes;
}

}  // namespace

SchemaValue characterSchema() {
    ObjectSchema character("A captain, human or AI.");
    addObjectFraming(character, "character");
    addSectionsSchema(character, characterNotes(), tServCharacter{});
    addTail(character, "the human block (after flags for an AI captain)");
    return character.schema();
}

SchemaValue humanBlockSchema() {
    ObjectSchema human(
        "The fields only a human captain holds; build37_word only in the build37 layout.");
    // Stays empty but must be a named object that lives as long as the sections using it.
    const SchemaNotes none;
    SchemaSections sections(human, none);
    const tServCharacter blank;
    describeHumanBlock(sections, blank);
    return human.schema();
}

}  // namespace dbmaint
