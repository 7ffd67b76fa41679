/*
 * Compares two databases part by part and prints the outcome with an exit status. diffDatabases
 * reads both inputs, then diffParts lets the comparison of each part add its lines to one
 * DiffReport. Printing starts only when all comparing is done, because the counts go out ahead of
 * the details. The report's total and the damage found in either input decide which ending is
 * printed and which status is returned.
 */
#include "database_diff.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "campaign_diff.h"
#include "diff_report.h"
#include "diff_text.h"
#include "labelled_fields.h"
#include "map_diff.h"
#include "object_description.h"
#include "objects_diff.h"
#include "political_diff.h"
#include "read_extent.h"
#include "record_bytes.h"

namespace dbmaint {

namespace {

void diffHeader(const ReadForDiff& before, const ReadForDiff& after, DiffReport& report) {
    // Must come before the first comparison, as each difference is counted in the area of the
    // current section. Bytes after the last object therefore count as header differences too.
    report.section(DiffArea::Header, "Header");
    diffLabelledFields(before.db().header, after.db().header, report);
    const AsRead trailing{before.trailing, after.trailing};
    // Unequal lengths give one line with both lengths and no offsets; offsets are listed only for
    // trailing bytes of equal length.
    if (trailing.before.size() != trailing.after.size()) {
        report.difference(changeLine("bytes after the last object",
                                     static_cast<std::int64_t>(trailing.before.size()),
                                     static_cast<std::int64_t>(trailing.after.size())));
    } else if (!trailing.same()) {
        report.difference("bytes after the last object differ at offsets " +
                          differingOffsets(trailing.before, trailing.after));
    }
}

// Compares each part that both databases hold whole.
void diffParts(const ReadForDiff& before, const ReadForDiff& after, DiffReport& report) {
    // The database that was read less far sets the limit for both, so a part missing from one is
    // not reported as a difference. If one reaches Hexes and the other only Map, the result is
    // Map: the maps are compared with empty hex lists, and the later parts are skipped.
    const ReadExtent both = std::min(before.extent, after.extent);
    if (both >= ReadExtent::Header) diffHeader(before, after, report);
    if (both >= ReadExtent::Campaign) {
        diffCampaign(before.db().campaign, after.db().campaign,
                     {before.records.campaign(), after.records.campaign()}, report);
    }
    if (both >= ReadExtent::Hexes) {
        diffMap({before.db().map, before.db().MapHexPtr, before.records},
                {after.db().map, after.db().MapHexPtr, after.records}, report);
    } else if (both >= ReadExtent::Map) {
        diffMap({before.db().map, {}, before.records}, {after.db().map, {}, after.records}, report);
    }
    if (both >= ReadExtent::Political) {
        diffPolitical(before.db().political, after.db().political,
                      {before.records.political(), after.records.political()}, report);
    }
    if (both >= ReadExtent::Objects) diffObjectArrays(before, after, report);
}

std::string plural(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// "5 (1 captain, 3 ships, 1 news story)".
std::string byKind(const std::array<std::int64_t, kObjectKinds>& counts) {
    // The kinds are gathered first because the total, known only after the loop, stands in front
    // of them. Kinds with a count of zero are left out; callers ask only when some count is above
    // zero, so the parentheses are never empty.
    std::string kinds;
    std::int64_t total = 0;
    for (const ObjectKind kind : kKindsShown) {
        const std::int64_t count = counts[kindIndex(kind)];
        if (count == 0) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += countOfKind(kind, count);
        total += count;
    }
    return std::to_string(total) + " (" + kinds + ')';
}

void summaryLine(const char* label, std::int64_t count, std::ostream& out) {
    if (count > 0) out << "  " << label << ": " << count << '\n';
}

void printSummary(const DiffCounts& counts, std::ostream& out) {
    out << "\nSummary:\n";
    summaryLine("header", counts.header, out);
    summaryLine("campaign settings", counts.campaign, out);
    summaryLine("map and hexes", counts.map, out);
    summaryLine("political tensions", counts.political, out);
    if (counts.removedObjects() > 0) out << "  objects removed: " << byKind(counts.removed) << '\n';
    if (counts.addedObjects() > 0) out << "  objects added: " << byKind(counts.added) << '\n';
    if (counts.changedObjects > 0) {
        out << "  objects changed: " << counts.changedObjects << ", with "
            << plural(counts.objectFields, "difference", "differences") << '\n';
    }
    summaryLine("objects moved within the array", counts.moved, out);
    // This need not be the sum of the numbers above it: moved objects share one difference, so
    // five moved objects and nothing else show as 5 on their line and "1 difference." here.
    out << plural(counts.total(), "difference", "differences") << ".\n";
}

// The damage of one database, and what it means for the objects: those it
// could not read look removed from it, or added where it is the older one.
void printDamage(const std::string& name, const ReadForDiff& read, const char* objectsLook,
                 std::ostream& out) {
    for (const std::string& damage : read.damage) {
        out << name << " cannot be read completely: " << damage << '\n';
    }
    // The note is needed only when reading got as far as the objects. With a smaller extent
    // diffParts leaves out the object arrays altogether, so no object can look added or removed.
    if (!read.damage.empty() && read.extent == ReadExtent::Objects) {
        out << "  (the objects of " << name << " after the damage are not read and show as "
            << objectsLook << ")\n";
    }
}

}  // namespace

int diffDatabases(DiffInput before, DiffInput after, std::ostream& out) {
    // Only the input is moved out of each DiffInput; the name is a reference and is still used for
    // the printing below.
    const ReadForDiff old(std::move(before.input));
    const ReadForDiff now(std::move(after.input));

    DiffReport report;
    diffParts(old, now, report);

    out << "Comparing " << before.name << " with " << after.name << '\n';
    printDamage(before.name, old, "added", out);
    printDamage(after.name, now, "removed", out);
    const bool damaged = !old.damage.empty() || !now.damage.empty();
    const DiffCounts& counts = report.counts();
    // Damage outranks differences: a damaged database with three differences still returns
    // kExitDatabaseUnreadable. The status becomes kExitOk only in the last branch, which is
    // reached with no damage, a total of zero and equal bytes.
    int status = damaged ? kExitDatabaseUnreadable : kExitDatabasesDiffer;
    if (counts.total() > 0) {
        printSummary(counts, out);
        out << report.text();
        printSummary(counts, out);
    } else if (damaged) {
        out << "No differences in what could be read.\n";
    } else if (const AsRead files{old.reading.bytes(), now.reading.bytes()}; !files.same()) {
        // Every byte read belongs to a record or follows the last object, so
        // this is a fault of the comparison; the files still differ.
        out << "The files differ at offsets " << differingOffsets(files.before, files.after)
            << ", in bytes no record accounts for.\n";
    } else {
        out << "No differences.\n";
        status = kExitOk;
    }
    out << std::flush;
    return status;
}

}  // namespace dbmaint
