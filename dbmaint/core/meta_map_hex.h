#pragma once

#include <array>
#include <cstdint>

#include "byte_cursor.h"
#include "fields.h"
#include "large_allocator.h"
#include "record_header.h"

namespace dbmaint {

// Owners and defence values come in five slots; slot 3 is the owning race's,
// slot 5 the cartel's. Slots 1, 2 and 4 are carried through.
inline constexpr int kRaceSlot = 2;
inline constexpr int kCartelSlot = 4;

// One hex of the galaxy map.
struct tMetaMapHex {
    RecordHeader header;
    std::array<std::uint8_t, 9> unnamedBytes{};
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::array<std::int32_t, 5> owners{};  // owners[kRaceSlot] is the owning race
    std::int32_t terrain = 0;
    std::int32_t planet = 0;
    std::int32_t base = 0;
    std::int32_t maximumEcon = 0;
    std::int32_t currentEcon = 0;
    std::array<std::int32_t, 5> maximumDv{};
    std::array<std::int32_t, 5> currentDv{};
    std::array<std::int32_t, 4> unnamedWords{};
    Bytes tail;
};

// The slots of the owners and of the defence values that a person sees.
inline constexpr std::array<WordSlot, 2> kOwnerSlots{{
    {kRaceSlot, "owner", Joined::Alone, true, CodeNames::Race},
    {kCartelSlot, "cartel", Joined::Alone, true, CodeNames::Race},
}};
inline constexpr std::array<WordSlot, 2> kDefenceSlots{{
    {kRaceSlot, "defence", Joined::OverMaximum},
    {kCartelSlot, "cartel defence", Joined::OverMaximum},
}};

// The fields between the record's header and its tail.
template <typename Fields, Described<tMetaMapHex> Hex>
void describeFields(Fields& f, Hex& h) {
    f.bytes("unnamed_bytes", h.unnamedBytes);
    mapCoordinate(f, labelled("column", "stored place").joinedAs(Joined::Place), h.column,
                  MapAxis::Column);
    mapCoordinate(f, labelled("row", "stored place").joinedAs(Joined::Place), h.row, MapAxis::Row);
    f.words(FieldName("owners").withSlots(kOwnerSlots), h.owners);
    f.derivedCode("owner", h.owners[kRaceSlot], {"owner_name", CodeNames::Race});
    f.derivedCode("cartel", h.owners[kCartelSlot], {"cartel_name", CodeNames::Race});
    f.code(labelled("terrain", "terrain"), h.terrain, {"terrain_name", CodeNames::Terrain});
    f.code(labelled("planet", "planet"), h.planet, {"planet_name", CodeNames::Planet});
    f.code(labelled("base", "base"), h.base, {"base_name", CodeNames::Base});
    f.word(labelled("maximum_econ", "economy").joinedAs(Joined::OverMaximum), h.maximumEcon);
    f.word(labelled("current_econ", "economy").joinedAs(Joined::OverMaximum), h.currentEcon);
    f.words(FieldName("maximum_dv").withSlots(kDefenceSlots), h.maximumDv);
    f.words(FieldName("current_dv").withSlots(kDefenceSlots), h.currentDv);
    f.words("unnamed_words", h.unnamedWords);
}

// The smallest hex record in the file: size words and fixed fields, empty tag.
inline constexpr std::size_t kMinHexRecordBytes = 8 + 131;

// The hex records of a map, row by row; a large map takes its memory as a
// database does.
using HexArray = sds::LargeVector<tMetaMapHex>;

void read(ByteCursor& in, tMetaMapHex& hex);
void write(ByteSink& out, const tMetaMapHex& hex);

}  // namespace dbmaint
