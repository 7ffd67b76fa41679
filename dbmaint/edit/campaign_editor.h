#pragma once

#include "../core/campaign_object.h"
#include "../core/console.h"

namespace dbmaint {

// The campaign settings editor; runs until Q.
void editCampaign(tCampaignObject& campaign, Console& console);

}  // namespace dbmaint
