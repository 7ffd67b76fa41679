#pragma once

#include <string_view>

#include "json_value.h"
#include "object_schema.h"

// The schemas of the document's records, each from its record's description
// and the members its JSON writer adds around the described fields.
namespace dbmaint {

// What precedes the described fields of a framed record in the file.
inline constexpr std::string_view kAfterObjectId = "the object id";

// A framed record opens with its object id and its framing ("record").
void addRecordFraming(ObjectSchema& object);
// A tagged object opens with its kind, then its framing.
void addObjectFraming(ObjectSchema& object, std::string_view kind);
// The bytes after the named fields, to the end of the record.
void addTail(ObjectSchema& object, std::string_view after);

JsonValue headerSchema();
JsonValue campaignSchema();
JsonValue mapSchema();
JsonValue hexRecordSchema();
JsonValue politicalSchema();
JsonValue characterSchema();
JsonValue humanBlockSchema();
JsonValue systemPairSchema();
JsonValue shipSchema();
JsonValue auctionSchema();
JsonValue newsStorySchema();
JsonValue preparedMissionsSchema();
JsonValue unparsedSchema();

}  // namespace dbmaint
