#pragma once

#include <ostream>

#include "../core/save_database.h"
#include "page_texts.h"

// The sections of the status page, each a <section> with its heading. The
// database's texts are shown through `texts`.
namespace dbmaint {

// The human captains ranked by lifetime prestige.
void writeLeaderboard(const SaveDatabase& db, PageTexts& texts, std::ostream& html);
// Pilots, prestige and missions per race, and the empire economies as a
// table and a bar chart.
void writeRacesAndEmpires(const SaveDatabase& db, std::ostream& html);
// The galaxy picture, as wide as the page, and a legend of the owners and
// marks it shows.
void writeGalaxy(const SaveDatabase& db, PageTexts& texts, std::ostream& html);
// The ships on auction: ship, bid, closing turn.
void writeShipyard(const SaveDatabase& db, PageTexts& texts, std::ostream& html);
void writeNews(const SaveDatabase& db, PageTexts& texts, std::ostream& html);

}  // namespace dbmaint
