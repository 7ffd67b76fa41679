#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "save_database.h"

// Reading a damaged save database for everything in it that is whole.
namespace dbmaint {

// An object whose framing still reads: its kind by its class tag and, where
// the bytes still hold it, its object id.
struct FramedObject {
    std::size_t offset = 0;
    ObjectKind kind = ObjectKind::Other;
    std::string tag;  // the class tag's bytes; empty when they cannot be read
    std::optional<std::int32_t> objectId;
};

// Why the bytes at the start of a range left out could not be read.
enum class LostBecause {
    CutOff,            // the object runs past the end of the file
    UnknownTag,        // its class tag names no kind of object
    FieldsPastSize,    // its fields run past the end its size words give
    SizeRunsIntoNext,  // the next whole object begins inside the size it was read with
    NoObject,          // the bytes there frame no object: no class tag of a record's form
    DamagedFixedPart,  // the fixed records, taken from an older save instead
    Suspect,           // a suspect object, left out as asked
    SecondCopy,        // objects read before, byte for byte, written twice by the damage
};

// Bytes of one value in a row.
struct ByteRun {
    std::size_t from = 0;
    std::size_t length = 0;
    std::uint8_t value = 0;
};

// Bytes of the damaged file that the salvaged database leaves out, or that
// are damaged. Where the bytes show that the damage began before the place
// reading stopped (a run of one byte reaching it, the 512-byte block of
// disk it lies in), the range begins there, and the suspect objects that
// lie partly in it are written all the same.
struct LostRange {
    std::size_t offset = 0;
    std::size_t length = 0;
    LostBecause because = LostBecause::NoObject;
    // Where reading stopped; the offset unless the damage began before it.
    std::size_t stopped = 0;
    // The run of bytes of one value the damage began with, if it did.
    std::optional<ByteRun> run;
    // What begins where reading stopped, then every object inside the range
    // whose size words agree and whose class tag is known but that is not
    // whole.
    std::vector<FramedObject> objects;
};

// Why an object that reads whole may be damaged all the same.
enum class SuspectBecause {
    IdTaken,         // an object read before holds its object id
    OverlapsDamage,  // part of its bytes lie in a damaged range
    EndsAtDamage,    // it ends where bytes that frame no object begin
    UnusualValues,   // next to the damage, it holds a value no record of the game holds
    LostSector,      // a block of disk inside it holds one byte value only, as a lost sector reads
    FieldsPastSize,  // its fields run past its size, into no whole object
};

// An object that reads whole but may be damaged: written, and named, unless
// the salvage was asked to leave such objects out.
struct SuspectObject {
    FramedObject object;
    std::size_t length = 0;
    SuspectBecause because = SuspectBecause::OverlapsDamage;
    // Where the damage it lies by begins.
    std::size_t damage = 0;
    // What it holds that makes it suspect: its first unusual value ("race
    // 454298886 has no name"), or how far its fields run past its size.
    std::string said;
};

// Where an object written lies in the damaged file.
struct ObjectPlace {
    std::size_t start = 0;
    std::size_t end = 0;
};

struct SalvageOptions {
    // Suspect objects are left out with the damage instead of written.
    bool leaveSuspectsOut = false;
};

// Where and why the damaged file's fixed records cannot be read.
struct FixedPartDamage {
    std::size_t offset = 0;  // where the record that cannot be read begins
    std::string what;        // "the file ends inside the campaign record", ...
    // Where, by the older save's layout, the damage begins.
    std::optional<std::size_t> layoutDamage;
};

struct Salvage {
    // What is written: the fixed records, and every whole object in file
    // order (kept as the damaged file's bytes, which must outlive it).
    SaveDatabase db;
    // The damaged file's bytes.
    std::span<const std::uint8_t> damagedFile;
    // Where each object of db.objects that holds its record, rather than
    // its bytes, lies in the damaged file: by index, in order.
    std::vector<std::pair<std::size_t, ObjectPlace>> recordPlaces;
    std::vector<LostRange> lost;
    // In file order; written unless they were left out as asked.
    std::vector<SuspectObject> suspects;
    bool suspectsLeftOut = false;
    // Where the damaged file's objects begin: its fixed records end there,
    // or, when they were taken from the older save, its first object does.
    std::size_t objectsStart = 0;
    // The damaged file's fixed records could not be read.
    std::optional<FixedPartDamage> fixedPartDamage;
    // They were taken from the older save.
    bool fixedPartFromOlder = false;
    // They read whole, but one of them holds size words that differ, or
    // fields that run past its declared size, and no older save could be
    // held against them: "the size words of the map record differ (202 and
    // 46), at offset 346".
    std::string fixedPartDoubt;
    // Why the older save could not give them either.
    std::string olderProblem;
    // The header's object count as the damaged file gives it; none when the
    // file is too short to hold a header.
    std::optional<std::int32_t> objectCountAsRead;

    // Whether there is a database to write.
    bool salvaged() const { return !fixedPartDamage || fixedPartFromOlder; }
    // Whether the damaged file read completely: the database is the one an
    // edit that changes nothing writes.
    bool readCompletely() const;
    // The bytes of the damaged file that no object written holds and no
    // fixed record read holds.
    std::size_t bytesLeftOut() const;
    // Where the object db.objects[index] lies in the damaged file.
    ObjectPlace placeOf(std::size_t index) const;
    // Suspect objects written.
    std::size_t suspectsWritten() const { return suspectsLeftOut ? 0 : suspects.size(); }
    // Tagged objects the damaged file's header declares, the fixed records
    // of the map written less; none without a header.
    std::optional<std::int64_t> objectsDeclared() const;
};

// Reads `damaged` as every mode does, and where its object array stops being
// readable, goes on at the next whole object. With `older`, a save of the
// same campaign, the fixed records come from it when the damaged file's
// cannot be read. The header's object count is set to the records kept.
Salvage salvageDatabase(std::span<const std::uint8_t> damaged,
                        std::optional<std::span<const std::uint8_t>> older,
                        SalvageOptions options = {});

// The range as one line: "offset 6438, 713 bytes: ship 206, cut off by the
// end of the file".
std::string describeLostRange(const LostRange& range);

// The suspect object as one line: "ship 1905 at offset 5152, 778 bytes: its
// last 389 bytes lie in the damage at offset 5541".
std::string describeSuspect(const SuspectObject& suspect);

}  // namespace dbmaint
