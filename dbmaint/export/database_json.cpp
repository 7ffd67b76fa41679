#include "database_json.h"

#include "../core/object_reader.h"
#include "character_json.h"
#include "fixed_records_json.h"
#include "json_writer.h"
#include "ordered_pieces.h"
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

// The objects from `first` up to `end` that are not marked for removal, one
// line each; `listBegun` when an object of the list came before them.
void writeObjectLines(const SaveDatabase& db, std::size_t first, std::size_t end, bool listBegun,
                      TextBuilder& text) {
    for (std::size_t at = first; at < end; ++at) {
        const ObjectSlot& slot = db.objects[at];
        if (slot.removed) continue;
        text << (listBegun ? ",\n" : "\n");
        listBegun = true;
        JsonWriter json(text);
        writeObject(slot, db.session, json);
    }
}

// Where each piece of the object list begins: after about this many bytes of
// the database, so that a piece's text is under a megabyte.
constexpr std::size_t kPieceInputBytes = std::size_t{128} << 10;

std::vector<std::size_t> pieceStarts(const SaveDatabase& db) {
    std::vector<std::size_t> starts;
    std::size_t bytes = kPieceInputBytes;
    for (std::size_t at = 0; at < db.objects.size(); ++at) {
        if (db.objects[at].removed) continue;
        if (bytes >= kPieceInputBytes) {
            starts.push_back(at);
            bytes = 0;
        }
        bytes += db.objects[at].bytes().size();
    }
    return starts;
}

// Every object not marked for removal, one line each, put together in pieces
// on two threads while the text before is written. The list's brackets and
// commas are written here, since each piece has a writer of its own.
void writeObjects(const SaveDatabase& db, TextBuilder& text) {
    text << "\"objects\":[";
    text.writeOut();
    const std::vector<std::size_t> starts = pieceStarts(db);
    writePiecesInOrder(
        starts.size(),
        [&](std::size_t piece, TextBuilder& pieceText) {
            const std::size_t end =
                piece + 1 < starts.size() ? starts[piece + 1] : db.objects.size();
            writeObjectLines(db, starts[piece], end, piece > 0, pieceText);
        },
        [&](std::string_view pieceText) { text.writeOut(pieceText); });
    text << ']';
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
    text << ",\n";
    writeObjects(db, text);
    text << "}\n";
    text.writeOut();
}

}  // namespace dbmaint
