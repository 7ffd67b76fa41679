#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "byte_cursor.h"
#include "campaign_object.h"
#include "map_object.h"
#include "meta_map_hex.h"
#include "object_lookup.h"
#include "object_reader.h"
#include "political_object.h"
#include "prelim_data.h"
#include "session_state.h"

namespace dbmaint {

// The whole save database in memory, in file order.
struct SaveDatabase {
    tPrelimData header;
    tCampaignObject campaign;
    tMapObject map;
    HexArray MapHexPtr;  // the hex records, row by row
    tPoliticalObject political;
    ObjectArray objects;  // the sMiscObject section: the objects read
    // What the objects were read with; parsing an object again needs it.
    SessionState session;
};

enum class ReadOutcome {
    Complete,         // every declared object read, or the file ended at an object boundary
    UnknownObject,    // an unknown class tag left the rest of the file unread
    FixedPartBroken,  // the file cannot hold its fixed records; nothing was kept
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Complete;
    std::string problem;  // for FixedPartBroken: what is wrong, as one line
};

// Reads the database from the bytes, printing the progress lines of reading.
// The objects keep referring to the bytes, which must outlive the database
// (DatabaseRead holds both). With `notes`, also gathers what reading noticed.
ReadResult readSaveDatabase(std::span<const std::uint8_t> file, SessionState& session,
                            std::ostream& console, SaveDatabase& db, ReadNotes* notes = nullptr,
                            const ObjectWatcher* watcher = nullptr);

// Reads only the header and the fixed records after it (campaign, map,
// hexes, political), from the cursor's position, as readSaveDatabase does;
// the cursor is left where the object array begins.
ReadResult readFixedPart(ByteCursor& in, SessionState& session, std::ostream& console,
                         SaveDatabase& db, ReadNotes* notes = nullptr);

// Whether the bytes begin as a save database does: the header record, then
// the campaign record's size words and class tag.
bool looksLikeSaveDatabase(std::span<const std::uint8_t> start);
// How many bytes of a file looksLikeSaveDatabase needs at most.
inline constexpr std::size_t kSaveDatabaseSignatureBytes = 12 + 8 + 4 + kCampaignClassTag.size();

// How many objects were read.
inline std::int64_t objectsRead(const SaveDatabase& db) {
    return static_cast<std::int64_t>(db.objects.size());
}

// The header counts the campaign, map and political records and every hex
// as objects too.
inline std::int64_t fixedRecordCount(const tMapObject& map) {
    return hexCount(map) + 3;
}

// How many tagged objects the header's count declares: its count less the
// fixed records.
inline std::int64_t taggedObjectsDeclared(const SaveDatabase& db) {
    return std::int64_t{db.header.objectCount} - fixedRecordCount(db.map);
}

}  // namespace dbmaint
