/*
 * Compares two maps by place instead of by list index, so a hex is set against the one at the same
 * column and row even where the widths differ. The map record comes first, then the hexes of the
 * older map, then the places that only the newer one has. The map record and each changed hex go
 * through the same checks, ending with the one that speaks up only if the others added no line.
 */
#include "map_diff.h"

#include <string>

#include "diff_text.h"
#include "framing_diff.h"
#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

struct HexPlace {
    std::int64_t column = 0;
    std::int64_t row = 0;
};

std::string hexHeading(const HexPlace& place) {
    return "hex " + placeText(place.column, place.row);
}

// With 10 columns, entry 23 stands at column 3, row 2.
HexPlace placeOf(std::size_t index, const tMapObject& map) {
    const auto entry = static_cast<std::int64_t>(index);
    return {entry % map.columns, entry / map.columns};
}

// The hex at the place in a map, or nothing where the map has none.
const tMetaMapHex* hexAt(const HexPlace& place, const tMapObject& map,
                         std::span<const tMetaMapHex> hexes) {
    // Without this test a column past the edge would wrap into a later row: column 12 of row 0 in
    // a map 10 wide would give entry 12, which is column 2 of row 1.
    if (place.column >= map.columns) return nullptr;
    const std::int64_t entry = place.row * map.columns + place.column;
    if (entry >= static_cast<std::int64_t>(hexes.size())) return nullptr;
    return &hexes[static_cast<std::size_t>(entry)];
}

void adoptNamedFields(const tMetaMapHex& from, tMetaMapHex& into) {
    adoptLabelledFields(from, into);
    adoptFraming(from, into);
}

void diffHex(const tMetaMapHex& a, const tMetaMapHex& b, const AsRead& bytes, DiffReport& report) {
    // Taken before the first check, because the last one needs it to tell whether any line was
    // added in between.
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report);
    diffLabelledFields(a, b, report);
    compareUnparsedBytes(a, b, adoptNamedFields, report);
    diffBytesReadAlike(bytes, differencesBefore, report);
}

void adoptMapSize(const tMapObject& from, tMapObject& into) {
    adoptLabelledFields(from, into);
    adoptFraming(from, into);
}

}  // namespace

void diffMap(const MapSide& before, const MapSide& after, DiffReport& report) {
    report.section(DiffArea::Map, "Map and hexes");
    const std::int64_t differencesBefore = report.counts().total();
    diffLabelledFields(before.map, after.map, report);
    report.record("map record");
    const AsRead mapBytes{before.records.map(), after.records.map()};
    diffFraming(mapBytes, report);
    compareUnparsedBytes(before.map, after.map, adoptMapSize, report);
    diffBytesReadAlike(mapBytes, differencesBefore, report);
    for (std::size_t i = 0; i < before.hexes.size(); ++i) {
        const HexPlace place = placeOf(i, before.map);
        const tMetaMapHex* now = hexAt(place, after.map, after.hexes);
        if (now == nullptr) {
            report.record(hexHeading(place));
            report.difference("not in the new map");
            continue;
        }
        // The index in the newer list can differ from `i`: entry 23 at 10 columns is place (3,2),
        // which is entry 27 at 12 columns.
        const auto index = static_cast<std::size_t>(now - after.hexes.data());
        const AsRead bytes{before.records.hex(i), after.records.hex(index)};
        if (bytes.same()) continue;
        report.record(hexHeading(place));
        diffHex(before.hexes[i], *now, bytes, report);
    }
    for (std::size_t i = 0; i < after.hexes.size(); ++i) {
        const HexPlace place = placeOf(i, after.map);
        if (hexAt(place, before.map, before.hexes) != nullptr) continue;
        report.record(hexHeading(place));
        report.difference("not in the old map");
    }
    report.endRecord();
}

}  // namespace dbmaint
