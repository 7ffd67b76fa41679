/*
 * Turns a position in the order campaign, map, hexes, political into a printable name or the
 * record's header, by subtracting the first hex's place and comparing the rest with the number of
 * hexes.
 */
#include "fixed_record_places.h"

namespace dbmaint {

std::string fixedRecordName(const SaveDatabase& db, std::size_t place) {
    if (place == ReadNotes::kCampaignPlace) return "campaign record";
    if (place == ReadNotes::kMapPlace) return "map record";
    const std::size_t hex = place - ReadNotes::kFirstHexPlace;
    // The test on columns also keeps the divisions below from dividing by zero.
    if (hex >= db.MapHexPtr.size() || db.map.columns <= 0) return "political record";
    const auto columns = static_cast<std::size_t>(db.map.columns);
    // Hexes run row by row: with 10 columns, hex 23 is at (3,2).
    return "hex record at (" + std::to_string(hex % columns) + ',' + std::to_string(hex / columns) +
           ')';
}

const RecordHeader& fixedRecordHeader(const SaveDatabase& db, std::size_t place) {
    if (place == ReadNotes::kCampaignPlace) return db.campaign.header;
    if (place == ReadNotes::kMapPlace) return db.map.header;
    const std::size_t hex = place - ReadNotes::kFirstHexPlace;
    return hex < db.MapHexPtr.size() ? db.MapHexPtr[hex].header : db.political.header;
}

}  // namespace dbmaint
