/*
 * Compares two versions of an auction, a news story or a prepared-missions record, adding a report
 * line for each named field that changed. Each comparison ends in compareUnparsedBytes, which is
 * given an adopt function that copies the older named fields over the newer record. A change
 * already reported by name is therefore not reported again as raw bytes.
 */
#include "small_objects_diff.h"

#include "diff_text.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

// One table drives both the comparison and the adopting, so a number added to it is reported by
// name and kept out of the byte comparison.
struct AuctionNumber {
    const char* label;
    std::int32_t tAuctionItem::*field;
};

// With the words of the report's shipyard bid line.
constexpr AuctionNumber kAuctionNumbers[] = {
    {"ship", &tAuctionItem::shipId},
    {"bid", &tAuctionItem::amount},
    {"bidder", &tAuctionItem::bidder},
    {"turn", &tAuctionItem::turn},
    {"closing turn", &tAuctionItem::closingTurn},
    {"bpv", &tAuctionItem::bpv},
};

void adoptAuctionFields(const tAuctionItem& from, tAuctionItem& into) {
    for (const AuctionNumber& number : kAuctionNumbers) into.*number.field = from.*number.field;
    into.shipText = from.shipText;
    into.stringBytesAsRead = from.stringBytesAsRead;
    adoptFraming(from, into);
}

void adoptStory(const tNewsStory& from, tNewsStory& into) {
    into.story = from.story;
    into.stringBytesAsRead = from.stringBytesAsRead;
    adoptFraming(from, into);
}

// With nothing adopted, not even the size words or class tag, differences there count as unparsed
// bytes too.
void adoptNothing(const tPreparedMissions& /*from*/, tPreparedMissions& /*into*/) {}

}  // namespace

void diffAuction(const tAuctionItem& before, const tAuctionItem& after, DiffReport& report) {
    for (const AuctionNumber& number : kAuctionNumbers) {
        if (before.*number.field != after.*number.field) {
            report.difference(changeLine(number.label, before.*number.field, after.*number.field));
        }
    }
    if (before.shipText != after.shipText) {
        report.difference(
            changeLine("ship text", quotedText(before.shipText), quotedText(after.shipText)));
    }
    compareUnparsedBytes(before, after, adoptAuctionFields, report);
}

void diffNews(const tNewsStory& before, const tNewsStory& after, DiffReport& report) {
    if (before.story != after.story) {
        report.difference(changeLine("text", quotedText(before.story), quotedText(after.story)));
    }
    compareUnparsedBytes(before, after, adoptStory, report);
}

void diffPreparedMissions(const tPreparedMissions& before, const tPreparedMissions& after,
                          DiffReport& report) {
    compareUnparsedBytes(before, after, adoptNothing, report);
}

}  // namespace dbmaint
