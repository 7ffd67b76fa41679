#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "auction_item.h"
#include "byte_cursor.h"
#include "news_story.h"
#include "prepared_missions.h"
#include "serv_character.h"
#include "session_state.h"
#include "ship.h"

namespace dbmaint {

// The kind of a tagged object, by its class tag.
enum class ObjectKind : std::int32_t {
    PreparedMissions = 0,
    News = 1,
    Character = 2,
    Ship = 3,
    Auction = 4,
    Other = 5,
};

ObjectKind kindOfTag(const DbString& tag);

// An object size word below this cannot hold a record.
inline constexpr std::int32_t kSmallestObjectSize = 32;

// Which of an object's two disagreeing size words to believe: a word too small
// to hold a record loses, and so does a declared size above 32767.
std::int32_t reconcileObjectSizes(std::int32_t declared, std::int32_t copy);

// A record held on the heap, so that a slot stays small whatever its kind
// (a ship is far larger than a news story). Copies copy the record.
template <typename Record>
class Boxed {
  public:
    Boxed(Record record)
        : record_(std::make_unique<Record>(std::move(record))) {}  // NOLINT: implicit by design
    Boxed(const Boxed& other) : record_(std::make_unique<Record>(*other.record_)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        *this = Boxed(other);
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;

    Record& get() { return *record_; }
    const Record& get() const { return *record_; }

  private:
    std::unique_ptr<Record> record_;
};

// What the clean and the lookups need to know of an object without parsing
// it again.
struct ObjectFacts {
    std::int32_t objectId = -1;
    bool aiCaptain = false;               // characters
    bool holdsFixedInstallation = false;  // characters: one of their ships is one
    std::int32_t captainId = 0;           // ships
    std::int32_t hullClass = 0;           // ships
};

// One slot of the object array. An object read from a database is kept as
// its bytes in the input, which it is written back as, and parsed again
// whenever its record is wanted. The record itself is held only where the
// bytes as read would not be written back (a corrected size word, a class
// tag's closing bytes, anything the reader settles), once an editor takes it
// in hand, and for an object read or made on its own.
struct ObjectEntry {
    ObjectKind kind = ObjectKind::Other;
    std::variant<std::monostate, Boxed<tPreparedMissions>, Boxed<tNewsStory>, Boxed<tServCharacter>,
                 Boxed<tShip>, Boxed<tAuctionItem>>
        record;
    // The input from the object's first size word on, and the object's length
    // in it; empty for an object that holds its record.
    std::span<const std::uint8_t> from;
    std::size_t length = 0;
    ObjectFacts cached;

    bool holdsRecord() const { return record.index() != 0; }
    std::span<const std::uint8_t> bytes() const { return from.first(length); }
};

// What reading noticed about the file beyond its records, with the offset
// where it applies; gathered only when a health check asks for it.
struct ReadNote {
    enum class Kind {
        FixedRecordCutOff,  // value: the file's size; text: the record
        MapTooLarge,        // value: columns, other: rows
        SizeMismatch,       // value: declared size, other: size copy, settled: the size used
        DangerousSize,      // value: the size used
        ObjectCutOff,       // value: the file's size
        UnknownTag,         // text: the tag's bytes
        TrailingBytes,      // value: how many
    };
    Kind kind;
    std::size_t offset = 0;
    std::int64_t value = 0;
    std::int64_t other = 0;
    std::int64_t settled = 0;
    std::string text;
};

struct ReadNotes {
    std::vector<ReadNote> notes;
    std::vector<std::size_t> objectOffsets;  // where each object read begins
};

enum class ObjectReadResult {
    Read,
    EndOfFile,   // the file ended at or inside the object
    UnknownTag,  // the rest of the file cannot be framed
};

// Reads the next tagged object, reconciling its two size words, into a slot
// that holds its record. Prints the size warnings and the failure lines on
// the console, and adds them to `notes` when given.
ObjectReadResult readObject(ByteCursor& in, const SessionState& session, std::ostream& console,
                            ObjectEntry& slot, ReadNotes* notes = nullptr);

// Reads the objects of a whole database: each slot keeps the object's bytes
// in the input, and its record only where writing those bytes back would
// differ from writing the record.
class ObjectReader {
  public:
    ObjectReader(const SessionState& session, std::ostream& console, ReadNotes* notes)
        : session_(session), console_(console), notes_(notes) {}
    ObjectReadResult read(ByteCursor& in, ObjectEntry& slot);

  private:
    const SessionState& session_;
    std::ostream& console_;
    ReadNotes* notes_;
    Bytes encoded_;  // reused for every object
};

// Writes the object: its record where it holds one, otherwise its bytes.
void writeObject(ByteSink& out, const ObjectEntry& slot);

// The object id of a slot; -1 for a slot without a known record.
std::int32_t objectId(const ObjectEntry& slot);
ObjectFacts factsOf(const ObjectEntry& slot);

// A record of a slot for reading: the one it holds, or parsed from its bytes.
template <typename Record>
class Loaded {
  public:
    explicit operator bool() const { return get() != nullptr; }
    const Record* get() const { return held != nullptr ? held : parsed ? &*parsed : nullptr; }
    const Record& operator*() const { return *get(); }
    const Record* operator->() const { return get(); }

    const Record* held = nullptr;
    std::optional<Record> parsed;
};

// The slot's record, parsed again from its bytes when it holds none. The
// session must be the one the database was read with.
template <typename Record>
Loaded<Record> load(const ObjectEntry& slot, const SessionState& session);
// The slot's record to change: from now on the slot holds it, and writing
// encodes it.
template <typename Record>
Record* edit(ObjectEntry& slot, const SessionState& session);

// Binary search by object id over slots lo..hi, which stand in ascending id
// order. An array out of order can make it miss an object, never return a
// wrong one. Returns nullptr when the id is not found.
const ObjectEntry* findObject(const std::vector<ObjectEntry>& objects, std::int64_t lo,
                              std::int64_t hi, std::int32_t id);
ObjectEntry* findObject(std::vector<ObjectEntry>& objects, std::int64_t lo, std::int64_t hi,
                        std::int32_t id);

template <typename Record>
Record* recordOf(ObjectEntry& slot) {
    auto* boxed = std::get_if<Boxed<Record>>(&slot.record);
    return boxed != nullptr ? &boxed->get() : nullptr;
}
template <typename Record>
const Record* recordOf(const ObjectEntry& slot) {
    const auto* boxed = std::get_if<Boxed<Record>>(&slot.record);
    return boxed != nullptr ? &boxed->get() : nullptr;
}

}  // namespace dbmaint
