#pragma once

#include "../core/auction_item.h"
#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/news_story.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "../core/prepared_missions.h"
#include "../text/text_builder.h"
#include "race_totals.h"

// The report lines of the fixed records and of the small tagged objects. Each
// writer prints one record in its fixed text form and changes nothing.
namespace dbmaint {

// "save version:" and the object count line.
void writeHeaderLines(const tPrelimData& header, TextBuilder& report);

// Title, description, difficulty, eras, date, missions, races, accounts,
// versions and the single-player captain.
void writeCampaignInformation(const tCampaignObject& campaign, TextBuilder& report);

void writeMapLines(const tMapObject& map, TextBuilder& report);

// Two lines per hex; adds the current econ to the economy of the cartel and
// of the owning race.
void writeHexLines(const tMetaMapHex& hex, TextBuilder& report, RaceTotals& totals);

// The 18 x 18 tension matrix and the alliance ratios. Entries beyond the
// record's own side count print as "-".
void writePoliticalMatrix(const tPoliticalObject& political, TextBuilder& report);

void writeAuctionLines(const tAuctionItem& auction, TextBuilder& report);
void writeNewsLines(const tNewsStory& news, TextBuilder& report);
void writePreparedMissionsLines(const tPreparedMissions& missions, TextBuilder& report);

}  // namespace dbmaint
