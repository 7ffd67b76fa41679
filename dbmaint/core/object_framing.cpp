/*
 * Maps class tags to object kinds and back, settles disagreeing size words and supplies the
 * wording for each kind. The functions keep no changing state, and both tag lookups scan the same
 * table, so one row there serves both directions.
 */
#include "object_framing.h"

#include "auction_item.h"
#include "news_story.h"
#include "prepared_missions.h"
#include "serv_character.h"
#include "ship.h"

namespace dbmaint {

namespace {

// The five known tags in the order they are tried.
struct KnownTag {
    std::string_view tag;
    ObjectKind kind;
};
constexpr KnownTag kKnownTags[] = {
    {kPreparedMissionsTag, ObjectKind::PreparedMissions},
    {kServCharacterTag, ObjectKind::Character},
    {kAuctionItemTag, ObjectKind::Auction},
    {kNewsStoryTag, ObjectKind::News},
    {kShipTag, ObjectKind::Ship},
};

// No known tag holds a zero byte, so a tag that agrees with one byte for
// byte holds none where they are compared.
bool tagMatches(std::string_view tag, std::string_view known) {
    // Leaves out the closing two bytes; the subtraction needs a known tag of at least two bytes,
    // or the unsigned count would wrap.
    const std::size_t compared = known.size() - 2;
    return tag.size() == known.size() && tag.substr(0, compared) == known.substr(0, compared);
}

}  // namespace

ObjectKind kindOfTag(std::string_view tag) {
    for (const KnownTag& known : kKnownTags) {
        if (tagMatches(tag, known.tag)) return known.kind;
    }
    return ObjectKind::Other;
}

std::string_view canonicalTag(ObjectKind kind) {
    for (const KnownTag& known : kKnownTags) {
        if (known.kind == kind) return known.tag;
    }
    return {};
}

// A copy below 32 is rejected before the upper limit is tested, so 40000 with 10 yields 40000,
// while 40000 with 500 yields 500.
std::int32_t reconcileObjectSizes(std::int32_t declared, std::int32_t copy) {
    if (declared < kSmallestObjectSize) return copy;
    if (copy < kSmallestObjectSize) return declared;
    if (declared > 32767) return copy;
    return declared;
}

KindNames kindNames(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::PreparedMissions:
            return {"prepared-mission list", "prepared-mission lists"};
        case ObjectKind::News:
            return {"news story", "news stories"};
        case ObjectKind::Character:
            return {"captain", "captains"};
        case ObjectKind::Ship:
            return {"ship", "ships"};
        case ObjectKind::Auction:
            return {"auction", "auctions"};
        case ObjectKind::Other:
            break;
    }
    // Reached by Other and by values outside the enumeration.
    return {"object", "objects"};
}

}  // namespace dbmaint
