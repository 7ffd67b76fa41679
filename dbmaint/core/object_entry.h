#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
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

// One slot of the object array: the kind and the one record of that kind.
struct ObjectEntry {
    ObjectKind kind = ObjectKind::Other;
    std::variant<std::monostate, Boxed<tPreparedMissions>, Boxed<tNewsStory>, Boxed<tServCharacter>,
                 Boxed<tShip>, Boxed<tAuctionItem>>
        record;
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

// Reads the next tagged object, reconciling its two size words. Prints the
// size warnings and the failure lines on the console, and adds them to
// `notes` when given.
ObjectReadResult readObject(ByteCursor& in, const SessionState& session, std::ostream& console,
                            ObjectEntry& slot, ReadNotes* notes = nullptr);
void writeObject(ByteSink& out, const ObjectEntry& slot);

// The object id of a slot's record; -1 for a slot without a known record.
std::int32_t objectId(const ObjectEntry& slot);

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
