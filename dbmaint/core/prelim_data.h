#pragma once

#include <array>
#include <cstdint>

#include "byte_cursor.h"

namespace dbmaint {

// The first twelve bytes of a save database. It has no size words and no tag.
struct tPrelimData {
    std::array<std::uint8_t, 4> saveVersion{};
    // Framed records that follow: campaign, map, political, every hex and
    // every tagged object.
    std::int32_t objectCount = 0;
    std::int32_t lastObjectId = 0;
};

void read(ByteCursor& in, tPrelimData& header);
void write(ByteSink& out, const tPrelimData& header);

}  // namespace dbmaint
