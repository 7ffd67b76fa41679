#include "character_diff.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../core/name_tables.h"
#include "diff_text.h"
#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

// Leaves out the ship id, which callers put in front. diffShipList compares ships by this text, so
// a change in a member not shown here gives no ship list line.
std::string summaryText(const ShipSummary& s) {
    return quotedText(s.shipType) + ' ' + quotedText(s.shipName) + ", " +
           std::string(shipClassName(s.hullClass)) + ", bpv " + std::to_string(s.bpv);
}

// The first entry with this id, or null. The pointer leads into `ships`, which must outlive it
// unchanged.
const ShipSummary* summaryOf(const std::vector<ShipSummary>& ships, std::int32_t shipId) {
    const auto found = std::find_if(ships.begin(), ships.end(),
                                    [&](const ShipSummary& s) { return s.shipId == shipId; });
    return found == ships.end() ? nullptr : &*found;
}

// Compares the text that would be printed, so a change counts only if that text shows it. Two
// codes that share a name still differ by the number namedCode adds.
void diffShown(const char* label, const std::string& before, const std::string& after,
               DiffReport& report) {
    if (before != after) report.difference(changeLine(label, before, after));
}

// The ship list by ship id: ships added, removed, and ships whose summary
// changed. The list is a captain's few ships, so a search per entry is cheap.
void diffShipList(const std::vector<ShipSummary>& before, const std::vector<ShipSummary>& after,
                  DiffReport& report) {
    for (const ShipSummary& s : after) {
        if (summaryOf(before, s.shipId) == nullptr) {
            report.difference("ship list: added " + std::to_string(s.shipId) + ' ' +
                              summaryText(s));
        }
    }
    // The first pass looked only for additions; this one tells removals from changes, so a ship in
    // both lists is compared here alone.
    for (const ShipSummary& s : before) {
        const ShipSummary* now = summaryOf(after, s.shipId);
        if (now == nullptr) {
            report.difference("ship list: removed " + std::to_string(s.shipId) + ' ' +
                              summaryText(s));
        } else if (summaryText(s) != summaryText(*now)) {
            report.difference(changeLine("ship list: " + std::to_string(s.shipId), summaryText(s),
                                         summaryText(*now)));
        }
    }
}

std::vector<std::int32_t> bidIds(const std::vector<BidEntry>& bids) {
    std::vector<std::int32_t> ids;
    ids.reserve(bids.size());
    for (const BidEntry& bid : bids) ids.push_back(bid.bidId);
    // std::set_difference in diffBids needs sorted input. Sorting also makes lists with the same
    // ids in another order compare equal.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Bids by the auction they are on, as often as they are there.
void diffBids(const std::vector<BidEntry>& before, const std::vector<BidEntry>& after,
              DiffReport& report) {
    const std::vector<std::int32_t> old = bidIds(before);
    const std::vector<std::int32_t> now = bidIds(after);
    std::vector<std::int32_t> added;
    std::vector<std::int32_t> removed;
    // An id found m times on one side and n times on the other is reported m - n times when m is
    // larger. Old ids 4, 7, 7 against new ids 7, 9 give added 9 and removed 4 and 7.
    std::set_difference(now.begin(), now.end(), old.begin(), old.end(), std::back_inserter(added));
    std::set_difference(old.begin(), old.end(), now.begin(), now.end(),
                        std::back_inserter(removed));
    for (const std::int32_t id : added) report.difference("bids: added " + std::to_string(id));
    for (const std::int32_t id : removed) report.difference("bids: removed " + std::to_string(id));
}

// A list of the same length keeps its unparsed bytes; one of another length
// is taken whole, since its entries no longer line up.
void adoptShipList(const std::vector<ShipSummary>& from, std::vector<ShipSummary>& into) {
    if (from.size() != into.size()) {
        into = from;
        return;
    }
    // Pairs entries by position, not by ship id as diffShipList does. Copying member by member
    // leaves the rest of each entry in `into` as it was.
    for (std::size_t i = 0; i < from.size(); ++i) {
        into[i].shipId = from[i].shipId;
        into[i].bpv = from[i].bpv;
        into[i].hullClass = from[i].hullClass;
        into[i].shipType = from[i].shipType;
        into[i].shipName = from[i].shipName;
    }
}

void adoptNamedFields(const tServCharacter& from, tServCharacter& into) {
    adoptLabelledFields(from, into);
    into.isAiCaptain = from.isAiCaptain;
    adoptLabelledFields(from.human, into.human);
    adoptShipList(from.ships, into.ships);
    // The words that hold the bid and ship counts follow the lists.
    if (into.bids.size() != from.bids.size() || into.layoutStyle != from.layoutStyle) {
        into.leading.unknown2 = from.leading.unknown2;
        into.leading.unknown3 = from.leading.unknown3;
        into.layoutStyle = from.layoutStyle;
        into.hasShipCountWord = from.hasShipCountWord;
    }
    if (bidIds(into.bids) != bidIds(from.bids)) into.bids = from.bids;
    into.stringBytesAsRead = from.stringBytesAsRead;
    adoptFraming(from, into);
}

}  // namespace

void diffCharacter(const tServCharacter& before, const tServCharacter& after, DiffReport& report) {
    diffShown("kind", before.isAiCaptain ? "AI" : "human", after.isAiCaptain ? "AI" : "human",
              report);
    diffLabelledFields(before, after, report);
    // An AI captain's object holds no contact and no homeworld.
    if (!before.isAiCaptain && !after.isAiCaptain) {
        diffLabelledFields(before.human, after.human, report);
    }
    diffShipList(before.ships, after.ships, report);
    diffBids(before.bids, after.bids, report);
    compareUnparsedBytes(before, after, adoptNamedFields, report);
}

}  // namespace dbmaint
