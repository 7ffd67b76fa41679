#pragma once

#include <string_view>

#include "object_schema.h"
#include "schema_value.h"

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

SchemaValue headerSchema();
SchemaValue campaignSchema();
SchemaValue mapSchema();
SchemaValue hexRecordSchema();
SchemaValue politicalSchema();
SchemaValue characterSchema();
SchemaValue humanBlockSchema();
SchemaValue systemPairSchema();
SchemaValue shipSchema();
SchemaValue auctionSchema();
SchemaValue newsStorySchema();
SchemaValue preparedMissionsSchema();
SchemaValue unparsedSchema();

}  // namespace dbmaint
