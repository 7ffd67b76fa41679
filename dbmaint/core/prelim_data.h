#pragma once

#include <array>
#include <cstdint>

#include "byte_cursor.h"
#include "fields.h"

namespace dbmaint {

// The first twelve bytes of a save database. It has no size words and no tag.
struct tPrelimData {
    std::array<std::uint8_t, 4> saveVersion{};
    // Framed records that follow: campaign, map, political, every hex and
    // every tagged object.
    std::int32_t objectCount = 0;
    std::int32_t lastObjectId = 0;
};

template <typename Fields, Described<tPrelimData> Header>
void describeFields(Fields& f, Header& header) {
    f.fixedText(labelled("save_version", "version"), header.saveVersion);
    f.word(labelled("object_count", "object count"), header.objectCount);
    f.word(labelled("last_object_id", "last object id"), header.lastObjectId);
}

void read(ByteCursor& in, tPrelimData& header);
void write(ByteSink& out, const tPrelimData& header);

}  // namespace dbmaint
