// The writer puts a comma between the values of each object and array, at
// whatever depth they are nested.
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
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

// A member written in one call is the same text as its key and then its
// value, wherever it stands among other members.
struct MemberCase {
    const char* name;
    std::function<void(JsonWriter&)> inOneCall;
    std::function<void(JsonWriter&)> keyThenValue;
};

std::string threeTimesInAnObject(const std::function<void(JsonWriter&)>& member) {
    TextBuilder out;
    JsonWriter json(out);
    json.beginObject();
    member(json);
    member(json);
    json.key("list").beginArray();
    member(json.beginObject());
    json.endObject().endArray();
    json.endObject();
    return out.str();
}

TEST(JsonWriter, WritesAMemberInOneCallAsItsKeyAndValue) {
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const MemberCase cases[] = {
        {"zero", [](JsonWriter& j) { j.number("n", 0); },
         [](JsonWriter& j) { j.key("n").number(0); }},
        {"least", [](JsonWriter& j) { j.number("n", kLeast); },
         [](JsonWriter& j) { j.key("n").number(kLeast); }},
        {"most", [](JsonWriter& j) { j.number("n", kMost); },
         [](JsonWriter& j) { j.key("n").number(kMost); }},
        {"name", [](JsonWriter& j) { j.name("race_name", "Aurelan"); },
         [](JsonWriter& j) { j.key("race_name").name("Aurelan"); }},
        {"empty name", [](JsonWriter& j) { j.name("", ""); },
         [](JsonWriter& j) { j.key("").name(""); }},
        {"numbers",
         [](JsonWriter& j) {
             j.numbers("w", std::array<std::int32_t, 3>{-1, 0, 7});
         },
         [](JsonWriter& j) { j.key("w").beginArray().number(-1).number(0).number(7).endArray(); }},
        {"no numbers", [](JsonWriter& j) { j.numbers("w", std::array<std::int32_t, 0>{}); },
         [](JsonWriter& j) { j.key("w").beginArray().endArray(); }},
        {"byte pair",
         [](JsonWriter& j) {
             j.numbers("p", std::array<std::uint8_t, 2>{0, 255});
         },
         [](JsonWriter& j) { j.key("p").beginArray().number(0).number(255).endArray(); }},
    };
    for (const MemberCase& c : cases) {
        EXPECT_EQ(threeTimesInAnObject(c.inOneCall), threeTimesInAnObject(c.keyThenValue))
            << c.name;
    }
    EXPECT_EQ(threeTimesInAnObject(cases[0].inOneCall), R"({"n":0,"n":0,"list":[{"n":0}]})");
}

// A line break asked for goes before the next value or member, after its
// comma; one still due when an object or array closes is dropped.
struct LineBreakCase {
    const char* name;
    std::function<void(JsonWriter&)> write;
    const char* expected;
};

TEST(JsonWriter, BreaksTheLineBeforeTheNextValue) {
    const LineBreakCase cases[] = {
        {"between members",
         [](JsonWriter& j) {
             j.beginObject().number("a", 1);
             j.breakLine();
             j.number("b", 2).endObject();
         },
         "{\"a\":1,\n\"b\":2}"},
        {"before the first value",
         [](JsonWriter& j) {
             j.beginArray();
             j.breakLine();
             j.number(1).endArray();
         },
         "[\n1]"},
        {"dropped at a close",
         [](JsonWriter& j) {
             j.beginArray().beginArray();
             j.breakLine();
             j.endArray().number(1).endArray();
         },
         "[[],1]"},
    };
    for (const LineBreakCase& c : cases) {
        TextBuilder out;
        JsonWriter json(out);
        c.write(json);
        EXPECT_EQ(out.str(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace dbmaint
