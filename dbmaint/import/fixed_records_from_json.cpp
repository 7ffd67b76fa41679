/*
 * Turns the JSON values of the header, map, hexes, political and campaign members into records.
 * The readers wrap a value in Members, fill a default-made record from it and end with finish().
 * They return the record even when something was wrong with it, so a caller learns of trouble only
 * from the problems told through the Place it passed in. Lists are measured against the counts
 * they should match before hexes or tensions are allocated. mapFromJson runs before hexesFromJson,
 * which takes its result.
 */
#include <limits>
#include <string>

#include "../core/name_tables.h"
#include "fields_from_json.h"
#include "record_layout.h"
#include "records_from_json.h"

namespace dbmaint {

namespace {

// A list of lists of whole numbers, `sides` by `sides`, row by row.
template <typename Store>
void readMatrix(std::optional<JsonValue> rows, const Place& place, std::size_t sides,
                std::int64_t highest, Store store) {
    if (!rows) return;
    // With the wrong number of rows nothing is stored, since the loop below takes exactly `sides`
    // rows.
    if (rows->size() != sides) {
        place.problem("holds " + std::to_string(rows->size()) + " rows for " +
                      std::to_string(sides) + " sides");
        return;
    }
    JsonValue rowValue = rows->first();
    for (std::size_t row = 0; row < sides; ++row, rowValue = rowValue.next()) {
        const Place rowPlace = place.element(row);
        const std::optional<JsonValue> columns = listOf(rowValue, rowPlace);
        if (!columns) continue;
        // A row of the wrong length is told and passed over, so that problems in the rows after it
        // are still found.
        if (columns->size() != sides) {
            rowPlace.problem("holds " + std::to_string(columns->size()) + " numbers for " +
                             std::to_string(sides) + " sides");
            continue;
        }
        JsonValue cell = columns->first();
        for (std::size_t column = 0; column < sides; ++column, cell = cell.next()) {
            const auto value = wholeNumberOf(cell, rowPlace.element(column), 0, highest);
            // With 3 sides, row 1 and column 2 go to 1 * 3 + 2 = 5. A number that was refused is
            // not stored, and its cell keeps the value it had.
            if (value) store(row * sides + column, *value);
        }
    }
}

}  // namespace

// The text names the members that decide the tail's length: a record with variable bytes depends
// on two of them, any other on declared_size alone.
std::string tailReadBackProblem(std::size_t readBack, std::size_t given, bool variableBytes) {
    return "written as given, its tail reads back as " + std::to_string(readBack) + " bytes, not " +
           std::to_string(given) + "; a tail's length follows " +
           (variableBytes ? "record.declared_size and record.variable_bytes_as_read"
                          : "record.declared_size");
}

void readTailJson(Members& members, Bytes& tail) {
    // When no bytes come back, the tail is left as it was.
    if (auto bytes = members.hexBytes("tail")) tail = std::move(*bytes);
}

// Reads the object id from the record's own members and the rest of the header from the nested
// "record" object, which gets its own finish(). The outer finish() is left to the caller, who
// still has fields to read. Pass null for variableBytesAsRead when the record has no such count;
// the member is then not read.
void readRecordHeaderJson(Members& members, RecordHeader& header,
                          std::int64_t* variableBytesAsRead) {
    FieldsFromJson id(members);
    describeObjectId(id, header);
    const std::optional<JsonValue> value = members.required("record");
    if (!value) return;
    Members record(*value, members.place().member("record"));
    FieldsFromJson fields(record);
    describeSizeWords(fields, header);
    if (variableBytesAsRead != nullptr) {
        const auto bytes = record.wholeNumber(
            "variable_bytes_as_read", 0, static_cast<std::int64_t>(sds::layout::kLargestDatabase));
        if (bytes) *variableBytesAsRead = *bytes;
    }
    describeTagAndHeader(fields, header);
    record.finish();
}

tPrelimData headerFromJson(JsonValue value, const Place& place) {
    tPrelimData header;
    Members members(value, place);
    readFieldsJson(members, header);
    members.finish();
    return header;
}

tMapObject mapFromJson(JsonValue value, const Place& place) {
    tMapObject map;
    Members members(value, place);
    readPlainRecordJson(members, map);
    members.optional("hexes");  // read by hexesFromJson
    members.finish();
    return map;
}

// Gives either one hex for each element of the list or, when the list is absent or its length is
// wrong, no hexes at all.
HexArray hexesFromJson(JsonValue mapValue, const tMapObject& map, const Place& place) {
    HexArray hexes;
    if (!mapValue.isObject()) return hexes;
    const Place hexesPlace = place.member("hexes");
    JsonValue value = mapValue;
    if (!mapValue.find("hexes", value)) {
        hexesPlace.problem("missing");
        return hexes;
    }
    const std::optional<JsonValue> list = listOf(value, hexesPlace);
    if (!list) return hexes;
    const std::int64_t wanted = hexRecordsToRead(map);
    // Compared before the resize, so the map's own numbers cannot cause an allocation that the
    // list in the document does not match.
    if (static_cast<std::int64_t>(list->size()) != wanted) {
        hexesPlace.problem(std::to_string(list->size()) + " hexes for a map of " +
                           std::to_string(map.columns) + " x " + std::to_string(map.rows));
        return hexes;
    }
    hexes.resize(list->size());
    JsonValue element = list->first();
    for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
        Members members(element, hexesPlace.element(i));
        readPlainRecordJson(members, hexes[i]);
        members.finish();
    }
    return hexes;
}

tPoliticalObject politicalFromJson(JsonValue value, const Place& place) {
    tPoliticalObject political;
    Members members(value, place);
    readRecordHeaderJson(members, political.header, &political.variableBytesAsRead);
    // Reads side_count among the fields, so it has to come before the names and matrices, which
    // are sized by it.
    readFieldsJson(members, political);
    // A count the file held as 0 or less reads as 0. The matrix is read only
    // for a count that the document's own lists can hold, so a count of
    // millions allocates nothing.
    const bool sides = political.sideCount >= 0 && political.sideCount <= 65535;
    if (!sides) {
        members.place()
            .member("side_count")
            .problem(std::to_string(political.sideCount) + " is outside 0 to 65535");
        // Going on with 0 keeps the loop and the matrices below small. A "tensions" list with 3
        // rows is then told a second time, as 3 rows for 0 sides.
        political.sideCount = 0;
    }
    const auto sideCount = static_cast<std::size_t>(political.sideCount);
    // The names are built from side_count only to compare with the member. They are not kept in
    // the record, and leaving "side_names" out is no problem.
    boost::json::array sideNames;
    for (std::int32_t side = 0; side < political.sideCount; ++side) {
        const std::string_view name = raceName(side);
        sideNames.push_back(boost::json::string(name.data(), name.size()));
    }
    if (const std::optional<JsonValue> given = members.optional("side_names");
        given && !sameJson(*given, sideNames)) {
        members.place()
            .member("side_names")
            .problem(shownValue(*given) + " is derived from side_count; change side_count instead");
    }
    const std::optional<JsonValue> rows = members.list("tensions");
    // For 3 sides and 3 rows this makes 9 cells, each holding a tension and a percent. With any
    // other number of rows the cells stay unmade, and readMatrix tells the mismatch.
    if (sides && rows && rows->size() == sideCount) {
        political.tensions.resize(sideCount * sideCount);
    }
    const Place tensions = members.place().member("tensions");
    readMatrix(rows, tensions, sideCount, 65535, [&](std::size_t at, std::int64_t tension) {
        if (at < political.tensions.size()) {
            political.tensions[at].tension = static_cast<std::int32_t>(tension);
        }
    });
    readMatrix(members.list("tension_percents"), members.place().member("tension_percents"),
               sideCount, 255, [&](std::size_t at, std::int64_t percent) {
                   // Only "tensions" sizes the cells. If that list is absent or has the wrong
                   // number of rows, the percents are still checked for problems but have nowhere
                   // to go, and this test keeps them from being written past the end.
                   if (at < political.tensions.size()) {
                       political.tensions[at].percent = static_cast<std::uint8_t>(percent);
                   }
               });
    readFieldsJson(members, political.ratios);
    readTailJson(members, political.tail);
    members.finish();
    return political;
}

// The edited flag is worked out last, because it compares the bytes that the texts and lists take
// now with the count the document gives as read. If that count is 40 and a longer text brings the
// total to 45, the flag is set; at 40 it stays clear. Only the total counts, so a text replaced by
// one of equal length does not set it.
tCampaignObject campaignFromJson(JsonValue value, const Place& place) {
    tCampaignObject c;
    Members members(value, place);
    readPlainRecordJson(members, c, &c.variableBytesAsRead);
    members.finish();
    // Both size words follow a change in length, as after an editor's change.
    c.textsOrListsEdited = variableBytes(c) != c.variableBytesAsRead;
    return c;
}

}  // namespace dbmaint
