#pragma once

#include "../core/campaign_object.h"
#include "diff_report.h"

namespace dbmaint {

// The campaign settings, field by field, under the heading "Campaign settings".
void diffCampaign(const tCampaignObject& before, const tCampaignObject& after, DiffReport& report);

}  // namespace dbmaint
