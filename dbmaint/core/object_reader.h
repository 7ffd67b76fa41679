#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <tuple>

#include "byte_cursor.h"
#include "object_framing.h"
#include "object_slot.h"
#include "read_notes.h"
#include "session_state.h"

// Reading tagged objects into slots, and their records out of the slots.
namespace dbmaint {

// Reads the objects of a whole database, each reconciling its two size words:
// each slot keeps the object's bytes in the input, and its record only where
// those bytes would not write back. Prints the size warnings and the failure
// lines on the console, and adds them to `notes` when given.
class ObjectReader {
  public:
    ObjectReader(const SessionState& session, std::ostream& console, ReadNotes* notes)
        : session_(session), console_(console), notes_(notes) {}
    ObjectReadResult read(ByteCursor& in, ObjectSlot& slot);
    // How many of the bytes of the object just read into `slot` its size
    // covers beyond its fields: its tail.
    std::size_t tailBytes(const ObjectSlot& slot) const;
    // The record of the object just read into `slot`, of the slot's kind:
    // the one it holds, or the one it was read into, with no parse again.
    template <typename Record>
    const Record& justRead(const ObjectSlot& slot) const {
        const Record* held = recordOf<Record>(slot);
        return held != nullptr ? *held : std::get<Record>(scratch_);
    }

    // One record of each kind, read into again and again, so that reading
    // an object allocates nothing once their strings and lists have grown.
    using Scratch = std::tuple<tPreparedMissions, tNewsStory, tServCharacter, tShip, tAuctionItem>;

  private:
    const SessionState& session_;
    std::ostream& console_;
    ReadNotes* notes_;
    Scratch scratch_;
};

struct SaveDatabase;

// Told of every object as soon as it is read whole, where it begins, and the
// database being read, its fixed records complete.
using ObjectWatcher = std::function<void(const SaveDatabase& db, std::size_t offset,
                                         const ObjectSlot& slot, const ObjectReader& reader)>;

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

// The slot's record, parsed again from its bytes when it holds none; nothing
// for a slot of another kind. The session must be the one the database was
// read with.
template <typename Record>
Loaded<Record> load(const ObjectSlot& slot, const SessionState& session);
// The slot's record to change: from now on the slot holds it, and writing
// encodes it.
template <typename Record>
Record* edit(ObjectSlot& slot, const SessionState& session);

}  // namespace dbmaint
