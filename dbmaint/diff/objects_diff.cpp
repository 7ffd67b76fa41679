/*
 * Reports how the object arrays of two databases differ. matchObjects first sorts the objects into
 * pairs, removed and added ones; the lists are then written in that order, followed by notes on
 * shared ids and moves. The match holds indices, not objects: those in `removed` and `before` are
 * valid only for the older database, those in `added` and `after` only for the newer.
 */
#include "objects_diff.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "object_description.h"
#include "object_diff.h"
#include "object_matching.h"

namespace dbmaint {

namespace {

// Counts and lists the objects at `indices`, kind by kind, each kind under its count.
void listByKind(OneSide side, std::span<const std::size_t> indices, const SaveDatabase& db,
                DiffReport& report) {
    // A first pass counts every kind, because each heading states its count before its objects are
    // listed.
    std::array<std::int64_t, kObjectKinds> counts{};
    for (const std::size_t index : indices) {
        const ObjectKind kind = db.objects[index].kind;
        ++counts[kindIndex(kind)];
        report.countOnOneSide(side, kind);
    }
    const char* const verb = side == OneSide::Removed ? "removed " : "added ";
    for (const ObjectKind objectKind : kKindsShown) {
        const std::int64_t count = counts[kindIndex(objectKind)];
        if (count == 0) continue;
        report.record(verb + countOfKind(objectKind, count));
        // The indices arrive in id order and are walked again for each kind present, so objects
        // stay in id order within their kind.
        for (const std::size_t index : indices) {
            const ObjectSlot& slot = db.objects[index];
            if (slot.kind == objectKind) report.note(describeObject(slot, db.session));
        }
    }
    report.endRecord();
}

void listChanged(const ReadForDiff& before, const ReadForDiff& after,
                 std::span<const MatchedPair> pairs, DiffReport& report) {
    for (const MatchedPair& pair : pairs) {
        // One index serves for both the object and its bytes, so the noted offsets must run in
        // step with the object array.
        const AsRead bytes{before.records.object(pair.before), after.records.object(pair.after)};
        // Unchanged objects are skipped here, before any record is parsed for a heading or a
        // comparison.
        if (bytes.same()) continue;
        const ObjectSlot& a = before.db().objects[pair.before];
        const ObjectSlot& b = after.db().objects[pair.after];
        report.record(objectHeading(a, before.db().session));
        diffObjectFields({a, before.db().session}, {b, after.db().session}, bytes, report);
    }
    report.endRecord();
}

// For an id with 2 holders of one kind before and 1 after, the first old holder is paired with the
// new one and the second is listed as removed; the note explains that choice.
void noteSharedIds(const std::vector<SharedId>& shared, DiffReport& report) {
    for (const SharedId& id : shared) {
        report.note("id " + std::to_string(id.id) + " is held by " +
                    std::to_string(id.holdersBefore) +
                    (id.holdersBefore == 1 ? " object" : " objects") + " in the old database and " +
                    std::to_string(id.holdersAfter) + " in the new; compared in file order");
    }
}

}  // namespace

void diffObjectArrays(const ReadForDiff& before, const ReadForDiff& after, DiffReport& report) {
    report.section(DiffArea::Objects, "Objects");
    const ObjectMatch match = matchObjects(before.db().objects, after.db().objects);
    listByKind(OneSide::Removed, match.removed, before.db(), report);
    listByKind(OneSide::Added, match.added, after.db(), report);
    listChanged(before, after, match.pairs, report);
    noteSharedIds(match.sharedIds, report);
    // Moves depend on order alone, so a moved object may also be listed as changed. If A, B, C
    // becomes C, A, B, then A and B keep their order and only 1 object counts as moved.
    if (match.moved > 0) {
        report.countMoved(match.moved);
        report.note(std::to_string(match.moved) + (match.moved == 1 ? " object" : " objects") +
                    " moved within the array");
    }
}

}  // namespace dbmaint
