#include "census.h"

#include <algorithm>
#include <string_view>

#include "marker_search.h"

namespace dbclean {
namespace {

// The campaign, map and political records.
constexpr std::int64_t kSingleRecords = 3;
// Size words, tag length and the tag's leading dot stand before the class marker.
constexpr std::int64_t kMarkerOffsetInObject = 13;
// The declared size counts everything after the two size words.
constexpr std::int64_t kSizeWordsLength = 8;

enum class Kind { Hex, News, PreparedMissions, Character, Ship, Auction, Other };

struct KindMarker {
    std::string_view marker;
    Kind kind;
};

constexpr KindMarker kKindMarkers[] = {
    {kHexMarker, Kind::Hex},
    {kNewsMarker, Kind::News},
    {kPreparedMissionsMarker, Kind::PreparedMissions},
    {kCharacterMarker, Kind::Character},
    {kShipMarker, Kind::Ship},
    {kAuctionMarker, Kind::Auction},
};

// The kind of the class marker that begins at pos (which holds "?AVt"). The kinds' markers
// differ in their fifth or sixth byte, which is tried before the whole marker is compared.
Kind kindAt(ByteView view, std::size_t pos) {
    const ByteSpan bytes = view.bytes();
    for (const KindMarker& k : kKindMarkers) {
        if (k.marker.size() > view.remaining(pos)) continue;
        if (bytes[pos + 4] != static_cast<std::uint8_t>(k.marker[4]) ||
            bytes[pos + 5] != static_cast<std::uint8_t>(k.marker[5]))
            continue;
        if (view.matchesAt(pos, asBytes(k.marker))) return k.kind;
    }
    return Kind::Other;
}

ObjectId idAt(ByteView view, std::int64_t pos) {
    return static_cast<ObjectId>(view.u32At(pos));
}

}  // namespace

std::int64_t ObjectCensus::unaccounted() const {
    return markers - auctions - ships - characters - preparedMissions - news - hexes -
           kSingleRecords;
}

ObjectPlace placeFromMarker(ByteView view, std::size_t markerOffset) {
    ObjectPlace place;
    place.start = static_cast<std::int64_t>(markerOffset) - kMarkerOffsetInObject;
    const auto declaredSize = static_cast<std::int32_t>(view.u32At(place.start));
    place.extent = std::max<std::int64_t>(0, std::int64_t{declaredSize} + kSizeWordsLength);
    return place;
}

ByteRange clipToBuffer(ObjectPlace place, std::size_t bufferSize) {
    const auto size = static_cast<std::int64_t>(bufferSize);
    const std::int64_t begin = std::clamp<std::int64_t>(place.start, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(place.end(), begin, size);
    return {static_cast<std::size_t>(begin), static_cast<std::size_t>(end)};
}

template <typename Visit>
void forEachClassMarker(ByteView view, Visit visit) {
    const ByteSpan any = asBytes(kAnyClassMarker);
    for (auto pos = findFrom(view, any, 0); pos; pos = findFrom(view, any, *pos + 1))
        visit(*pos, kindAt(view, *pos));
}

ObjectCensus takeCensus(ByteView view) {
    ObjectCensus census;
    forEachClassMarker(view, [&census](std::size_t, Kind kind) {
        ++census.markers;
        switch (kind) {
            case Kind::Hex:
                ++census.hexes;
                break;
            case Kind::News:
                ++census.news;
                break;
            case Kind::PreparedMissions:
                ++census.preparedMissions;
                break;
            case Kind::Character:
                ++census.characters;
                break;
            case Kind::Ship:
                ++census.ships;
                break;
            case Kind::Auction:
                ++census.auctions;
                break;
            case Kind::Other:
                break;
        }
    });
    return census;
}

ObjectTables locateObjects(ByteView view, const ObjectCensus& census) {
    ObjectTables tables;
    tables.characters.reserve(static_cast<std::size_t>(census.characters));
    tables.ships.reserve(static_cast<std::size_t>(census.ships));
    tables.auctions.reserve(static_cast<std::size_t>(census.auctions));
    forEachClassMarker(view, [&](std::size_t offset, Kind kind) {
        switch (kind) {
            case Kind::Character: {
                CharacterRow& row = tables.characters.emplace_back();
                row.place = placeFromMarker(view, offset);
                row.idField = idAt(view, row.place.start + kCharacterIdOffset);
                break;
            }
            case Kind::Ship: {
                ShipRow& row = tables.ships.emplace_back();
                row.place = placeFromMarker(view, offset);
                row.owner = idAt(view, row.place.start + kShipOwnerOffset);
                row.id = idAt(view, row.place.start + kShipIdOffset);
                break;
            }
            case Kind::Auction:
                tables.auctions.emplace_back().place = placeFromMarker(view, offset);
                break;
            default:
                break;
        }
    });
    return tables;
}

void flagAiCharacters(ByteView view, CharacterTable& characters) {
    OccurrenceCursor humanRuns(view, asBytes(kHumanCaptainRun));
    for (CharacterRow& character : characters) {
        const ByteRange range = clipToBuffer(character.place, view.size());
        character.ai = !humanRuns.anyWithin(range.begin, range.end);
    }
}

void identifyRemainingCharacters(CharacterTable& characters) {
    for (CharacterRow& character : characters) {
        character.id = character.ai ? std::nullopt : std::optional<ObjectId>(character.idField);
    }
}

}  // namespace dbclean
