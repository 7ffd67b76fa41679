#include "campaign_editor.h"

namespace dbmaint {

void editCampaign(tCampaignObject& campaign, Console& console) {
    (void)campaign;
    (void)console;
}

}  // namespace dbmaint
