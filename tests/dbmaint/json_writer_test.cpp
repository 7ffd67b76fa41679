// The writer puts a comma between the values of each object and array, at
// whatever depth they are nested.
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace dbmaint {
namespace {

// Arrays nested `depth` deep; at the deepest level a value, an empty array
// and a second value.
std::string nestedArrays(std::size_t depth) {
    TextBuilder out;
    JsonWriter json(out);
    for (std::size_t level = 0; level < depth; ++level) json.beginArray();
    json.number(1).beginArray().endArray().number(2);
    for (std::size_t level = 0; level < depth; ++level) json.endArray();
    return out.str();
}

TEST(JsonWriter, SeparatesValuesAtEveryDepth) {
    for (const std::size_t depth :
         {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{40}}) {
        const std::string expected = std::string(depth, '[') + "1,[],2" + std::string(depth, ']');
        EXPECT_EQ(nestedArrays(depth), expected) << depth << " levels";
    }
}

TEST(JsonWriter, SeparatesTheMembersOfObjectsAroundANestedOne) {
    TextBuilder out;
    JsonWriter json(out);
    json.beginObject().number("a", 1).key("b").beginObject().number("c", 2).endObject();
    json.number("d", 3).endObject();
    EXPECT_EQ(out.str(), R"({"a":1,"b":{"c":2},"d":3})");
}

}  // namespace
}  // namespace dbmaint
