/*
 * Prints one ship as a paragraph. The header line is left open, and an ItemWriter shared by the
 * system and drone steps adds the items after it, keeping count of the places used so that lines
 * break evenly. The hardpoint and fighter bay texts bypass that count and go straight to the
 * report, so they have to follow the last counted item.
 */
#include "ship_lines.h"

#include <array>
#include <string_view>

#include "../core/name_tables.h"
#include "report_format.h"

namespace dbmaint {

namespace {

constexpr int kItemsPerLine = 10;

// Prints the items of one paragraph, breaking the item lines after ten. The
// first item ends the ship's header line.
class ItemWriter {
  public:
    explicit ItemWriter(TextBuilder& report) : report_(report) {}

    // An item whose maximum is 0 is left out altogether.
    void item(std::string_view label, std::uint8_t shown, std::uint8_t maximum) {
        if (maximum == 0) return;
        // The count starts at 10, so the first item opens a line and sets it to 1; items 2 to 10
        // join that line and the eleventh opens the next. The test is >= because the cloak cost
        // can raise the count to 11.
        if (count_ >= kItemsPerLine) {
            count_ = 1;
            report_ << ",\n     ";
        } else {
            ++count_;
            report_ << ", ";
        }
        report_ << label << ' ' << unsignedByte(shown) << '/' << unsignedByte(maximum);
    }
    void item(std::string_view label, const SystemPair& pair) {
        item(label, pair.undamaged, pair.total);
    }

    // The cloak cost takes a place on the line but never opens a new one.
    void cloakCost(std::uint8_t cost) {
        // The byte is read as signed, so 200 counts as -56 and prints nothing.
        if (signedByte(cost) <= 0) return;
        ++count_;
        report_ << ", cloak cost " << signedByte(cost);
    }

    // The next item opens a new line.
    void startNewLine() { count_ = kItemsPerLine; }

  private:
    TextBuilder& report_;
    int count_ = kItemsPerLine;
};

void writeHeaderLine(const tShip& ship, TextBuilder& report) {
    report << (ship.captainId == 0 ? "Shipyard vessel " : "Ship ") << ship.header.objectId << ':'
           << ship.shipType << ", " << ship.shipName << ", bpv " << ship.bpv << ", class "
           << shipClassName(ship.hullClass) << ", race " << raceName(ship.race);
    // Captain id 0 means no captain, which also makes the header say shipyard vessel.
    if (ship.captainId != 0) report << ", captained by " << ship.captainId;
}

void writeSystemItems(const tShip& ship, ItemWriter& items) {
    for (const SystemItem& s : kReportedSystems) {
        if (s.system == SystemId::CloakCost) {
            // The cloak cost is a single number, taken from the total half of the pair.
            items.cloakCost(systemOf(ship, s.system).total);
        } else {
            items.item(s.label, systemOf(ship, s.system));
        }
    }
    items.item("weapons", weaponTotals(ship));
    items.item("shuttles", blockByte(ship, block::kShuttlesCount),
               blockByte(ship, block::kShuttlesMax));
    const Supplies& supplies = ship.supplies;
    items.item("marines", supplies.marinesCount, supplies.marinesMax);
    items.item("bombs", supplies.tBombsCount, supplies.tBombsMax);
    items.item("parts", supplies.sparesCount, supplies.sparesMax);
}

void writeDrones(const tShip& ship, ItemWriter& items, TextBuilder& report) {
    const std::uint8_t racks = blockByte(ship, block::kDroneRacks);
    if (signedByte(racks) <= 0) return;
    // Drones start on their own line however full the last one is.
    items.startNewLine();
    items.item(droneLabel(blockByte(ship, block::kDroneType), blockByte(ship, block::kDroneSpeed)),
               blockByte(ship, block::kDronesCurrent), blockByte(ship, block::kDronesMax));
    const std::vector<DroneHardpoint> hardpoints = droneHardpoints(ship);
    report << " in " << signedByte(racks) << " rack(s) on " << hardpoints.size()
           << " hardpoint(s), hdpt stats (#ready drones, racks, rack size, storage): ";
    for (const DroneHardpoint& h : hardpoints) {
        report << '(' << signedByte(h.readyDrones) << ',' << signedByte(h.racks) << ','
               << signedByte(h.rackSize) << ',' << signedByte(h.storage) << ") ";
    }
}

void writeFighterBays(const tShip& ship, TextBuilder& report) {
    // Summed first so that a ship without fighter room gets no heading; the second loop then
    // leaves out each bay whose own maximum is not above 0.
    int capacity = 0;
    for (const FighterBay& bay : ship.fighterBays) capacity += signedByte(bay.fightersMax);
    if (capacity <= 0) return;
    report << ",\n     ftr bays:";
    for (const FighterBay& bay : ship.fighterBays) {
        if (signedByte(bay.fightersMax) <= 0) continue;
        report << ' ' << signedByte(bay.fightersCurrent) << '/' << signedByte(bay.fightersMax)
               << ' ' << bay.fighterType << ',';
    }
}

}  // namespace

void writeShipLines(const tShip& ship, TextBuilder& report) {
    writeHeaderLine(ship, report);
    ItemWriter items(report);
    writeSystemItems(ship, items);
    writeDrones(ship, items, report);
    writeFighterBays(ship, report);
    report << "\n\n";
}

}  // namespace dbmaint
