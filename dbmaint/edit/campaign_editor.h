#pragma once

#include "../core/campaign_object.h"
#include "../core/console.h"

namespace dbmaint {

// The campaign settings editor; runs until Q. Keeps the record's size words
// in step with every change of a text's or a list's length.
void editCampaign(tCampaignObject& campaign, Console& console);

}  // namespace dbmaint
