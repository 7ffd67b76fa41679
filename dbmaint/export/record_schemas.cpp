/*
 * Builds the schemas by running a record's field description over a default-constructed record,
 * whose values SchemaFields ignores, so that only member names and types count. Framed records get
 * their object id and a reference to the shared "record" definition first, then the described
 * fields, with members the description lacks added by hand. The name of the last described field
 * flows back from addFieldsSchema into the wording of the tail.
 */
#include "record_schemas.h"

#include <string>

#include "../core/auction_item.h"
#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/news_story.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "schema_fields.h"

namespace dbmaint {

void addRecordFraming(ObjectSchema& object) {
    SchemaFields fields(object, {});
    const RecordHeader header;
    describeObjectId(fields, header);
    object.member("record", refTo("record"));
}

void addObjectFraming(ObjectSchema& object, std::string_view kind) {
    object.member("kind", constSchema(kind));
    addRecordFraming(object);
}

// The phrase in `after` goes into the description as it stands: "the story" gives "The record's
// bytes after the story, to the end the declared size gives."
void addTail(ObjectSchema& object, std::string_view after) {
    object.member("tail", hexSchema("The record's bytes after " + std::string(after) +
                                    ", to the end the declared size gives."));
}

SchemaValue headerSchema() {
    ObjectSchema header;
    // These fields open their object without framing, so no preceding part of the file is named.
    addFieldsSchema(header, tPrelimData{});
    return header.schema();
}

SchemaValue campaignSchema() {
    ObjectSchema campaign("The campaign settings.");
    addRecordFraming(campaign);
    addFieldsSchema(campaign, tCampaignObject{}, kAfterObjectId);
    addTail(campaign, "the client version");
    return campaign.schema();
}

SchemaValue mapSchema() {
    ObjectSchema map("The size of the galaxy map and its hexes.");
    addRecordFraming(map);
    // The inner call is an argument, so it finishes first: the fields are added before "tail", and
    // the name it returns completes the tail's description. The temporary string lives until
    // addTail returns, which keeps the view of it valid.
    addTail(map, addFieldsSchema(map, tMapObject{}, kAfterObjectId));
    map.member("hexes", described(arrayOf(refTo("hex_record")), "The hex records, row by row."));
    return map.schema();
}

SchemaValue hexRecordSchema() {
    ObjectSchema hex("One hex: owner is owners[" + std::to_string(kRaceSlot) + "], cartel owners[" +
                     std::to_string(kCartelSlot) + "].");
    addRecordFraming(hex);
    addTail(hex, addFieldsSchema(hex, tMetaMapHex{}, kAfterObjectId));
    return hex.schema();
}

SchemaValue politicalSchema() {
    ObjectSchema political(
        "The tension between every pair of sides (0 allies to 1000 enemies), row by row, and "
        "the alliance ratios.");
    addRecordFraming(political);
    addFieldsSchema(political, tPoliticalObject{}, kAfterObjectId);
    // A count the file holds below 0 is read as 0.
    political["side_count"].add("minimum", 0);
    // The schema accepts 0 to 65535 for a tension, wider than the 0 to 1000 in the description
    // above, so a file value such as 1200 still validates.
    political.member("side_names", readOnly(arrayOf(stringSchema())))
        .member("tensions", arrayOf(arrayOf(integerSchema(0, 0xFFFF))))
        .member("tension_percents",
                described(arrayOf(arrayOf(byteSchema())),
                          "The percent byte the file keeps after each tension, row by row."));
    // The ratios need a second pass of their own because the tension members come between them and
    // the first fields. The tail then follows the last ratio field, not the last field of the
    // first pass.
    addTail(political, addFieldsSchema(political, AllianceRatios{}));
    return political.schema();
}

SchemaValue auctionSchema() {
    ObjectSchema auction("A shipyard auction bid.");
    addObjectFraming(auction, "auction");
    addTail(auction, addFieldsSchema(auction, tAuctionItem{}, kAfterObjectId));
    return auction.schema();
}

SchemaValue newsStorySchema() {
    ObjectSchema news;
    addObjectFraming(news, "news_story");
    addFieldsSchema(news, tNewsStory{}, kAfterObjectId);
    addTail(news, "the story");
    return news.schema();
}

SchemaValue preparedMissionsSchema() {
    ObjectSchema missions(
        "The missions are not parsed: everything after the record header is the tail.");
    addObjectFraming(missions, "prepared_missions");
    // No field is described here, so the object id takes the place of a last field name.
    addTail(missions, kAfterObjectId);
    return missions.schema();
}

SchemaValue unparsedSchema() {
    // The usual framing is not added: the size words are already inside "bytes", and only the
    // object id stands beside them.
    ObjectSchema unparsed("An object whose record could not be parsed again: its bytes.");
    unparsed.member("kind", constSchema("unparsed"))
        .member("object_id", int32Schema())
        .member("bytes",
                hexSchema("The object's bytes as read, from its first size word to its end."));
    return unparsed.schema();
}

}  // namespace dbmaint
