#include <algorithm>
#include <cstdint>
#include <vector>

#include "../core/name_tables.h"
#include "../report/galaxy_map.h"
#include "page_sections.h"

namespace dbmaint {

namespace {

// The ships by id, to find the ship of each auction in one search; the
// array need not stand in id order.
class ShipsById {
  public:
    explicit ShipsById(const SaveDatabase& db) : db_(db) {
        for (std::size_t i = 0; i < db.objects.size(); ++i) {
            const ObjectSlot& slot = db.objects[i];
            if (slot.kind == ObjectKind::Ship) ships_.push_back({factsOf(slot).objectId, i});
        }
        std::stable_sort(ships_.begin(), ships_.end(),
                         [](const Entry& a, const Entry& b) { return a.id < b.id; });
    }
    // The first ship of this id in the file; nothing when there is none.
    const ObjectSlot* find(std::int32_t id) const {
        const auto it = std::lower_bound(ships_.begin(), ships_.end(), id,
                                         [](const Entry& e, std::int32_t v) { return e.id < v; });
        return it == ships_.end() || it->id != id ? nullptr : &db_.objects[it->slot];
    }

  private:
    struct Entry {
        std::int32_t id;
        std::size_t slot;
    };
    const SaveDatabase& db_;
    std::vector<Entry> ships_;
};

// The auctioned ship as the shipyard lists it: its type, name and class where
// the ship the auction names is there; the auction's own text otherwise.
void writeShipCell(const ShipsById& ships, const SaveDatabase& db, const tAuctionItem& auction,
                   std::ostream& html) {
    html << "<td>";
    const ObjectSlot* slot = ships.find(auction.shipId);
    const auto ship = slot != nullptr ? load<tShip>(*slot, db.session) : Loaded<tShip>{};
    if (ship) {
        html << xmlEscaped(ship->shipType) << ' ' << xmlEscaped(ship->shipName) << " ("
             << xmlEscaped(shipClassName(ship->hullClass)) << ')';
    } else {
        html << xmlEscaped(auction.shipText);
    }
    html << "</td>";
}

}  // namespace

void writeShipyard(const SaveDatabase& db, std::ostream& html) {
    html << "<section id=\"shipyard\">\n<h2>Shipyard</h2>\n";
    const ShipsById ships(db);
    bool any = false;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Auction) continue;
        const auto auction = load<tAuctionItem>(slot, db.session);
        if (!auction) continue;
        if (!any) {
            html << "<table class=\"sortable\">\n<thead><tr><th class=\"number\">Ship id</th>"
                 << "<th>Ship</th><th class=\"number\">Bid</th>"
                 << "<th class=\"number\">Closing turn</th></tr></thead>\n<tbody>\n";
            any = true;
        }
        html << "<tr><td class=\"number\">" << auction->shipId << "</td>";
        writeShipCell(ships, db, *auction, html);
        html << "<td class=\"number\">" << auction->amount << "</td><td class=\"number\">"
             << auction->closingTurn << "</td></tr>\n";
    }
    html << (any ? "</tbody>\n</table>\n" : "<p class=\"empty\">No ships on auction.</p>\n")
         << "</section>\n";
}

void writeNews(const SaveDatabase& db, std::ostream& html) {
    html << "<section id=\"news\">\n<h2>News</h2>\n";
    bool any = false;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::News) continue;
        const auto news = load<tNewsStory>(slot, db.session);
        if (!news) continue;
        html << "<article class=\"story\">" << xmlEscaped(news->story) << "</article>\n";
        any = true;
    }
    if (!any) html << "<p class=\"empty\">No news.</p>\n";
    html << "</section>\n";
}

}  // namespace dbmaint
