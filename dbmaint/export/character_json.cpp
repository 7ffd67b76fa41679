/*
 * Writes a captain as one JSON object: kind and record header first, then the sections from
 * describeSections, and the tail bytes last.
 */
#include "character_json.h"

#include "json_sections.h"
#include "record_json.h"

namespace dbmaint {

void writeCharacterJson(const tServCharacter& c, JsonWriter& json) {
    json.beginObject().name("kind", "character");
    writeRecordHeader(c.header, c.stringBytesAsRead, json);
    JsonSections sections(json);
    describeSections(sections, c);
    json.hex("tail", c.tail).endObject();
}

}  // namespace dbmaint
