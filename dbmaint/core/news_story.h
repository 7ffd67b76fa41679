#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "byte_cursor.h"
#include "class_tags.h"
#include "fields.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr std::string_view kNewsStoryTag = sds::tags::kNewsStory;

struct tNewsStory {
    RecordHeader header;
    std::int32_t unnamedWord = 0;
    std::array<std::uint8_t, 3> unnamedBytes{};
    DbString story;
    Bytes tail;
    // How many bytes its text took when it was read; the size words it is
    // written with follow from it (see sizeWords).
    std::int64_t stringBytesAsRead = 0;
};

// The fields between the record's header and its tail.
template <typename Fields, Described<tNewsStory> News>
void describeFields(Fields& f, News& news) {
    f.word("unnamed_word", news.unnamedWord);
    f.bytes("unnamed_bytes", news.unnamedBytes);
    f.text(labelled("story", "text"), news.story);
}

void read(ByteCursor& in, const RecordFrame& frame, tNewsStory& news);
void write(ByteSink& out, const tNewsStory& news);

// The size the story was read with, moved by any change in length of its
// text since, in both words.
SizeWords sizeWords(const tNewsStory& news);

}  // namespace dbmaint
