#pragma once

#include <ostream>
#include <string_view>

#include "../core/save_database.h"

namespace dbmaint {

// The campaign's status page to publish: one self-contained HTML5 document
// (no external resource, everything readable without script; a small script
// only sorts the tables) with the campaign's heading, the leaderboard of the
// human captains, the race totals and empire economies as tables and a bar
// chart, the galaxy with a legend of what is in use, the shipyard and the
// news. It shows no e-mail or IP address: every captain's stored ones and
// every token of an address's form in its texts read "[hidden]" (see
// AddressMask), and a note at the foot of the page says so when anything was
// hidden. Written as it goes; it grows with the records read (a line per
// captain, hex, auction and story) and every name at most six bytes for each
// of its bytes (&quot;).
void writeStatusPage(const SaveDatabase& db, std::ostream& html);

// The note at the foot of a page on which something was hidden.
inline constexpr std::string_view kAddressesHiddenNote =
    "E-mail and IP addresses in the names and texts of this page are shown as [hidden].";

}  // namespace dbmaint
