#pragma once

#include <cstdint>
#include <vector>

#include "byte_cursor.h"
#include "fields.h"
#include "record_header.h"

namespace dbmaint {

// One entry of the tension matrix: tension 0 (allies) to 1000 (enemies) and
// the tension divided by 10, which the file keeps beside it.
struct Tension {
    std::int32_t tension = 0;  // written back as its low 16 bits
    std::uint8_t percent = 0;
};

// The tension percents below which sides are allies, and above which roughly
// enemies: the fields after the tension matrix.
struct AllianceRatios {
    std::uint8_t allyRatio = 0;
    std::uint8_t neutralRatio = 0;
};

// The tensions between every pair of sides and the alliance ratios.
struct tPoliticalObject {
    RecordHeader header;
    std::int32_t unnamedWord = 0;
    std::int32_t sideCount = 0;     // 0 when the file holds 0 or less
    std::vector<Tension> tensions;  // sideCount x sideCount, row by row
    AllianceRatios ratios;
    Bytes tail;
    // How many bytes the tension matrix took when it was read; the size
    // words it is written with follow from it (see sizeWords).
    std::int64_t variableBytesAsRead = 0;
};

// The fields between the record's header and the tension matrix.
template <typename Fields, Described<tPoliticalObject> Political>
void describeFields(Fields& f, Political& p) {
    f.word("unnamed_word", p.unnamedWord);
    f.word(labelled("side_count", "sides"), p.sideCount);
}

template <typename Fields, Described<AllianceRatios> Ratios>
void describeFields(Fields& f, Ratios& r) {
    f.byte(labelled("ally_ratio", "ally ratio"), r.allyRatio);
    f.byte(labelled("neutral_ratio", "neutral ratio"), r.neutralRatio);
}

void read(ByteCursor& in, tPoliticalObject& political);
void write(ByteSink& out, const tPoliticalObject& political);

// The size words as read, each moved by any change in the matrix's bytes.
SizeWords sizeWords(const tPoliticalObject& political);

}  // namespace dbmaint
