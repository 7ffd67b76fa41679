#include "census.h"

#include <algorithm>
#include <string_view>

#include "marker_search.h"

namespace dbclean {
namespace {

// The campaign, map and political records.
constexpr std::int64_t kSingleRecords = 3;
// Size words, tag length and the tag's leading dot stand before the class marker.
constexpr std::int64_t kMarkerOffsetInObject = sds::layout::kMarkerOffset;
// The declared size counts everything after the two size words.
constexpr std::int64_t kSizeWordsLength = sds::layout::kSizeWordsBytes;
// The offered ship's identifier stands in the four bytes right after an auction-ship marker.
constexpr std::int64_t kAuctionShipIdAfterMarker = 4;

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

namespace {

template <typename Visit>
void forEachClassMarker(ByteView view, Visit visit) {
    const ByteSpan any = asBytes(kAnyClassMarker);
    for (auto pos = findFrom(view, any, 0); pos; pos = findFrom(view, any, *pos + 1))
        visit(*pos, kindAt(view, *pos));
}

// Reads the fields of each object as the pass over the buffer reaches it. The searches inside
// objects go through cursors, so that objects whose extents overlap never make the pass read
// the same bytes again and again.
class ObjectReader {
  public:
    explicit ObjectReader(ByteView view)
        : view_(view),
          humanRuns_(view, asBytes(kHumanCaptainRun)),
          auctionShipMarkers_(view, asBytes(kAuctionShipMarker)) {}

    CharacterRow character(std::size_t marker) {
        CharacterRow row;
        row.place = placeFromMarker(view_, marker);
        row.id = idAt(view_, row.place.start + kCharacterIdOffset);
        const ByteRange range = clipToBuffer(row.place, view_.size());
        row.ai = !humanRuns_.anyWithin(range.begin, range.end);
        return row;
    }

    ShipRow ship(std::size_t marker) const {
        ShipRow row;
        row.place = placeFromMarker(view_, marker);
        row.owner = idAt(view_, row.place.start + kShipOwnerOffset);
        row.id = idAt(view_, row.place.start + kShipIdOffset);
        return row;
    }

    AuctionRow auction(std::size_t marker) {
        AuctionRow row;
        row.place = placeFromMarker(view_, marker);
        row.shipId = offeredShipId(clipToBuffer(row.place, view_.size()));
        return row;
    }

  private:
    ObjectId offeredShipId(ByteRange auction) {
        std::optional<std::size_t> second;
        if (auction.begin < auction.end) second = auctionShipMarkers_.nthFrom(auction.begin, 1);
        if (second && *second < auction.end)
            return idAt(view_, static_cast<std::int64_t>(*second) + kAuctionShipIdAfterMarker);
        return idAt(view_, 0);
    }

    ByteView view_;
    OccurrenceCursor humanRuns_;
    OccurrenceCursor auctionShipMarkers_;
};

}  // namespace

ObjectSurvey surveyObjects(ByteView view) {
    // Every marker begins with "?AVt", which cannot overlap itself, so the buffer holds at most
    // one marker per four bytes.
    const std::size_t mostRows = view.size() / kAnyClassMarker.size() + 1;
    ObjectSurvey survey{{},
                        {CharacterTable::forAtMost(mostRows), ShipTable::forAtMost(mostRows),
                         AuctionTable::forAtMost(mostRows)}};
    ObjectCensus& census = survey.census;
    ObjectTables& tables = survey.tables;
    ObjectReader reader(view);
    forEachClassMarker(view, [&](std::size_t marker, Kind kind) {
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
                tables.characters.push_back(reader.character(marker));
                break;
            case Kind::Ship:
                ++census.ships;
                tables.ships.push_back(reader.ship(marker));
                break;
            case Kind::Auction:
                ++census.auctions;
                tables.auctions.push_back(reader.auction(marker));
                break;
            case Kind::Other:
                break;
        }
    });
    return survey;
}

}  // namespace dbclean
