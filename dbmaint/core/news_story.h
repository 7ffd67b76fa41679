#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "byte_cursor.h"
#include "class_tags.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr std::string_view kNewsStoryTag = sds::tags::kNewsStory;

struct tNewsStory {
    RecordHeader header;
    std::int32_t unnamedWord = 0;
    std::array<std::uint8_t, 3> unnamedBytes{};
    DbString story;
    Bytes tail;
};

void read(ByteCursor& in, const RecordFrame& frame, tNewsStory& news);
void write(ByteSink& out, const tNewsStory& news);

}  // namespace dbmaint
