#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "byte_cursor.h"
#include "class_tags.h"
#include "fields.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr std::string_view kAuctionItemTag = sds::tags::kAuctionItem;

// A shipyard auction bid.
struct tAuctionItem {
    RecordHeader header;
    std::array<std::uint8_t, 5> unnamedBytes1{};
    DbString shipText;
    std::array<std::uint8_t, 5> unnamedBytes2{};
    std::int32_t shipId = 0;
    std::int32_t bpv = 0;
    std::array<std::int32_t, 3> unnamedWords1{};
    std::int32_t turn = 0;
    std::int32_t closingTurn = 0;
    std::int32_t amount = 0;
    std::array<std::uint8_t, 5> unnamedBytes3{};
    std::int32_t bidder = 0;
    std::array<std::int32_t, 2> unnamedWords2{};
    Bytes tail;
    // How many bytes its text took when it was read; the size words it is
    // written with follow from it (see sizeWords).
    std::int64_t stringBytesAsRead = 0;
};

// The fields between the record's header and its tail.
template <typename Fields, Described<tAuctionItem> Auction>
void describeFields(Fields& f, Auction& a) {
    f.bytes("unnamed_bytes_1", a.unnamedBytes1);
    f.text(labelled("ship_text", "ship text"), a.shipText);
    f.bytes("unnamed_bytes_2", a.unnamedBytes2);
    f.word(labelled("ship_id", "ship"), a.shipId);
    f.word(labelled("bpv", "bpv"), a.bpv);
    f.words("unnamed_words_1", a.unnamedWords1);
    f.word(labelled("turn", "turn"), a.turn);
    f.word(labelled("closing_turn", "closing turn"), a.closingTurn);
    f.word(labelled("amount", "bid"), a.amount);
    f.bytes("unnamed_bytes_3", a.unnamedBytes3);
    f.word(labelled("bidder", "bidder"), a.bidder);
    f.words("unnamed_words_2", a.unnamedWords2);
}

// Reads the record from its header word on; the object reader has read the
// size words and the class tag.
void read(ByteCursor& in, const RecordFrame& frame, tAuctionItem& auction);
void write(ByteSink& out, const tAuctionItem& auction);

// The size the item was read with, moved by any change in length of its
// text since, in both words.
SizeWords sizeWords(const tAuctionItem& auction);

}  // namespace dbmaint
