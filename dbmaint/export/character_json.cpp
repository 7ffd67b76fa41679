/*
 * Writes one captain as a JSON object, in the member order that characterSchema describes, so the
 * two must change together. Described fields go through writeFieldsJson, while framing, lists and
 * conditional members are written by hand between them. The writer streams its output, so the
 * order of the calls is the order in the document.
 */
#include "character_json.h"

#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

// A list of records, each an object of its described fields.
template <typename Record>
void writeDescribedList(std::string_view name, const std::vector<Record>& records,
                        JsonWriter& json) {
    // An empty vector still gives its key, with an empty array.
    json.key(name).beginArray();
    for (const Record& record : records) {
        json.beginObject();
        writeFieldsJson(record, json);
        json.endObject();
    }
    json.endArray();
}

void writeHumanBlock(const tServCharacter& c, JsonWriter& json) {
    json.key("human");
    // The key is already written, so this case must still supply a value.
    if (c.isAiCaptain) {
        json.null();
        return;
    }
    const HumanBlock& h = c.human;
    json.beginObject();
    // Only the later layout holds this word.
    if (c.layoutStyle == LayoutStyle::Build37) json.number("build37_word", h.build37Word);
    writeFieldsJson(h, json);
    json.endObject();
}

}  // namespace

void writeCharacterJson(const tServCharacter& c, JsonWriter& json) {
    json.beginObject().name("kind", "character");
    writeRecordHeader(c.header, c.stringBytesAsRead, json);
    json.boolean("ai_captain", c.isAiCaptain)
        .name("layout", c.layoutStyle == LayoutStyle::Build37 ? "build37" : "build36");
    writeFieldsJson(c.leading, json);
    json.boolean("has_ship_count_word", c.hasShipCountWord);
    writeDescribedList("bids", c.bids, json);
    writeDescribedList("ships", c.ships, json);
    writeFieldsJson(c, json);
    writeHumanBlock(c, json);
    json.hex("tail", c.tail).endObject();
}

}  // namespace dbmaint
