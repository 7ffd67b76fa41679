#include "census.h"

#include <algorithm>

#include "marker_search.h"

namespace dbclean {
namespace {

// The campaign, map and political records.
constexpr std::int64_t kSingleRecords = 3;
// Size words, tag length and the tag's leading dot stand before the class marker.
constexpr std::int64_t kMarkerOffsetInObject = 13;
// The declared size counts everything after the two size words.
constexpr std::int64_t kSizeWordsLength = 8;

template <typename Row>
std::vector<Row> rowsAtMarkers(ByteView view, const std::vector<std::size_t>& markers) {
    std::vector<Row> rows(markers.size());
    for (std::size_t i = 0; i < markers.size(); ++i)
        rows[i].place = placeFromMarker(view, markers[i]);
    return rows;
}

ObjectId idAt(ByteView view, std::int64_t pos) {
    return static_cast<ObjectId>(view.u32At(pos));
}

}  // namespace

std::int64_t ObjectCensus::unaccounted() const {
    return markers - auctions - ships - characters - preparedMissions - news - hexes -
           kSingleRecords;
}

MarkerScan scanClassMarkers(ByteView view) {
    MarkerScan scan;
    ObjectCensus& census = scan.census;
    const ByteSpan any = asBytes(kAnyClassMarker);
    for (auto pos = findFrom(view, any, 0); pos; pos = findFrom(view, any, *pos + 1)) {
        ++census.markers;
        if (view.matchesAt(*pos, asBytes(kHexMarker))) {
            ++census.hexes;
        } else if (view.matchesAt(*pos, asBytes(kNewsMarker))) {
            ++census.news;
        } else if (view.matchesAt(*pos, asBytes(kPreparedMissionsMarker))) {
            ++census.preparedMissions;
        } else if (view.matchesAt(*pos, asBytes(kCharacterMarker))) {
            ++census.characters;
            scan.characterMarkers.push_back(*pos);
        } else if (view.matchesAt(*pos, asBytes(kShipMarker))) {
            ++census.ships;
            scan.shipMarkers.push_back(*pos);
        } else if (view.matchesAt(*pos, asBytes(kAuctionMarker))) {
            ++census.auctions;
            scan.auctionMarkers.push_back(*pos);
        }
    }
    return scan;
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

std::vector<CharacterRow> locateCharacters(ByteView view, const std::vector<std::size_t>& markers) {
    return rowsAtMarkers<CharacterRow>(view, markers);
}

void flagAiCharacters(ByteView view, std::vector<CharacterRow>& characters) {
    OccurrenceCursor humanRuns(view, asBytes(kHumanCaptainRun));
    for (CharacterRow& character : characters) {
        const ByteRange range = clipToBuffer(character.place, view.size());
        character.ai = !humanRuns.anyWithin(range.begin, range.end);
    }
}

void readCharacterIds(ByteView view, std::vector<CharacterRow>& characters) {
    for (CharacterRow& character : characters) {
        if (!character.ai) character.id = idAt(view, character.place.start + kCharacterIdOffset);
    }
}

std::vector<ShipRow> locateShips(ByteView view, const std::vector<std::size_t>& markers) {
    return rowsAtMarkers<ShipRow>(view, markers);
}

void readShipOwners(ByteView view, std::vector<ShipRow>& ships) {
    for (ShipRow& ship : ships) ship.owner = idAt(view, ship.place.start + kShipOwnerOffset);
}

void readShipIds(ByteView view, std::vector<ShipRow>& ships) {
    for (ShipRow& ship : ships) ship.id = idAt(view, ship.place.start + kShipIdOffset);
}

std::vector<AuctionRow> locateAuctions(ByteView view, const std::vector<std::size_t>& markers) {
    return rowsAtMarkers<AuctionRow>(view, markers);
}

}  // namespace dbclean
