/*
 * Builds the whole report by passing one TextBuilder and one RaceTotals through the section
 * writers in print order. The object list is walked twice, first for the player entries and later
 * for the full listing, and each slot is decoded by load just for the lines it gives, so decoded
 * objects do not pile up. The map hexes add to the economy sums as they print, which is why the
 * economy sections come after them.
 */
#include "report_driver.h"

#include <cstdint>
#include <optional>

#include "character_lines.h"
#include "race_totals.h"
#include "record_lines.h"
#include "ship_lines.h"
#include "totals_sections.h"

namespace dbmaint {

namespace {

void writePlayerList(const SaveDatabase& db, std::int32_t captainPrestige, TextBuilder& report,
                     RaceTotals& totals) {
    report << "\nPlayer List\n===========\n";
    const std::int64_t read = objectsRead(db);
    std::int64_t listed = 0;
    for (std::size_t slot = 0; slot < db.objects.size() && listed < read; ++slot) {
        if (db.objects[slot].removed) continue;
        // Counts slots of each kind, not just characters, because the limit is the number of
        // objects read: with 3 read, a ship, a character and a ship end the loop.
        ++listed;
        if (db.objects[slot].kind != ObjectKind::Character) continue;
        // A slot that does not load gives no entry and adds nothing to the totals.
        if (const auto character = load<tServCharacter>(db.objects[slot], db.session)) {
            writePlayerListEntry(*character, captainPrestige, report, totals);
            report.writeOutWhenFull();
        }
    }
}

void writeMapHexes(const SaveDatabase& db, TextBuilder& report, RaceTotals& totals) {
    report << "\nMap Hexes\n=========\n(Economic summaries appear after all the map hexes)\n";
    writeMapLines(db.map, report);
    for (const tMetaMapHex& hex : db.MapHexPtr) {
        writeHexLines(hex, report, totals);
        report.writeOutWhenFull();
    }
}

// The kind chooses the type to load; a failed load prints nothing, and neither does a slot of kind
// Other.
void writeObject(const ObjectSlot& slot, const SessionState& session, std::int32_t captainPrestige,
                 TextBuilder& report) {
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            if (const auto missions = load<tPreparedMissions>(slot, session)) {
                writePreparedMissionsLines(*missions, report);
            }
            break;
        case ObjectKind::News:
            if (const auto news = load<tNewsStory>(slot, session)) writeNewsLines(*news, report);
            break;
        case ObjectKind::Character:
            if (const auto character = load<tServCharacter>(slot, session)) {
                writeCharacterLines(*character, captainPrestige, report);
            }
            break;
        case ObjectKind::Ship:
            if (const auto ship = load<tShip>(slot, session)) writeShipLines(*ship, report);
            break;
        case ObjectKind::Auction:
            if (const auto auction = load<tAuctionItem>(slot, session)) {
                writeAuctionLines(*auction, report);
            }
            break;
        case ObjectKind::Other:
            break;
    }
}

// Every object not marked for deletion; returns how many were marked.
std::int64_t writeObjects(const SaveDatabase& db, std::int32_t captainPrestige,
                          TextBuilder& report) {
    report << "\nHuman/AI Characters, ships, etc\n===============================\n";
    const std::int64_t read = objectsRead(db);
    std::int64_t printed = 0;
    std::int64_t deleted = 0;
    for (std::size_t slot = 0; slot < db.objects.size() && printed < read; ++slot) {
        if (db.objects[slot].removed) {
            ++deleted;
            continue;
        }
        writeObject(db.objects[slot], db.session, captainPrestige, report);
        report.writeOutWhenFull();
        // Counts each unmarked slot, even one that printed nothing, so the limit matches the slots
        // passed rather than the lines written.
        ++printed;
    }
    return deleted;
}

}  // namespace

void writeReport(const SaveDatabase& db, std::int32_t captainPrestige, std::ostream& out) {
    TextBuilder report(out);
    RaceTotals totals;
    writeHeaderLines(db.header, report);
    writeCampaignInformation(db.campaign, report);

    writePlayerList(db, captainPrestige, report, totals);
    report << "\n\n";
    writeRaceTotalsSection(totals, report);
    writeMapHexes(db, report, totals);
    // The economies must be written before the ranks, since their return value is passed on to
    // writeEconomicRanks.
    const std::int32_t maxEconomy = writeEmpireEconomies(totals, report);
    writeEconomicRanks(totals, maxEconomy, report);
    writePoliticalMatrix(db.political, report);

    const std::int64_t deleted = writeObjects(db, captainPrestige, report);
    if (deleted > 0) {
        // The header's count of all framed records.
        report << "\nTOTAL DELETED OBJECTS: " << deleted << " of " << db.header.objectCount << '\n';
    }
    report << "\n\n";
    // Sends out the text still held since the last write-out; without it the end of the report
    // could stay in memory.
    report.writeOut();
}

}  // namespace dbmaint
