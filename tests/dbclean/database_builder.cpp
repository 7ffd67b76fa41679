/*
 * Builds small databases in memory, and the output a cleaning run should give for them. The
 * database is a list of pieces, the header first and then one per record, each with the number of
 * class markers it is declared to hold. Adding a piece returns its index, and expectedOutput takes
 * a set of those indices to leave out. Both build and expectedOutput go through join, which
 * concatenates the pieces and then writes the object count into the header.
 */
#include "database_builder.h"

#include <algorithm>
#include <array>

namespace dbclean::testing {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Least significant byte first on any host: 0x01020304 becomes 04 03 02 01.
void appendU32(Bytes& out, std::uint32_t value) {
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The inverse of appendU32; at() throws if the four bytes run past the end.
std::uint32_t u32At(const Bytes& bytes, std::size_t pos) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(pos + static_cast<std::size_t>(i));
    return value;
}

// The fields after the two size words are built first, because both words hold their length. The
// tag's "?" lands at offset 4 + 4 + 4 + 1 = 13, the distance the survey goes back from a marker to
// the object's start.
Bytes frameRecord(const RecordFields& fields) {
    Bytes inner;
    // 18 is the tag length, header word, header bytes and object id: 4 + 4 + 6 + 4.
    inner.reserve(fields.tag.size() + fields.body.size() + 18);
    appendU32(inner, static_cast<std::uint32_t>(fields.tag.size()));
    inner.insert(inner.end(), fields.tag.begin(), fields.tag.end());
    appendU32(inner, 0x11223344);                                     // header word
    inner.insert(inner.end(), {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});  // header bytes
    appendU32(inner, fields.objectId);
    inner.insert(inner.end(), fields.body.begin(), fields.body.end());
    // A negative declaredSize means the true length; 0 is a real override. The size words do not
    // count themselves.
    const auto size = fields.declaredSize >= 0 ? static_cast<std::uint32_t>(fields.declaredSize)
                                               : static_cast<std::uint32_t>(inner.size());
    Bytes out;
    out.reserve(inner.size() + 8);
    appendU32(out, size);
    appendU32(out, size);
    out.insert(out.end(), inner.begin(), inner.end());
    return out;
}

// Fills pieces 0 to hexes + 3, so the next record added gets index hexes + 4.
DatabaseBuilder::DatabaseBuilder(int hexes) {
    Bytes header = bytesOf("SV05");
    appendU32(header, 0);           // object count, filled in by build()
    appendU32(header, 0x00000999);  // last object id
    // The header holds no class marker, so it adds 0 to the count.
    pieces_.push_back({header, 0});
    record({".?AVtCampaignObject@@", nextFixedId_++, Bytes(16, 0x20)});
    record({".?AVtMapObject@@", nextFixedId_++, Bytes(8, 0)});
    for (int i = 0; i < hexes; ++i) record({".?AVtMetaMapHex@@", nextFixedId_++, Bytes(6, 0x03)});
    record({".?AVtPoliticalObject@@", nextFixedId_++, Bytes(12, 0x05)});
}

std::size_t DatabaseBuilder::character(std::uint32_t id, Captain captain) {
    // A human captain's record holds a run of twelve 0xFF bytes; an AI captain's holds eleven
    // at most.
    const std::size_t run = captain == Captain::Human ? 12 : 11;
    Bytes body = bytesOf("CaptainName");
    // The nine zeros after the run keep it from joining 0xFF bytes of a following record.
    body.resize(body.size() + run + 9, 0x00);
    std::fill_n(body.end() - 9 - static_cast<std::ptrdiff_t>(run), run, 0xFF);
    return record({".?AVtServCharacter@@", id, body});
}

std::size_t DatabaseBuilder::ship(std::uint32_t id, std::uint32_t captainId) {
    Bytes body(9, 0x42);  // the fields between the object id and the captain id
    appendU32(body, captainId);
    body.insert(body.end(), 10, 0x00);
    return record({".?AVtShip@@", id, body});
}

// offeredShip goes after the second marker, the one the survey reads; with fewer than two markers
// it is not used.
std::size_t DatabaseBuilder::auction(std::uint32_t id, std::uint32_t offeredShip, int shipMarkers) {
    Bytes body(5, 0x00);
    for (int i = 0; i < shipMarkers; ++i) {
        body.insert(body.end(), kShipMarkerBytes.begin(), kShipMarkerBytes.end());
        appendU32(body, i == 1 ? offeredShip : 0x7777);
    }
    body.insert(body.end(), 3, 0x00);
    return record({".?AVtAuctionItem@@", id, body});
}

std::size_t DatabaseBuilder::news(std::uint32_t id) {
    return record({".?AVtNewsStory@@", id, bytesOf("Battle at the rim")});
}

std::size_t DatabaseBuilder::preparedMissions(std::uint32_t id) {
    return record({".?AVtPreparedMissions@@", id, Bytes(10, 0x01)});
}

// classMarkers is taken on trust, not counted from the bytes, so a wrong value gives a wrong
// header count.
std::size_t DatabaseBuilder::record(const RecordFields& fields, int classMarkers) {
    pieces_.push_back({frameRecord(fields), classMarkers});
    return pieces_.size() - 1;
}

std::size_t DatabaseBuilder::raw(Bytes bytes, int classMarkers) {
    pieces_.push_back({std::move(bytes), classMarkers});
    return pieces_.size() - 1;
}

// Affects build() but not expectedOutput(), which counts the kept markers itself.
DatabaseBuilder& DatabaseBuilder::objectCount(std::uint32_t count) {
    countOverride_ = count;
    return *this;
}

int DatabaseBuilder::classMarkers() const {
    int markers = 0;
    for (const Piece& piece : pieces_) markers += piece.classMarkers;
    return markers;
}

Bytes DatabaseBuilder::build() const {
    const auto count = countOverride_ >= 0 ? static_cast<std::uint32_t>(countOverride_)
                                           : static_cast<std::uint32_t>(classMarkers());
    return join({}, count);
}

// Removing four records with one marker each from 16 leaves a count of 12.
Bytes DatabaseBuilder::expectedOutput(const std::set<std::size_t>& removed) const {
    int markers = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (!removed.contains(i)) markers += pieces_[i].classMarkers;
    return join(removed, static_cast<std::uint32_t>(markers));
}

Bytes DatabaseBuilder::join(const std::set<std::size_t>& removed, std::uint32_t count) const {
    Bytes out;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (!removed.contains(i))
            out.insert(out.end(), pieces_[i].bytes.begin(), pieces_[i].bytes.end());
    // Offsets 4 to 7 belong to the header as long as piece 0 is kept, so removed must not contain
    // 0.
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    return out;
}

}  // namespace dbclean::testing
