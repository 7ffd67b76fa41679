#pragma once

// Builds small save databases field by field for the cleaner's tests, and the output the
// cleaner should make of them.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dbclean::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
void appendU32(Bytes& out, std::uint32_t value);
std::uint32_t u32At(const Bytes& bytes, std::size_t pos);

// The auction-ship marker as it stands in an auction object.
inline const Bytes kShipMarkerBytes = {0xB0, 0xDA, 0x64, 0x2B};

// One framed record: declared size, size copy, class tag with its length, header word, six
// header bytes, object id, then the body. The declared size covers everything after the two
// size words unless it is set explicitly.
struct RecordFields {
    std::string tag;  // with the leading dot, e.g. ".?AVtShip@@"
    std::uint32_t objectId = 0;
    Bytes body;
    std::int64_t declaredSize = -1;  // -1: the true size
};

Bytes frameRecord(const RecordFields& fields);

enum class Captain { Human, Ai };

class DatabaseBuilder {
  public:
    // A header and the campaign, map and political records with `hexes` hex records between
    // map and political record, as every database has them.
    explicit DatabaseBuilder(int hexes = 2);

    // Each adder returns the index of the piece it added, for expectedOutput().
    std::size_t character(std::uint32_t id, Captain captain);
    std::size_t ship(std::uint32_t id, std::uint32_t captainId);
    // An auction naming `offeredShip` after the second of `shipMarkers` auction-ship markers
    // (the first is followed by the bidder's id, 0x7777).
    std::size_t auction(std::uint32_t id, std::uint32_t offeredShip, int shipMarkers = 2);
    std::size_t news(std::uint32_t id);
    std::size_t preparedMissions(std::uint32_t id);
    std::size_t record(const RecordFields& fields, int classMarkers = 1);
    // Bytes between objects; `classMarkers` tells how many "?AVt" they hold.
    std::size_t raw(Bytes bytes, int classMarkers = 0);

    // Overrides the object count of the header; by default it is the number of class markers.
    DatabaseBuilder& objectCount(std::uint32_t count);

    int classMarkers() const;
    Bytes build() const;
    // The database without the given pieces, with the count field holding the markers left.
    Bytes expectedOutput(const std::set<std::size_t>& removed) const;

  private:
    struct Piece {
        Bytes bytes;
        int classMarkers = 0;
    };
    Bytes join(const std::set<std::size_t>& removed, std::uint32_t count) const;

    std::vector<Piece> pieces_;
    std::int64_t countOverride_ = -1;
    std::uint32_t nextFixedId_ = 1;
};

}  // namespace dbclean::testing
