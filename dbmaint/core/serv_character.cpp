#include "serv_character.h"

#include <optional>

#include "variable_bytes.h"

namespace dbmaint {

namespace {

// The bytes a bid takes in the file (five bytes and the bid id); the first of
// build37 keeps only five.
constexpr std::size_t kBidBytes = 5 + 4;
constexpr std::size_t kMinBidBytes = 5;
// A ship summary's fixed bytes: ten bytes, ship id, BPV, hull class, the type's
// length word, a word, the name's length word, a word.
constexpr std::size_t kShipSummaryFixedBytes = 10 + 7 * 4;
static_assert(kShipSummaryFixedBytes == 38);

// The fixed bytes the format's running count takes off the object size: the
// class tag with its length word, the header word, header bytes and object id,
// unknown1 to unknown3, the ship count word, and the fixed fields after the
// ships (the name's length word, thirteen words, five bytes, seventeen bytes).
constexpr std::size_t kWord = 4;
constexpr std::size_t kCountedFixedBytes = (kWord + kServCharacterTag.size()) +
                                           (kWord + 6 + kWord) + 3 * kWord + kWord +
                                           (kWord + 13 * kWord + 5 + 17);
static_assert(kCountedFixedBytes == 132);
// In a multiplayer campaign an object whose running count leaves fewer bytes
// than this holds no human block: the captain is an AI captain.
constexpr std::int64_t kHumanBlockThreshold = 24;

// How the bids and the ship count are laid out after unknown3.
struct Layout {
    LayoutStyle style = LayoutStyle::Build36;
    std::int32_t bidCount = 0;
    // Build37 without bids keeps the ship count in unknown3.
    std::optional<std::int32_t> shipCountInHeader;
};

// The layout rows, tested in order. The five combinations of unknown2 in 1..2
// with unknown3 in 0..2 (other than 1 and 0) fit both layouts: no layout then.
std::optional<Layout> layoutFromHeader(std::int32_t u2, std::int32_t u3) {
    if (u2 == 0 && u3 == 0) return Layout{LayoutStyle::Build36, 0, std::nullopt};
    if (u2 == 0) return Layout{LayoutStyle::Build37, 0, u3};
    if (u2 == 1 && u3 == 0) return Layout{LayoutStyle::Build36, 0, std::nullopt};
    if (u3 < 0 || u3 > 2) return Layout{LayoutStyle::Build37, u2, std::nullopt};
    if (u2 < 0 || u2 > 2) return Layout{LayoutStyle::Build36, u3, std::nullopt};
    return std::nullopt;
}

void readBids(ByteCursor& in, const Layout& layout, std::vector<BidEntry>& bids) {
    bids.clear();
    if (!in.canHold(layout.bidCount, kMinBidBytes)) return;
    for (std::int32_t i = 0; i < layout.bidCount && !in.failed(); ++i) {
        BidEntry bid;
        if (isShortFirstBid(layout.style, i == 0)) {
            bid.bidBytes[4] = in.u8();
            bid.bidId = in.i32();
        } else {
            readFields(in, bid);
        }
        bids.push_back(bid);
    }
}

HumanBlock readHumanBlock(ByteCursor& in, LayoutStyle style) {
    HumanBlock h;
    if (style == LayoutStyle::Build37) h.build37Word = in.i32();
    readFields(in, h);
    return h;
}

void writeHumanBlock(ByteSink& out, LayoutStyle style, const HumanBlock& h) {
    if (style == LayoutStyle::Build37) out.i32(h.build37Word);
    writeFields(out, h);
}

// A single-player campaign has one human captain: the one whose name agrees
// with the campaign's captain over the character name's own length, compared
// as C strings (a zero byte in both ends the comparison as equal).
bool namesTheSinglePlayerCaptain(const std::string& captain, const DbString& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char a = i < captain.size() ? captain[i] : '\0';
        if (a != name[i]) return false;
        if (a == '\0') return true;
    }
    return true;
}

// The running count of the format: the object size less what the fields read
// so far should have taken. In build37 it counts four bytes too many, which the
// human block's uncounted build37 word evens out.
std::int64_t countedRemaining(const tServCharacter& c, std::int32_t size) {
    std::int64_t remaining = size;
    for (const ShipSummary& s : c.ships) {
        remaining -= static_cast<std::int64_t>(kShipSummaryFixedBytes + s.shipType.size() +
                                               s.shipName.size());
    }
    remaining -= static_cast<std::int64_t>(kCountedFixedBytes + c.characterName.size() +
                                           kBidBytes * c.bids.size());
    return remaining;
}

bool isAiCaptain(const tServCharacter& c, std::int32_t size, const SessionState& session) {
    if (!session.multiplayer)
        return !namesTheSinglePlayerCaptain(session.singlePlayerCaptain, c.characterName);
    return countedRemaining(c, size) < kHumanBlockThreshold;
}

// Everything after unknown3 up to the tail.
void readBody(ByteCursor& in, const RecordFrame& frame, const Layout& layout,
              const SessionState& session, tServCharacter& c) {
    c.layoutStyle = layout.style;
    readBids(in, layout, c.bids);
    std::int32_t shipCount = layout.shipCountInHeader.value_or(0);
    c.hasShipCountWord = shipCount < 1;
    if (c.hasShipCountWord) {
        shipCount = in.i32();
        // A negative count reads as no ships and writes back as 0.
        if (shipCount < 0) in.settle();
    }
    c.ships.clear();
    if (!in.canHold(shipCount, kShipSummaryFixedBytes)) return;
    for (std::int32_t i = 0; i < shipCount && !in.failed(); ++i)
        readFields(in, c.ships.emplace_back());

    readFields(in, c);

    c.isAiCaptain = isAiCaptain(c, frame.size, session);
    c.human = HumanBlock{};
    if (c.isAiCaptain) return;
    // The human block is read only when it lies inside the object; otherwise
    // it would swallow the next object's bytes, and the captain counts as AI.
    ByteCursor probe = in.limitedTo(recordEnd(frame));
    HumanBlock block = readHumanBlock(probe, layout.style);
    if (probe.failed()) {
        c.isAiCaptain = true;
        return;
    }
    in.continueFrom(probe);  // the block just read
    c.human = std::move(block);
}

// For the layouts the header leaves open: the one whose fields take exactly
// the object's size, or else build36.
Layout resolveOpenLayout(const ByteCursor& in, const RecordFrame& frame, const tServCharacter& c,
                         const SessionState& session) {
    const Layout build36{LayoutStyle::Build36, c.leading.unknown3, std::nullopt};
    const Layout build37{LayoutStyle::Build37, c.leading.unknown2, std::nullopt};
    // Each trial reads no further than the object, so trials cost no more
    // than the object's own bytes.
    auto fitsExactly = [&](const Layout& layout) {
        ByteCursor probe = in.limitedTo(recordEnd(frame));
        tServCharacter trial = c;
        readBody(probe, frame, layout, session, trial);
        return !probe.failed() && tailLength(probe, frame) == 0;
    };
    if (fitsExactly(build37) && !fitsExactly(build36)) return build37;
    return build36;
}

// The bytes of the character's fields whose length varies, those of its
// human block and its ship list among them.
std::int64_t stringBytes(const tServCharacter& c) {
    std::int64_t bytes = variableBytesOf(c) + variableBytesOf(c.human);
    for (const ShipSummary& s : c.ships) bytes += variableBytesOf(s);
    return bytes;
}

}  // namespace

SizeWords sizeWords(const tServCharacter& c) {
    const std::int32_t size = declaredSizeNow(c.header, c.stringBytesAsRead, stringBytes(c));
    return {size, size};
}

void read(ByteCursor& in, const RecordFrame& frame, const SessionState& session,
          tServCharacter& c) {
    readHeaderAfterTag(in, c.header);
    readFields(in, c.leading);
    std::optional<Layout> layout = layoutFromHeader(c.leading.unknown2, c.leading.unknown3);
    if (!layout) layout = resolveOpenLayout(in, frame, c, session);
    readBody(in, frame, *layout, session, c);
    c.tail = readTail(in, frame);
    c.stringBytesAsRead = stringBytes(c);
}

void write(ByteSink& out, const tServCharacter& c) {
    writeRecordHeader(out, c.header, sizeWords(c));
    writeFields(out, c.leading);
    for (std::size_t i = 0; i < c.bids.size(); ++i) {
        const BidEntry& bid = c.bids[i];
        if (isShortFirstBid(c.layoutStyle, i == 0)) {
            out.u8(bid.bidBytes[4]);
            out.i32(bid.bidId);
        } else {
            writeFields(out, bid);
        }
    }
    if (c.hasShipCountWord) out.i32(static_cast<std::int32_t>(c.ships.size()));
    for (const ShipSummary& s : c.ships) writeFields(out, s);
    writeFields(out, c);
    if (!c.isAiCaptain) writeHumanBlock(out, c.layoutStyle, c.human);
    out.bytes(c.tail);
}

}  // namespace dbmaint
