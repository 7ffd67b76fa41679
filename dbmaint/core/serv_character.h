#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_cursor.h"
#include "class_tags.h"
#include "fields.h"
#include "record_header.h"
#include "session_state.h"

namespace dbmaint {

inline constexpr std::string_view kServCharacterTag = sds::tags::kServCharacter;

// The two save layouts of a character. They differ in where the bid count and
// the ship count stand and in one extra word of the human block.
enum class LayoutStyle { Build36, Build37 };

struct BidEntry {
    std::array<std::uint8_t, 5> bidBytes{};
    std::int32_t bidId = 0;
};

template <typename Fields, Described<BidEntry> Bid>
void describeFields(Fields& f, Bid& bid) {
    f.bytes("bid_bytes", bid.bidBytes);
    f.word("bid_id", bid.bidId);
}

// In build37 the first four bytes of the first bid are unknown3: the file
// holds only the rest of that bid, its last byte and its id.
inline bool isShortFirstBid(LayoutStyle style, bool first) {
    return style == LayoutStyle::Build37 && first;
}

// The character's copy of the main facts of one of its ships.
struct ShipSummary {
    std::array<std::uint8_t, 10> summaryBytes{};
    std::int32_t shipId = 0;
    std::int32_t bpv = 0;
    std::int32_t hullClass = 0;
    DbString shipType;
    std::int32_t summaryWord1 = 0;
    DbString shipName;
    std::int32_t summaryWord2 = 0;
};

// The fields only a human captain's object holds. An AI captain keeps empty
// strings and zeros here and writes none of it.
struct HumanBlock {
    std::int32_t build37Word = 0;  // build37 layout only
    DbString email;
    std::int32_t extraWord3 = 0;
    DbString ip;
    std::int32_t extraWord4 = 0;
    std::array<std::uint8_t, 9> extraBytes9{};
    std::int32_t homeworldColumn = 0;
    std::int32_t homeworldRow = 0;
};

// The words before a captain's bids; two of them tell how the bids and the
// ship count are laid out (see the reader).
struct LeadingWords {
    std::int32_t unknown1 = 0;
    std::int32_t unknown2 = 0;  // build37: the bid count
    std::int32_t unknown3 = 0;  // build36: the bid count; build37: see the reader
};

template <typename Fields, Described<LeadingWords> Words>
void describeFields(Fields& f, Words& w) {
    f.word("unknown_1", w.unknown1);
    f.word("unknown_2", w.unknown2);
    f.word("unknown_3", w.unknown3);
}

// A captain of the campaign, human or AI.
struct tServCharacter {
    RecordHeader header;
    LeadingWords leading;
    LayoutStyle layoutStyle = LayoutStyle::Build36;
    std::vector<BidEntry> bids;
    // Whether the object holds a ship count word of its own after the bids;
    // build37 objects without bids usually keep the count in unknown3.
    bool hasShipCountWord = true;
    std::vector<ShipSummary> ships;
    DbString characterName;
    std::int32_t glicko = 0;
    std::int32_t prestige = 0;
    std::int32_t lifetimePrestige = 0;
    std::int32_t missions = 0;
    std::int32_t extraWord1 = 0;
    std::array<std::uint8_t, 5> extraBytes5{};
    std::int32_t hexColumn = 0;
    std::int32_t hexRow = 0;
    std::int32_t extraWord2 = 0;
    std::array<std::uint8_t, 17> extraBytes17{};
    std::int32_t medals = 0;
    std::int32_t race = 0;
    std::int32_t rank = 0;
    std::int32_t race3 = 0;
    std::int32_t flags = 0;
    bool isAiCaptain = false;
    HumanBlock human;
    Bytes tail;
    // How many bytes the strings took when the object was read; the size
    // words it is written with follow from it (see sizeWords).
    std::int64_t stringBytesAsRead = 0;
};

template <typename Fields, Described<ShipSummary> Summary>
void describeFields(Fields& f, Summary& s) {
    f.bytes("summary_bytes", s.summaryBytes);
    f.word("ship_id", s.shipId);
    f.word("bpv", s.bpv);
    f.code("hull_class", s.hullClass, {"hull_class_name", CodeNames::ShipClass});
    f.text("ship_type", s.shipType);
    f.word("summary_word_1", s.summaryWord1);
    f.text("ship_name", s.shipName);
    f.word("summary_word_2", s.summaryWord2);
}

// The human block after the word only the build37 layout holds.
template <typename Fields, Described<HumanBlock> Human>
void describeFields(Fields& f, Human& h) {
    f.text(labelled("email", "email"), h.email);
    f.word("extra_word_3", h.extraWord3);
    f.text(labelled("ip", "IP"), h.ip);
    f.word("extra_word_4", h.extraWord4);
    f.bytes("extra_bytes_9", h.extraBytes9);
    mapCoordinate(f, labelled("homeworld_column", "homeworld").joinedAs(Joined::Place),
                  h.homeworldColumn, MapAxis::Column);
    mapCoordinate(f, labelled("homeworld_row", "homeworld").joinedAs(Joined::Place), h.homeworldRow,
                  MapAxis::Row);
}

// The fields from the character's name to its status bits, after the lists.
template <typename Fields, Described<tServCharacter> Character>
void describeFields(Fields& f, Character& c) {
    f.text(labelled("character_name", "name"), c.characterName);
    f.word(labelled("glicko", "glicko"), c.glicko);
    f.word(labelled("prestige", "prestige"), c.prestige);
    f.word(labelled("lifetime_prestige", "lifetime prestige"), c.lifetimePrestige);
    f.word(labelled("missions", "missions"), c.missions);
    f.word("extra_word_1", c.extraWord1);
    f.bytes("extra_bytes_5", c.extraBytes5);
    mapCoordinate(f, labelled("hex_column", "hex").joinedAs(Joined::Place), c.hexColumn,
                  MapAxis::Column);
    mapCoordinate(f, labelled("hex_row", "hex").joinedAs(Joined::Place), c.hexRow, MapAxis::Row);
    f.word("extra_word_2", c.extraWord2);
    f.bytes("extra_bytes_17", c.extraBytes17);
    f.word(labelled("medals", "medals"), c.medals);
    f.code(labelled("race", "race"), c.race, {"race_name", CodeNames::Race});
    f.code(labelled("rank", "rank"), c.rank, {"rank_name", CodeNames::Rank});
    f.word(labelled("race_3", "race (second copy)").namedBy(CodeNames::Race), c.race3);
    f.code(labelled("flags", "flags"), c.flags, {"flag_names", CodeNames::Flags});
}

// The layouts by name, in the order of LayoutStyle.
inline constexpr std::array<std::string_view, 2> kLayoutNames{"build36", "build37"};

// The human block as the document gives it: the word of the build37 layout,
// then the block's fields.
template <typename Sections, Described<tServCharacter> Character>
void describeHumanBlock(Sections& f, Character& c) {
    f.optionalWord("build37_word", c.human.build37Word, c.layoutStyle == LayoutStyle::Build37);
    f.fields(c.human);
}

// The character as the document gives it around and after its fields: its
// layout, its lists, and the human block, null for an AI captain.
template <typename Sections, Described<tServCharacter> Character>
void describeSections(Sections& f, Character& c) {
    f.nullFlag("ai_captain", c.isAiCaptain, "human");
    f.choice("layout", c.layoutStyle, kLayoutNames);
    f.fields(c.leading);
    f.flag("has_ship_count_word", c.hasShipCountWord);
    f.records("bids", c.bids);
    f.records("ships", c.ships);
    f.fields(c);
    f.nullable("human", c.isAiCaptain, "ai_captain",
               [&](auto& human) { describeHumanBlock(human, c); });
}

// Reads the object from its header word on. The session tells whether the
// campaign is single-player, which decides who is an AI captain.
void read(ByteCursor& in, const RecordFrame& frame, const SessionState& session,
          tServCharacter& character);
void write(ByteSink& out, const tServCharacter& character);

// The size the object was read with, moved by any change in length of its
// strings since, in both words. (No edit adds or removes bids or ships.)
SizeWords sizeWords(const tServCharacter& character);

}  // namespace dbmaint
