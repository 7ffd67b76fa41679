/*
 * Compares the map record and the hexes of two databases. Hexes are matched by their place on the
 * map, not by their index, so maps of different width can still be compared. diffMap walks the old
 * hexes first, reporting those without a counterpart and sending changed ones to diffHex, and then
 * walks the new hexes for places the old map lacks. Framing, named fields and remaining bytes are
 * checked in that order, and a last check covers bytes that differ without any line having shown
 * it.
 */
#include "map_diff.h"

#include <string>

#include "../core/name_tables.h"
#include "diff_text.h"
#include "framing_diff.h"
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

// Hexes are stored row by row: in a map 10 columns wide, index 23 is column 3 of row 2. The map's
// column count must not be zero.
HexPlace placeOf(std::size_t index, const tMapObject& map) {
    const auto entry = static_cast<std::int64_t>(index);
    return {entry % map.columns, entry / map.columns};
}

// The hex at the place in a map, or nothing where the map has none.
const tMetaMapHex* hexAt(const HexPlace& place, const tMapObject& map,
                         std::span<const tMetaMapHex> hexes) {
    // Without this test a column beyond the width would land in a later row: column 12 of row 0 in
    // a map 10 wide would give entry 12, which is column 2 of row 1.
    if (place.column >= map.columns) return nullptr;
    const std::int64_t entry = place.row * map.columns + place.column;
    // Rows are bounded by the number of hexes actually held, not by map.rows.
    if (entry >= static_cast<std::int64_t>(hexes.size())) return nullptr;
    return &hexes[static_cast<std::size_t>(entry)];
}

std::string raceShown(std::int32_t code) {
    return namedCode(raceName(code), code);
}

std::string fraction(std::int32_t current, std::int32_t maximum) {
    return std::to_string(current) + '/' + std::to_string(maximum);
}

void diffShown(const char* label, const std::string& before, const std::string& after,
               DiffReport& report) {
    if (before != after) report.difference(changeLine(label, before, after));
}

// Copies the fields that diffHexFields reports by name, so that compareUnparsedBytes is left with
// the others. The two functions have to be changed together.
void adoptNamedFields(const tMetaMapHex& from, tMetaMapHex& into) {
    into.column = from.column;
    into.row = from.row;
    into.owners[kRaceSlot] = from.owners[kRaceSlot];
    into.owners[kCartelSlot] = from.owners[kCartelSlot];
    into.terrain = from.terrain;
    into.planet = from.planet;
    into.base = from.base;
    into.maximumEcon = from.maximumEcon;
    into.currentEcon = from.currentEcon;
    for (const int slot : {kRaceSlot, kCartelSlot}) {
        into.maximumDv[slot] = from.maximumDv[slot];
        into.currentDv[slot] = from.currentDv[slot];
    }
    adoptFraming(from, into);
}

void diffHexFields(const tMetaMapHex& a, const tMetaMapHex& b, DiffReport& report) {
    diffShown("owner", raceShown(a.owners[kRaceSlot]), raceShown(b.owners[kRaceSlot]), report);
    diffShown("cartel", raceShown(a.owners[kCartelSlot]), raceShown(b.owners[kCartelSlot]), report);
    diffShown("terrain", namedCode(terrainName(a.terrain), a.terrain),
              namedCode(terrainName(b.terrain), b.terrain), report);
    diffShown("planet", namedCode(planetName(a.planet), a.planet),
              namedCode(planetName(b.planet), b.planet), report);
    diffShown("base", namedCode(baseName(a.base), a.base), namedCode(baseName(b.base), b.base),
              report);
    diffShown("economy", fraction(a.currentEcon, a.maximumEcon),
              fraction(b.currentEcon, b.maximumEcon), report);
    diffShown("defence", fraction(a.currentDv[kRaceSlot], a.maximumDv[kRaceSlot]),
              fraction(b.currentDv[kRaceSlot], b.maximumDv[kRaceSlot]), report);
    diffShown("cartel defence", fraction(a.currentDv[kCartelSlot], a.maximumDv[kCartelSlot]),
              fraction(b.currentDv[kCartelSlot], b.maximumDv[kCartelSlot]), report);
    // The place written in the hex itself, which is separate from the one in the heading, worked
    // out from the index.
    diffShown("stored place", placeText(a.column, a.row), placeText(b.column, b.row), report);
    compareUnparsedBytes(a, b, adoptNamedFields, report);
}

void diffHex(const tMetaMapHex& a, const tMetaMapHex& b, const AsRead& bytes, DiffReport& report) {
    // Taken before any line of this hex is reported: diffBytesReadAlike adds its line only if the
    // total has not moved since.
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report);
    diffHexFields(a, b, report);
    diffBytesReadAlike(bytes, differencesBefore, report);
}

void adoptMapSize(const tMapObject& from, tMapObject& into) {
    into.columns = from.columns;
    into.rows = from.rows;
    adoptFraming(from, into);
}

}  // namespace

void diffMap(const MapSide& before, const MapSide& after, DiffReport& report) {
    report.section(DiffArea::Map, "Map and hexes");
    // Taken before the size line, so that a change of size already counts as showing why the bytes
    // of the map record differ.
    const std::int64_t differencesBefore = report.counts().total();
    const auto size = [](const tMapObject& map) {
        return std::to_string(map.columns) + " x " + std::to_string(map.rows);
    };
    diffShown("size", size(before.map), size(after.map), report);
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
        // The index in the new map can differ from `i`: column 0 of row 1 is entry 10 in a map 10
        // wide and entry 12 in one 12 wide. The record bytes must be fetched by each side's own
        // index.
        const auto index = static_cast<std::size_t>(now - after.hexes.data());
        const AsRead bytes{before.records.hex(i), after.records.hex(index)};
        // Equal bytes leave nothing to report, so unchanged hexes skip the field comparison.
        if (bytes.same()) continue;
        report.record(hexHeading(place));
        diffHex(before.hexes[i], *now, bytes, report);
    }
    for (std::size_t i = 0; i < after.hexes.size(); ++i) {
        const HexPlace place = placeOf(i, after.map);
        // Places that both maps have were compared in the first loop.
        if (hexAt(place, before.map, before.hexes) != nullptr) continue;
        report.record(hexHeading(place));
        report.difference("not in the old map");
    }
    report.endRecord();
}

}  // namespace dbmaint
