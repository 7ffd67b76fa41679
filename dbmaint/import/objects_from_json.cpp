/*
 * Turns one JSON object into the bytes of a record and reports its shape. The "kind" member picks
 * the record type, the matching reader fills it from the members, and a shared last step writes it
 * if no problem came up on the way. The bytes just written are then read back to see how the
 * declared size fits them. An unparsed object skips all this: its hex bytes are copied out as they
 * are.
 */
#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "../core/auction_item.h"
#include "../core/news_story.h"
#include "../core/prepared_missions.h"
#include "../core/serv_character.h"
#include "../core/ship.h"
#include "fields_from_json.h"
#include "records_from_json.h"
#include "sections_from_json.h"

namespace dbmaint {

namespace {

// Each name but the last has its own branch in writeObjectFromJson; the final else takes whatever
// is left, so a kind added here without a branch would be handled as unparsed.
constexpr std::array<std::string_view, 6> kKinds{
    "character", "ship", "auction", "news_story", "prepared_missions", "unparsed"};

// Bytes taken by the declared size and its copy, which the declared size does not count: a record
// of 108 bytes is framed exactly when it declares 100.
constexpr std::int64_t kSizeWords = 8;

// Whether the declared size a record was written with counts every byte
// after its size words.
bool framesExactly(std::span<const std::uint8_t> written) {
    ByteCursor in(written);
    return in.i32() == static_cast<std::int64_t>(written.size()) - kSizeWords;
}

// Whether the record written as `written` takes the size it is written with
// below its fields by its texts' bytes as read.
template <typename Record>
bool sizeMoved(const Record& record, std::span<const std::uint8_t> written) {
    ByteCursor in(written);
    // The bytes between the size words and the tail: 108 written with a tail of 20 leave 108 - 8 -
    // 20 = 80.
    const std::int64_t fields = static_cast<std::int64_t>(written.size()) - kSizeWords -
                                static_cast<std::int64_t>(record.tail.size());
    return sizeMovedBelowFields(record.header.declaredSizeAsRead, in.i32(), fields);
}

// The reader settles a tagged object on one size, which both size words give.
void checkSizeCopy(const RecordHeader& header, const Place& place) {
    if (header.declaredSizeAsRead == header.sizeCopyAsRead) return;
    place.member("record")
        .member("size_copy")
        .problem(std::to_string(header.sizeCopyAsRead) + " disagrees with record.declared_size (" +
                 std::to_string(header.declaredSizeAsRead) +
                 "); an object is written with one size in both");
}

}  // namespace

void readCharacterJson(Members& members, tServCharacter& c) {
    readRecordHeaderJson(members, c.header, &c.stringBytesAsRead);
    DeferredMembers deferred;
    readSectionsJson(members, deferred, c);
    readTailJson(members, c.tail);
}

// Appends the object's bytes to `out` and returns its shape. When the object raises a problem it
// returns nothing, and `out` is left as it was, since the problems are counted before a byte is
// appended.
std::optional<ObjectShape> writeObjectFromJson(JsonValue value, const Place& place, Bytes& out) {
    // Problems of earlier objects are in the count already; only a change from here on stops this
    // object.
    const std::int64_t problemsBefore = place.problems().count();
    Members members(value, place);
    const std::optional<std::string_view> kind = members.choice("kind", kKinds);
    // Without its kind nothing else of the object can be told.
    if (!kind) return std::nullopt;
    ObjectShape shape;
    ByteSink sink(out);
    // The last step shared by the kinds with a record. The caller must have read all the members
    // and set shape.kind first, as the canonical tag is looked up by it.
    const auto written = [&](auto& record) {
        members.finish();
        // Comes before the count is compared, so that two differing size words also keep the
        // record from being written.
        checkSizeCopy(record.header, place);
        if (place.problems().count() != problemsBefore) return false;
        shape.tailBytes = record.tail.size();
        shape.otherTag = record.header.classTag != canonicalTag(shape.kind);
        // `out` may already hold other objects, so only the bytes from here on are judged. The
        // spans are taken after the write, which may move the vector's storage.
        const std::size_t begin = out.size();
        write(sink, record);
        shape.framesExactly = framesExactly(std::span(out).subspan(begin));
        shape.sizeMovedBelowFields = sizeMoved(record, std::span(out).subspan(begin));
        return true;
    };
    if (*kind == "character") {
        tServCharacter character;
        readCharacterJson(members, character);
        shape.kind = ObjectKind::Character;
        shape.aiCaptain = character.isAiCaptain;
        shape.layout = character.layoutStyle;
        shape.bids = static_cast<std::uint32_t>(character.bids.size());
        shape.ships = static_cast<std::uint32_t>(character.ships.size());
        shape.variableBytes = true;
        if (!written(character)) return std::nullopt;
    } else if (*kind == "ship") {
        tShip ship;
        readShipJson(members, ship);
        shape.kind = ObjectKind::Ship;
        shape.variableBytes = true;
        if (!written(ship)) return std::nullopt;
    } else if (*kind == "auction") {
        tAuctionItem auction;
        readPlainRecordJson(members, auction, &auction.stringBytesAsRead);
        shape.kind = ObjectKind::Auction;
        shape.variableBytes = true;
        if (!written(auction)) return std::nullopt;
    } else if (*kind == "news_story") {
        tNewsStory news;
        readPlainRecordJson(members, news, &news.stringBytesAsRead);
        shape.kind = ObjectKind::News;
        shape.variableBytes = true;
        if (!written(news)) return std::nullopt;
    } else if (*kind == "prepared_missions") {
        // Only the header and the tail are read for this kind, and variableBytes is left unset,
        // unlike for the other records.
        tPreparedMissions missions;
        readRecordHeaderJson(members, missions.header);
        readTailJson(members, missions.tail);
        shape.kind = ObjectKind::PreparedMissions;
        if (!written(missions)) return std::nullopt;
    } else {
        // Its object id is the one its bytes hold, given for the reader: it
        // is compared with them once they are read back.
        if (const std::optional<JsonValue> id = members.optional("object_id")) {
            const auto number = wholeNumberOf(*id, place.member("object_id"),
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
            // Set only for a whole number that fits 32 bits, so a bad id is not later compared as
            // if it were 0.
            shape.objectIdGiven = number.has_value();
            if (number) shape.objectId = static_cast<std::int32_t>(*number);
        }
        const std::optional<Bytes> bytes = members.hexBytes("bytes");
        members.finish();
        // Missing or unreadable bytes end here as well, before anything is appended.
        if (!bytes || place.problems().count() != problemsBefore) return std::nullopt;
        shape.unparsed = true;
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return shape;
}

}  // namespace dbmaint
