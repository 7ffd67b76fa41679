#pragma once

#include "../core/auction_item.h"
#include "../core/news_story.h"
#include "../core/prepared_missions.h"
#include "json_writer.h"

// The small tagged objects, each as one JSON object with every field.
namespace dbmaint {

void writeAuctionJson(const tAuctionItem& auction, JsonWriter& json);
void writeNewsJson(const tNewsStory& news, JsonWriter& json);
// The missions are not parsed: all of them are in the tail.
void writePreparedMissionsJson(const tPreparedMissions& missions, JsonWriter& json);

}  // namespace dbmaint
