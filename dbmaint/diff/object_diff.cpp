/*
 * Compares two objects by loading each as the record type of its kind and handing both to that
 * type's own comparison. Framing comes first, on the bytes as read, before either object is
 * parsed. Where the objects cannot be compared by fields, the offsets of the differing bytes stand
 * in for the field lines.
 */
#include "object_diff.h"

#include "../core/object_reader.h"
#include "character_diff.h"
#include "diff_text.h"
#include "framing_diff.h"
#include "ship_diff.h"
#include "small_objects_diff.h"

namespace dbmaint {

namespace {

// Both records parsed and compared field by field; false when either does
// not parse.
template <typename Record, typename Diff>
bool diffRecords(const SlotOf& before, const SlotOf& after, Diff diff, DiffReport& report) {
    const Loaded<Record> a = load<Record>(before.slot, before.session);
    const Loaded<Record> b = load<Record>(after.slot, after.session);
    if (!a || !b) return false;
    diff(*a, *b, report);
    return true;
}

// The older object's kind alone selects the record type, so both objects must be of one kind.
// False means that no fields were compared and nothing was added to the report.
bool diffByKind(const SlotOf& before, const SlotOf& after, DiffReport& report) {
    switch (before.slot.kind) {
        case ObjectKind::Character:
            return diffRecords<tServCharacter>(before, after, diffCharacter, report);
        case ObjectKind::Ship:
            return diffRecords<tShip>(before, after, diffShip, report);
        case ObjectKind::Auction:
            return diffRecords<tAuctionItem>(before, after, diffAuction, report);
        case ObjectKind::News:
            return diffRecords<tNewsStory>(before, after, diffNews, report);
        case ObjectKind::PreparedMissions:
            return diffRecords<tPreparedMissions>(before, after, diffPreparedMissions, report);
        case ObjectKind::Other:
            break;
    }
    return false;
}

}  // namespace

void diffObjectFields(const SlotOf& before, const SlotOf& after, const AsRead& bytes,
                      DiffReport& report) {
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report, SizeRead::Settled);
    if (diffByKind(before, after, report)) {
        diffBytesReadAlike(bytes, differencesBefore, report);
    } else if (report.counts().total() == differencesBefore) {
        // An object that does not parse is shown by the bytes that differ.
        report.difference("bytes differ at offsets " + differingOffsets(bytes.before, bytes.after));
    }
}

}  // namespace dbmaint
