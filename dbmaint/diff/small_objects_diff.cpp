/*
 * Compares the records that need no code beyond their labelled fields: named fields first, then
 * the bytes left over once a copy of the newer record has been given the older one's named fields,
 * string bytes and framing. Prepared missions skip the first step.
 */
#include "small_objects_diff.h"

#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

void adoptAuctionFields(const tAuctionItem& from, tAuctionItem& into) {
    adoptLabelledFields(from, into);
    into.stringBytesAsRead = from.stringBytesAsRead;
    adoptFraming(from, into);
}

void adoptStory(const tNewsStory& from, tNewsStory& into) {
    adoptLabelledFields(from, into);
    into.stringBytesAsRead = from.stringBytesAsRead;
    adoptFraming(from, into);
}

// Nothing is adopted, so every byte that differs in the written record, framing included, is
// reported by offset.
void adoptNothing(const tPreparedMissions& /*from*/, tPreparedMissions& /*into*/) {}

}  // namespace

void diffAuction(const tAuctionItem& before, const tAuctionItem& after, DiffReport& report) {
    diffLabelledFields(before, after, report);
    compareUnparsedBytes(before, after, adoptAuctionFields, report);
}

void diffNews(const tNewsStory& before, const tNewsStory& after, DiffReport& report) {
    diffLabelledFields(before, after, report);
    compareUnparsedBytes(before, after, adoptStory, report);
}

void diffPreparedMissions(const tPreparedMissions& before, const tPreparedMissions& after,
                          DiffReport& report) {
    compareUnparsedBytes(before, after, adoptNothing, report);
}

}  // namespace dbmaint
