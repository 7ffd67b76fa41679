#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/object_framing.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "../core/serv_character.h"
#include "../core/ship.h"
#include "document_members.h"
#include "fields_from_json.h"

// Each record read from its object in the document. Problems go to the
// place's list; a record with problems is never written.
namespace dbmaint {

// The framing that opens a record: its object id and its `record` member.
// The size words are those the record was read with; a record whose texts
// can change says in `variableBytesAsRead` how many bytes they took then.
void readRecordHeaderJson(Members& members, RecordHeader& header,
                          std::int64_t* variableBytesAsRead = nullptr);

// The bytes after a record's fields, its member `tail`.
void readTailJson(Members& members, Bytes& tail);

// A record that is its framing, its described fields and its tail.
template <typename Record>
void readPlainRecordJson(Members& members, Record& record,
                         std::int64_t* variableBytesAsRead = nullptr) {
    readRecordHeaderJson(members, record.header, variableBytesAsRead);
    readFieldsJson(members, record);
    readTailJson(members, record.tail);
}

tPrelimData headerFromJson(JsonValue value, const Place& place);
tCampaignObject campaignFromJson(JsonValue value, const Place& place);
// The map record; its hexes are read by hexesFromJson.
tMapObject mapFromJson(JsonValue value, const Place& place);
// Every hex of the map, as many as its columns and rows call for.
HexArray hexesFromJson(JsonValue mapValue, const tMapObject& map, const Place& place);
tPoliticalObject politicalFromJson(JsonValue value, const Place& place);

// The problem of a record whose declared size, as written, frames a tail of
// `readBack` bytes where the document gives `given`; `variableBytes` when the
// record says how many bytes its texts took as read.
std::string tailReadBackProblem(std::size_t readBack, std::size_t given, bool variableBytes);

// Whether the texts' bytes as read, and not the declared size the document
// gives, move the size a record is written with below what its fields take.
inline bool sizeMovedBelowFields(std::int32_t given, std::int64_t written, std::int64_t fields) {
    return written < fields && given >= fields;
}
// The member of a record to name when its fields run past its declared size.
inline std::string_view pastSizeMember(bool sizeMoved) {
    return sizeMoved ? "record.variable_bytes_as_read" : "record.declared_size";
}

// What a tagged object of the document must read back as, once written.
// One is kept for each object until the database is read back, so it is
// kept small.
struct ObjectShape {
    ObjectKind kind = ObjectKind::Other;
    bool unparsed = false;  // given as its bytes
    // Unparsed: the object id the document gives, derived from its bytes.
    bool objectIdGiven = false;
    std::int32_t objectId = 0;
    // Its framing as given: a class tag other than its kind's, and whether
    // its texts' bytes as read move its size words.
    bool otherTag = false;
    bool variableBytes = false;
    // Written, its declared size counts every byte after its size words.
    bool framesExactly = true;
    bool sizeMovedBelowFields = false;
    // Characters: what the campaign and the layout decide when it is read.
    bool aiCaptain = false;
    LayoutStyle layout = LayoutStyle::Build36;
    // No record holds 4 Gi list elements.
    std::uint32_t bids = 0;
    std::uint32_t ships = 0;
    std::size_t tailBytes = 0;
};

// Appends the tagged object the document's value describes to `out`, as the
// database holds it: its record written, or the bytes of an object the
// reader could not parse. Nothing is appended when it holds a problem.
std::optional<ObjectShape> writeObjectFromJson(JsonValue value, const Place& place, Bytes& out);

// A ship's or a character's parts that are no plain fields.
void readShipJson(Members& members, tShip& ship);
void readCharacterJson(Members& members, tServCharacter& character);

}  // namespace dbmaint
