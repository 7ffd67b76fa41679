#pragma once

#include "../core/auction_item.h"
#include "../core/news_story.h"
#include "../core/prepared_missions.h"
#include "diff_report.h"

namespace dbmaint {

// An auction's ship, bid, bidder and turns.
void diffAuction(const tAuctionItem& before, const tAuctionItem& after, DiffReport& report);
// A news story's text.
void diffNews(const tNewsStory& before, const tNewsStory& after, DiffReport& report);
// Prepared missions are kept unparsed: only their bytes are compared.
void diffPreparedMissions(const tPreparedMissions& before, const tPreparedMissions& after,
                          DiffReport& report);

}  // namespace dbmaint
