#pragma once

#include <ostream>

#include "../core/save_database.h"

namespace dbmaint {

// The campaign's status page to publish: one self-contained HTML5 document
// (no external resource, everything readable without script; a small script
// only sorts the tables) with the campaign's heading, the leaderboard of the
// human captains, the race totals and empire economies as tables and a bar
// chart, the galaxy with a legend of what is in use, the shipyard and the
// news. It holds no e-mail or IP address. Written as it goes; it grows with
// the records read (a line per captain, hex, auction and story) and every
// name at most six bytes for each of its bytes (&quot;).
void writeStatusPage(const SaveDatabase& db, std::ostream& html);

}  // namespace dbmaint
