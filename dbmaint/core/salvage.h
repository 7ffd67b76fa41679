#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
};

// Bytes of the damaged file that the salvaged database leaves out.
struct LostRange {
    std::size_t offset = 0;
    std::size_t length = 0;
    LostBecause because = LostBecause::NoObject;
    // What begins at the offset, then every object inside the range whose
    // size words agree and whose class tag is known but that is not whole.
    std::vector<FramedObject> objects;
};

// Where and why the damaged file's fixed records cannot be read.
struct FixedPartDamage {
    std::size_t offset = 0;  // where the record that cannot be read begins
    std::string what;        // "the file ends inside the campaign record", ...
};

struct Salvage {
    // What is written: the fixed records, and every whole object in file
    // order (kept as the damaged file's bytes, which must outlive it).
    SaveDatabase db;
    std::vector<LostRange> lost;
    // The damaged file's fixed records could not be read.
    std::optional<FixedPartDamage> fixedPartDamage;
    // They were taken from the older save.
    bool fixedPartFromOlder = false;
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
    std::size_t bytesLeftOut() const;
    // Tagged objects the damaged file's header declares, the fixed records
    // of the map written less; none without a header.
    std::optional<std::int64_t> objectsDeclared() const;
};

// Reads `damaged` as every mode does, and where its object array stops being
// readable, goes on at the next whole object. With `older`, a save of the
// same campaign, the fixed records come from it when the damaged file's
// cannot be read. The header's object count is set to the records kept.
Salvage salvageDatabase(std::span<const std::uint8_t> damaged,
                        std::optional<std::span<const std::uint8_t>> older);

// The range as one line: "offset 6438, 713 bytes: ship 206, cut off by the
// end of the file".
std::string describeLostRange(const LostRange& range);

}  // namespace dbmaint
