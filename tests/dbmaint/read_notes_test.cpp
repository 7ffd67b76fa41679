// Each note of reading is put into words once, for the health check, the
// comparison and the salvage alike; only the quoting of a class tag is the
// caller's.
#include "core/read_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {
namespace {

// Handed to noteLine as the caller's way of quoting a class tag. Its square brackets turn up only
// in the expected line of the UnknownTag case, which shows that noteLine calls the function it is
// given instead of quoting the tag itself.
std::string bracketed(std::string_view tag) {
    return "[" + std::string(tag) + "]";
}

// A note is an offset plus one of the noted kinds; line is the exact text expected for it.
struct NoteCase {
    ReadNote note;
    std::string line;
};

TEST(ReadNotes, EachKindIsOneLineFromItsOffset) {
    // A kind appears twice where its values change the wording: 31 bytes is called dangerously
    // small but 32 dangerously large, and an overrun of 8 gives "bytes" where 1 gives "byte". The
    // -2 rows and the declared size of -4 must be printed with their sign, not as huge unsigned
    // numbers.
    const std::vector<NoteCase> cases = {
        {{40, noted::FixedRecordCutOff{FixedRecord::Map, 90}},
         "offset 40: the map record begins here and is cut off by the end of the file (90 "
         "bytes)"},
        {{12, noted::FixedRecordCutOff{FixedRecord::Hexes, 700}},
         "offset 12: the hex records begins here and is cut off by the end of the file (700 "
         "bytes)"},
        {{50, noted::MapTooLarge{3000, -2}},
         "offset 50: the map declares 3000 columns by -2 rows, more hexes than the file holds"},
        {{60, noted::SizeMismatch{100, 120, 120}},
         "offset 60: the object's size words differ (100 and 120); reading settles on 120"},
        {{70, noted::DangerousSize{31}}, "offset 70: dangerously small object of 31 bytes"},
        {{70, noted::DangerousSize{32}}, "offset 70: dangerously large object of 32 bytes"},
        {{80, noted::ObjectCutOff{95}},
         "offset 80: an object begins here and is cut off by the end of the file (95 bytes)"},
        {{90, noted::UnknownTag{"tXyz@@"}},
         "offset 90: unknown class tag [tXyz@@]; the rest of the file cannot be read"},
        {{99, noted::TrailingBytes{7}},
         "offset 99: 7 bytes after the last object that the header's count does not cover"},
        {{100, noted::FieldsPastSize{"auction 300", 104, 8}},
         "offset 100: auction 300: its fields run 8 bytes past its declared size of 104"},
        {{100, noted::FieldsPastSize{"map record", -4, 1}},
         "offset 100: map record: its fields run 1 byte past its declared size of -4"},
    };
    for (const NoteCase& c : cases) EXPECT_EQ(noteLine(c.note, bracketed), c.line);
}

}  // namespace
}  // namespace dbmaint
