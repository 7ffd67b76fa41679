// The strict JSON reader of the fuzz checks, which every document the fuzzer
// writes must pass: it must take what RFC 8259 allows and refuse the rest.
#include "support/json_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds one named text per case to fuzzing::jsonProblem, which returns nothing for a document it
// takes and a problem for one it refuses. The two fixtures share this parameter type but stay
// separate, because each list of texts must run against the opposite expectation.
struct JsonText {
    const char* name;
    std::string text;
};

class StrictJson : public ::testing::TestWithParam<JsonText> {};
class NotJson : public ::testing::TestWithParam<JsonText> {};

TEST_P(StrictJson, IsTaken) {
    EXPECT_EQ(fuzzing::jsonProblem(GetParam().text), std::nullopt);
}

TEST_P(NotJson, IsRefused) {
    EXPECT_NE(fuzzing::jsonProblem(GetParam().text), std::nullopt);
}

// The test framework builds each test's name from this, so a case name must be unique within its
// list and hold only letters, digits and underscores.
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Texts, StrictJson,
    ::testing::Values(JsonText{"EmptyObject", "{}"}, JsonText{"ScalarDocument", " 12 "},
                      JsonText{"Nested", R"({"a":[1,-0,2.5e-3,true,false,null,{"b":"c"}],"d":{}})"},
                      JsonText{"BlanksBetweenTokens", "{\n\t\"a\" : [ 1 , 2 ]\r\n}"},
                      JsonText{"EveryEscape", R"("\" \\ \/ \b \f \n \r \t \u00e9 \uD83D")"},
                      JsonText{"Utf8OfEveryLength", "\"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
                      JsonText{"SameNameInTwoObjects", R"([{"a":1},{"a":2}])"}),
    kCaseName);

// The raw bytes ED A0 80 are refused here although an escaped surrogate is taken above: as UTF-8
// they are malformed. TooDeep is balanced, so only its 100 levels of nesting can make it fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotJson,
    ::testing::Values(
        JsonText{"Nothing", ""}, JsonText{"TrailingComma", "[1,2,]"},
        JsonText{"MissingComma", R"({"a":1 "b":2})"}, JsonText{"TextAfterTheDocument", "{} {}"},
        JsonText{"UnterminatedString", R"(["abc)"}, JsonText{"RawControlByte", "\"a\nb\""},
        JsonText{"UnknownEscape", R"("\x41")"}, JsonText{"ShortUnicodeEscape", R"("\u12")"},
        JsonText{"LeadingZero", "012"}, JsonText{"BarePoint", "1."}, JsonText{"PlusSign", "+1"},
        JsonText{"NotANumber", "NaN"}, JsonText{"SingleQuotes", "'a'"},
        JsonText{"UnquotedName", "{a:1}"}, JsonText{"DuplicateName", R"({"a":1,"a":2})"},
        JsonText{"Latin1Byte", "\"\xE9\""}, JsonText{"CutUtf8Sequence", "\"\xE2\x82\""},
        JsonText{"OverlongUtf8", "\"\xC0\xAF\""}, JsonText{"Utf8Surrogate", "\"\xED\xA0\x80\""},
        JsonText{"BeyondTheLastCharacter", "\"\xF4\x90\x80\x80\""},
        JsonText{"UnclosedArray", "[[1]"},
        JsonText{"TooDeep", std::string(100, '[') + std::string(100, ']')}),
    kCaseName);

}  // namespace
