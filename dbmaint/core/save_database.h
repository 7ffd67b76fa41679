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
    std::int32_t hexCount = 0;           // columns x rows
    std::vector<tMetaMapHex> MapHexPtr;  // the hex records, row by row
    tPoliticalObject political;
    // The objects the header declares beyond the fixed records (the
    // capacity); the array holds those actually read.
    std::int64_t capacity = 0;
    std::vector<ObjectEntry> objects;  // the sMiscObject section
    // One per object read: 0 written, 1 left out.
    std::vector<std::uint8_t> deletionMarks;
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
// The objects keep referring to the bytes, which must outlive the database.
// With `notes`, also gathers what reading noticed, with offsets.
ReadResult readSaveDatabase(std::span<const std::uint8_t> file, SessionState& session,
                            std::ostream& console, SaveDatabase& db, ReadNotes* notes = nullptr);

// Whether the bytes begin as a save database does: the header record, then
// the campaign record's size words and class tag.
bool looksLikeSaveDatabase(std::span<const std::uint8_t> start);
// How many bytes of a file looksLikeSaveDatabase needs at most.
inline constexpr std::size_t kSaveDatabaseSignatureBytes = 12 + 8 + 4 + kCampaignClassTag.size();

// How many objects were read.
inline std::int64_t objectsRead(const SaveDatabase& db) {
    return static_cast<std::int64_t>(db.objects.size());
}

}  // namespace dbmaint
