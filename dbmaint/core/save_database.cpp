/*
 * Builds a SaveDatabase from a file's bytes with one cursor that moves through two stages: the
 * fixed records in their set order, then as many tagged objects as the header's count leaves once
 * the fixed records are taken off. The session used for the campaign record is copied into the
 * database before the first object is read, because the object reader works from that copy. When
 * the caller passes notes, both stages also log where records begin and end, and the check for
 * fields running past a record's size depends on that log.
 */
#include "save_database.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <utility>

#include "fixed_record_places.h"
#include "record_layout.h"

namespace dbmaint {

namespace {

void progress(std::ostream& console, const char* line) {
    console << line << '\n' << std::flush;
}

ReadResult broken(std::string problem) {
    return {ReadOutcome::FixedPartBroken, std::move(problem)};
}

std::string endsInside(FixedRecord record) {
    return "ERROR: " + endsInsideText("input file", record) +
           ", so it cannot be processed; nothing was written";
}

// Checks the map's hex count before any hex is read, so that an absurd count
// allocates nothing.
std::string hexCountProblem(const tMapObject& map, std::size_t remaining) {
    const std::int64_t count = hexCount(map);
    // A hex count outside 32 bits is refused here whatever the number of records to read comes to.
    const bool overflows = count > std::numeric_limits<std::int32_t>::max() ||
                           count < std::numeric_limits<std::int32_t>::min();
    const std::int64_t toRead = hexRecordsToRead(map);
    // Dividing the bytes left avoids multiplying a count taken from the file, and a count equal to
    // the quotient still passes.
    if (!overflows && toRead <= static_cast<std::int64_t>(remaining / kMinHexRecordBytes))
        return {};
    return "ERROR: the map declares " + std::to_string(map.columns) + " columns by " +
           std::to_string(map.rows) +
           " rows, more hexes than the input file holds; nothing was written";
}

// Notes the fixed record just read, which began where reading last noted one,
// when its fields run past its declared size.
void notePastSize(const SaveDatabase& db, const RecordHeader& header, std::size_t end,
                  ReadNotes* notes) {
    if (notes == nullptr) return;
    // The last offset noted must be this record's own, so recordBegins has to run before each read
    // that is followed by this call.
    const std::size_t begun = notes->fixedRecordOffsets.back();
    const std::int32_t size = header.declaredSizeAsRead;
    // The size words are not part of the declared size, so they come off first: a record from 100
    // to 350 with 8 bytes of size words has 242 bytes to hold against its size.
    const std::int64_t past = bytesPastSize(size, end - begun - sds::layout::kSizeWordsBytes);
    if (past <= 0) return;
    // The header is never noted, so with notes that began empty the campaign is place 0, the map
    // 1, the hexes start at 2 and the political record follows the last hex.
    const std::size_t place = notes->fixedRecordOffsets.size() - 1;
    notes->notes.push_back({begun, noted::FieldsPastSize{fixedRecordName(db, place), size, past}});
}

// Stops at the first record that fails and returns FixedPartBroken; the records read before it
// stay in db.
ReadResult readFixedRecords(ByteCursor& in, SessionState& session, std::ostream& console,
                            SaveDatabase& db, ReadNotes* notes) {
    std::size_t start = 0;
    const auto recordBegins = [&] {
        if (notes != nullptr) notes->fixedRecordOffsets.push_back(in.position());
    };
    // Captures start by reference, so start must be set before each read for the note to point at
    // the right record.
    const auto cutOff = [&](FixedRecord record) {
        if (notes != nullptr) {
            notes->notes.push_back({start, noted::FixedRecordCutOff{record, in.size()}});
        }
        return broken(endsInside(record));
    };

    read(in, db.header);
    if (in.failed()) return cutOff(FixedRecord::Header);
    progress(console, "finished reading prelim data");

    start = in.position();
    recordBegins();
    read(in, db.campaign, session);
    if (in.failed()) return cutOff(FixedRecord::Campaign);
    notePastSize(db, db.campaign.header, in.position(), notes);
    progress(console, "finished reading campaign data");

    start = in.position();
    recordBegins();
    read(in, db.map);
    if (in.failed()) return cutOff(FixedRecord::Map);
    notePastSize(db, db.map.header, in.position(), notes);
    progress(console, "finished reading initial map data");

    // This has to come before the resize below, which allocates by the same count.
    if (std::string problem = hexCountProblem(db.map, in.remaining()); !problem.empty()) {
        if (notes != nullptr) {
            notes->notes.push_back({start, noted::MapTooLarge{db.map.columns, db.map.rows}});
        }
        recordBegins();  // where the map ends
        return broken(std::move(problem));
    }
    db.MapHexPtr.resize(static_cast<std::size_t>(hexRecordsToRead(db.map)));
    if (notes != nullptr) {
        notes->fixedRecordOffsets.reserve(notes->fixedRecordOffsets.size() + db.MapHexPtr.size() +
                                          1);
    }
    // Set once for the whole hex section: a file cut off in any hex is noted at the first hex,
    // while the last entry of fixedRecordOffsets gives the hex that failed.
    start = in.position();
    for (tMetaMapHex& hex : db.MapHexPtr) {
        // Tested before recordBegins, so no offsets are logged for hexes after the one that
        // failed.
        if (in.failed()) break;
        recordBegins();
        read(in, hex);
        if (!in.failed()) notePastSize(db, hex.header, in.position(), notes);
    }
    if (in.failed()) return cutOff(FixedRecord::Hexes);
    progress(console, "finished reading map data");

    start = in.position();
    recordBegins();
    read(in, db.political);
    if (in.failed()) return cutOff(FixedRecord::Political);
    notePastSize(db, db.political.header, in.position(), notes);
    progress(console, "finished reading political data");
    if (notes != nullptr) {
        notes->fixedRecordsEnd = in.position();
        // Starts level with fixedRecordsEnd, so it is right even when no object gets read;
        // readObjects moves it on.
        notes->objectsEnd = in.position();
    }
    return {};
}

// Every object the reader keeps holds at least its size words, the class tag's
// length word and the record header.
constexpr std::size_t kSmallestObject = 8 + 4 + 14;

// Room for `count` objects, or for as many as the bytes left could hold.
std::size_t objectsToMakeRoomFor(std::int64_t count, std::size_t bytesLeft) {
    // This bounds only the memory reserved, not the number of objects read. With 2600 bytes left
    // and 26 bytes for the smallest object, a count of 5000 makes room for 100, and a negative
    // count for none.
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(bytesLeft / kSmallestObject)));
}

// Reads up to `count` objects into `objects`. Read when all of them were read;
// otherwise why reading stopped.
ObjectReadResult readObjects(ByteCursor& in, std::int64_t count, std::ostream& console,
                             SaveDatabase& db, ReadNotes* notes, const ObjectWatcher* watcher) {
    ObjectReader reader(db.session, console, notes);
    ObjectArray& objects = db.objects;
    for (std::int64_t i = 0; i < count; ++i) {
        ObjectSlot slot;
        const std::size_t start = in.position();
        const ObjectReadResult r = reader.read(in, slot);
        // The unfinished slot is dropped, and objectsEnd stays at the end of the last object kept.
        if (r != ObjectReadResult::Read) return r;
        // The watcher runs before the slot is moved into the array, so it sees a db that does not
        // yet hold this object.
        if (watcher != nullptr) (*watcher)(db, start, slot, reader);
        objects.push_back(std::move(slot));
        if (notes != nullptr) notes->objectsEnd = in.position();
    }
    return ObjectReadResult::Read;
}

}  // namespace

ReadResult readSaveDatabase(std::span<const std::uint8_t> file, SessionState& session,
                            std::ostream& console, SaveDatabase& db, ReadNotes* notes,
                            const ObjectWatcher* watcher) {
    ByteCursor in(file);
    if (ReadResult fixed = readFixedRecords(in, session, console, db, notes);
        fixed.outcome != ReadOutcome::Complete) {
        return fixed;
    }

    // May be negative for a small header count, in which case no object is read. A header count of
    // 110 with 100 hexes leaves 110 - 103 = 7.
    const std::int64_t declared = taggedObjectsDeclared(db);
    console << declared << " objects specified\n" << std::flush;
    progress(console, "Getting objects:");

    // Must precede readObjects, whose reader is built on db.session.
    db.session = session;
    const std::size_t room = objectsToMakeRoomFor(declared, in.remaining());
    db.objects.reserve(db.objects.size() + room);
    if (notes != nullptr) notes->objectOffsets.reserve(notes->objectOffsets.size() + room);
    const ObjectReadResult stop = readObjects(in, declared, console, db, notes, watcher);
    if (stop != ObjectReadResult::Read) {
        ReadResult stopped;
        // Any other early stop keeps the default outcome, Complete; objectsRead then gives fewer
        // than the header declares.
        if (stop == ObjectReadResult::UnknownTag) stopped.outcome = ReadOutcome::UnknownObject;
        return stopped;
    }
    // Reached only after every declared object was read, so bytes behind an early stop are not
    // noted as trailing.
    if (notes != nullptr && !in.atEnd()) {
        notes->notes.push_back({in.position(), noted::TrailingBytes{in.remaining()}});
    }
    return {};
}

ReadResult readFixedPart(ByteCursor& in, SessionState& session, std::ostream& console,
                         SaveDatabase& db, ReadNotes* notes) {
    ReadResult read = readFixedRecords(in, session, console, db, notes);
    // Copied even when the fixed records are broken, whereas readSaveDatabase returns before its
    // copy in that case.
    db.session = session;
    return read;
}

bool looksLikeSaveDatabase(std::span<const std::uint8_t> start) {
    ByteCursor in(start);
    tPrelimData header;
    read(in, header);
    in.skip(8);  // the campaign record's size words
    const std::int32_t tagLength = in.i32();
    // Checking the length word first means the tag's bytes are taken only when their number
    // matches; input too short to reach it gives false.
    if (in.failed() || tagLength != static_cast<std::int32_t>(kCampaignClassTag.size())) {
        return false;
    }
    const Bytes tag = in.bytes(kCampaignClassTag.size());
    return !in.failed() && std::equal(tag.begin(), tag.end(), kCampaignClassTag.begin());
}

}  // namespace dbmaint
