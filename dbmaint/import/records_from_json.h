#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>

#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/object_slot.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "document_members.h"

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

tPrelimData headerFromJson(const boost::json::value& value, const Place& place);
tCampaignObject campaignFromJson(const boost::json::value& value, const Place& place);
// The map record; its hexes are read by hexesFromJson.
tMapObject mapFromJson(const boost::json::value& value, const Place& place);
// Every hex of the map, as many as its columns and rows call for.
HexArray hexesFromJson(const boost::json::value& mapValue, const tMapObject& map,
                       const Place& place);
tPoliticalObject politicalFromJson(const boost::json::value& value, const Place& place);

// A tagged object of the document as the database holds it: its record, or
// for an object the reader could not parse, its bytes.
struct ObjectFromJson {
    ObjectSlot slot;
    Bytes unparsed;
};
std::optional<ObjectFromJson> objectFromJson(const boost::json::value& value, const Place& place);

// A ship's or a character's parts that are no plain fields.
void readShipJson(Members& members, tShip& ship);
void readCharacterJson(Members& members, tServCharacter& character);

}  // namespace dbmaint
