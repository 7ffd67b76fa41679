#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "auction_item.h"
#include "byte_cursor.h"
#include "large_allocator.h"
#include "news_story.h"
#include "object_framing.h"
#include "prepared_missions.h"
#include "serv_character.h"
#include "ship.h"

// One slot of the object array, and the facts of its object.
namespace dbmaint {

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

template <typename Record>
ObjectFacts factsOfRecord(const Record& record);

// One slot of the object array: an object as its bytes in the input, or its
// record where those bytes would not be written back or an editor changed it.
struct ObjectSlot {
    ObjectKind kind = ObjectKind::Other;
    // Left out of what is written (the clean marks what it removes).
    bool removed = false;
    std::variant<std::monostate, Boxed<tPreparedMissions>, Boxed<tNewsStory>, Boxed<tServCharacter>,
                 Boxed<tShip>, Boxed<tAuctionItem>>
        record;
    // The object's bytes in the input, from its first size word on; empty for
    // an object that holds its record.
    std::span<const std::uint8_t> asRead;
    // The facts of an object kept as its bytes.
    ObjectFacts facts;

    bool holdsRecord() const { return record.index() != 0; }
    std::span<const std::uint8_t> bytes() const { return asRead; }
};

// The object array: one slot per object read, as many as a large database
// holds, so it takes its memory as the database does.
using ObjectArray = sds::LargeVector<ObjectSlot>;

// Writes the object: its record where it holds one, otherwise its bytes.
void writeObject(ByteSink& out, const ObjectSlot& slot);

ObjectFacts factsOf(const ObjectSlot& slot);
// The object id of a slot; -1 for a slot without a known record. Lookups by
// id ask for it at every step, so a slot kept as its bytes answers at once.
inline std::int32_t objectId(const ObjectSlot& slot) {
    return slot.holdsRecord() ? factsOf(slot).objectId : slot.facts.objectId;
}

template <typename Record>
Record* recordOf(ObjectSlot& slot) {
    auto* boxed = std::get_if<Boxed<Record>>(&slot.record);
    return boxed != nullptr ? &boxed->get() : nullptr;
}
template <typename Record>
const Record* recordOf(const ObjectSlot& slot) {
    const auto* boxed = std::get_if<Boxed<Record>>(&slot.record);
    return boxed != nullptr ? &boxed->get() : nullptr;
}

}  // namespace dbmaint
