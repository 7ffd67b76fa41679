#include "database_json.h"

#include "../core/object_reader.h"
#include "character_json.h"
#include "fixed_records_json.h"
#include "json_writer.h"
#include "ship_json.h"
#include "small_objects_json.h"

namespace dbmaint {

namespace {

void writeReading(const SaveDatabase& db, const ReadingFacts& reading, JsonWriter& json) {
    json.key("reading")
        .beginObject()
        .number("file_size", static_cast<std::int64_t>(reading.fileSize))
        .boolean("complete", reading.complete)
        .number("objects_declared", taggedObjectsDeclared(db))
        .number("objects_read", objectsRead(db));
    json.key("unread");
    if (reading.unreadReason.empty()) {
        json.null();
    } else {
        json.beginObject()
            .name("reason", reading.unreadReason)
            .number("offset", static_cast<std::int64_t>(reading.unreadOffset))
            .hex("bytes", reading.unread)
            .endObject();
    }
    json.endObject();
}

// An object whose record does not parse again from its bytes: the bytes.
void writeUnparsed(const ObjectSlot& slot, JsonWriter& json) {
    json.beginObject()
        .name("kind", "unparsed")
        .number("object_id", objectId(slot))
        .hex("bytes", slot.bytes())
        .endObject();
}

template <typename Record, typename Writer>
void writeLoaded(const ObjectSlot& slot, const SessionState& session, Writer writeRecord,
                 JsonWriter& json) {
    if (const Loaded<Record> record = load<Record>(slot, session)) {
        writeRecord(*record, json);
    } else {
        writeUnparsed(slot, json);
    }
}

void writeObject(const ObjectSlot& slot, const SessionState& session, JsonWriter& json) {
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            writeLoaded<tPreparedMissions>(slot, session, writePreparedMissionsJson, json);
            break;
        case ObjectKind::News:
            writeLoaded<tNewsStory>(slot, session, writeNewsJson, json);
            break;
        case ObjectKind::Character:
            writeLoaded<tServCharacter>(slot, session, writeCharacterJson, json);
            break;
        case ObjectKind::Ship:
            writeLoaded<tShip>(slot, session, writeShipJson, json);
            break;
        case ObjectKind::Auction:
            writeLoaded<tAuctionItem>(slot, session, writeAuctionJson, json);
            break;
        case ObjectKind::Other:
            writeUnparsed(slot, json);
            break;
    }
}

// Every object not marked for removal, one line each.
void writeObjects(const SaveDatabase& db, JsonWriter& json) {
    json.key("objects").beginArray();
    for (const ObjectSlot& slot : db.objects) {
        if (slot.removed) continue;
        json.breakLine();
        writeObject(slot, db.session, json);
        json.writeOutWhenFull();
    }
    json.endArray();
}

}  // namespace

void writeDatabaseJson(const SaveDatabase& db, const ReadingFacts& reading, std::ostream& out) {
    TextBuilder text(out);
    JsonWriter json(text);
    json.beginObject().number("schema_version", kJsonSchemaVersion);
    json.breakLine();
    writeReading(db, reading, json);
    json.breakLine();
    writeHeaderJson(db.header, json.key("header"));
    json.breakLine();
    writeCampaignJson(db.campaign, json.key("campaign"));
    json.breakLine();
    writeMapJson(db.map, db.MapHexPtr, json.key("map"));
    json.breakLine();
    writePoliticalJson(db.political, json.key("political"));
    json.breakLine();
    writeObjects(db, json);
    json.endObject();
    text << '\n';
    text.writeOut();
}

}  // namespace dbmaint
