#include "page_sections.h"

namespace dbmaint {

// Each auction as its own record tells it: the ship's id and text, the bid
// and the closing turn. (Looking the ship up would let one large ship record
// be printed again for every auction that names it.)
void writeShipyard(const SaveDatabase& db, PageTexts& texts, std::ostream& html) {
    html << "<section id=\"shipyard\">\n<h2>Shipyard</h2>\n";
    bool any = false;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Auction) continue;
        const auto auction = load<tAuctionItem>(slot, db.session);
        if (!auction) continue;
        if (!any) {
            html << "<div class=\"scroll\"><table class=\"sortable\">\n<thead><tr><th "
                    "class=\"number\">Ship id</th>"
                 << "<th>Ship</th><th class=\"number\">Bid</th>"
                 << "<th class=\"number\">Closing turn</th></tr></thead>\n<tbody>\n";
            any = true;
        }
        html << "<tr><td class=\"number\">" << auction->shipId << "</td><td>"
             << texts.line(auction->shipText) << "</td><td class=\"number\">" << auction->amount
             << "</td><td class=\"number\">" << auction->closingTurn << "</td></tr>\n";
    }
    html << (any ? "</tbody>\n</table></div>\n" : "<p class=\"empty\">No ships on auction.</p>\n")
         << "</section>\n";
}

void writeNews(const SaveDatabase& db, PageTexts& texts, std::ostream& html) {
    html << "<section id=\"news\">\n<h2>News</h2>\n";
    bool any = false;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::News) continue;
        const auto news = load<tNewsStory>(slot, db.session);
        if (!news) continue;
        html << "<article class=\"story\">" << texts.lines(news->story) << "</article>\n";
        any = true;
    }
    if (!any) html << "<p class=\"empty\">No news.</p>\n";
    html << "</section>\n";
}

}  // namespace dbmaint
