#pragma once

#include <cstdint>
#include <iosfwd>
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

// One slot of the object array: the kind and the one record of that kind.
struct ObjectEntry {
    ObjectKind kind = ObjectKind::Other;
    std::variant<std::monostate, tPreparedMissions, tNewsStory, tServCharacter, tShip, tAuctionItem>
        record;
};

enum class ObjectReadResult {
    Read,
    EndOfFile,   // the file ended at or inside the object
    UnknownTag,  // the rest of the file cannot be framed
};

// Reads the next tagged object, reconciling its two size words. Prints the
// size warnings and the failure lines on the console.
ObjectReadResult readObject(ByteCursor& in, const SessionState& session, std::ostream& console,
                            ObjectEntry& slot);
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
    return std::get_if<Record>(&slot.record);
}
template <typename Record>
const Record* recordOf(const ObjectEntry& slot) {
    return std::get_if<Record>(&slot.record);
}

}  // namespace dbmaint
