#pragma once

#include <iosfwd>

#include "byte_cursor.h"
#include "campaign_object.h"

namespace dbmaint {

// camp.info: the campaign record from its header word to its client version,
// behind one size word (the declared size less 23).
Bytes campInfoBytes(const tCampaignObject& campaign);
// version.info: the server version and a line feed.
Bytes versionInfoBytes(const tCampaignObject& campaign);

// Writes camp.info and version.info into the current directory, reporting on
// the console. Returns false when a file was opened but could not be written.
bool produceInfoFiles(const tCampaignObject& campaign, std::ostream& console);

}  // namespace dbmaint
