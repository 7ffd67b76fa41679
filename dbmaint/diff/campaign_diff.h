#pragma once

#include "../core/campaign_object.h"
#include "diff_report.h"
#include "record_bytes.h"

namespace dbmaint {

// The campaign settings, field by field, under the heading "Campaign settings",
// after the record's framing; `bytes` are the record's as read.
void diffCampaign(const tCampaignObject& before, const tCampaignObject& after, const AsRead& bytes,
                  DiffReport& report);

}  // namespace dbmaint
