// The console's readers: numbers, file names, lines and the end of input.
#include "core/console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dbmaint {
namespace {

// Feeds Console from string streams and checks both the value a reader returns and the characters
// it leaves for the next read. The number and name readers run through tables of cases, while the
// unsigned and line readers are called several times on one Console, so each call starts where the
// last one stopped. The closing test lets the input run out and expects InputEnded.
struct NumberCase {
    std::string name;
    std::string input;
    // Empty when the input must be refused. It is wider than the 32 bits of readNumber, so the
    // expected number is not narrowed before it is compared.
    std::optional<std::int64_t> value;
    std::string leftOver;  // what the next read sees
};

class NumberEntry : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntry, IsAcceptedOnlyWhenItIsAWhole32BitNumber) {
    const NumberCase& c = GetParam();
    std::istringstream in(c.input);
    std::ostringstream out;
    Console console(in, out);
    const std::optional<std::int32_t> value = console.readNumber();
    EXPECT_EQ(value.has_value(), c.value.has_value());
    if (value && c.value) {
        EXPECT_EQ(*value, *c.value);
    }
    // The extra parentheses keep this from being parsed as a function declaration. Buffer
    // iterators also deliver blanks and line ends, which >> would skip.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.leftOver);
}

// An accepted number leaves everything behind it, line end included. A refused one takes the rest
// of its line along: "150q\nQ\n" leaves "Q\n", and "- 5\n" leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberEntry,
    ::testing::Values(NumberCase{"plain", "  42\nQ\n", 42, "\nQ\n"},
                      NumberCase{"signs", "-17 +3\n", -17, " +3\n"},
                      NumberCase{"smallest", "-2147483648\n", -2147483648LL, "\n"},
                      NumberCase{"largest", "2147483647\n", 2147483647, "\n"},
                      NumberCase{"too_large", "2147483648\nQ\n", std::nullopt, "Q\n"},
                      NumberCase{"far_too_large", "99999999999999999999999\nQ\n", std::nullopt,
                                 "Q\n"},
                      NumberCase{"word", "abc def\nQ\n", std::nullopt, "Q\n"},
                      NumberCase{"digits_then_letters", "150q\nQ\n", std::nullopt, "Q\n"},
                      NumberCase{"lone_sign", "- 5\n", std::nullopt, ""},
                      NumberCase{"at_end_of_input", "7", 7, ""}),
    [](const auto& info) { return info.param.name; });

// A minus sign counts back from 2^32, so -1 gives 4294967295, while 4294967296 is one past the
// range and is refused.
TEST(UnsignedEntry, TakesThe32BitRangeAndWrapsAMinusSign) {
    std::istringstream in("4294967295 3000000000 -1 4294967296\n");
    std::ostringstream out;
    Console console(in, out);
    EXPECT_EQ(console.readUnsigned(), 4294967295u);
    EXPECT_EQ(console.readUnsigned(), 3000000000u);
    EXPECT_EQ(console.readUnsigned(), 4294967295u);
    EXPECT_EQ(console.readUnsigned(), std::nullopt);
}

TEST(AskNumber, SaysANumberIsExpectedOnALineOfItsOwnAndAsksAgain) {
    std::istringstream in("x\n12\n");
    std::ostringstream out;
    Console console(in, out);
    // A prompt that leaves the cursor on its line.
    EXPECT_EQ(console.askNumber([&] { console.out() << "Enter it (currently: 3)" << std::flush; }),
              12);
    // The prompt writes no line break, so the one ahead of the message has to come from askNumber.
    EXPECT_EQ(out.str(), "Enter it (currently: 3)\nPlease enter a number\nEnter it (currently: 3)");
}

TEST(TextAnswers, LineEndsAndLongLines) {
    // Of the 300 letters 254 are returned and the other 46 must be dropped, or the third read
    // would not see "next". A carriage return goes only when it stands before the line feed.
    std::istringstream in("Robert\r\n" + std::string(300, 'a') + "\nnext\nodd\rinside\n");
    std::ostringstream out;
    Console console(in, out);
    EXPECT_EQ(console.readLine(254), "Robert");
    EXPECT_EQ(console.readLine(254), std::string(254, 'a'));
    EXPECT_EQ(console.readLine(254), "next");
    EXPECT_EQ(console.readLine(254), "odd\rinside");
}

struct NameCase {
    std::string name;
    std::string input;
    std::string fileName;
    std::string leftOver;  // what the next read sees
};

class NameEntry : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEntry, TakesTheWholeLine) {
    const NameCase& c = GetParam();
    std::istringstream in(c.input);
    std::ostringstream out;
    Console console(in, out);
    EXPECT_EQ(console.readName(), c.fileName);
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.leftOver);
}

// Blanks are trimmed before the quotes come off, so blanks inside a quoted name survive; a quote
// without a partner stays. A lone carriage return ends a name too.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntry,
    ::testing::Values(
        NameCase{"one_word", "out.sds\nQ\n", "out.sds", "Q\n"},
        NameCase{"blanks_inside", "my clean.sds\n", "my clean.sds", ""},
        NameCase{"folder_with_a_blank", "Auto Save/Qrv7Spd.sds\n", "Auto Save/Qrv7Spd.sds", ""},
        NameCase{"surrounding_blanks_and_empty_lines", "\n  \t out.sds \t \r\nQ\n", "out.sds",
                 "Q\n"},
        NameCase{"quoted_as_copied_on_windows", "\"C:\\Saves\\Auto Save\\Qrv7Spd.sds\"\r\n",
                 "C:\\Saves\\Auto Save\\Qrv7Spd.sds", ""},
        NameCase{"quotes_keep_blanks_inside", " \" spaced \" \n", " spaced ", ""},
        NameCase{"one_quote_only", "\"half.sds\n", "\"half.sds", ""},
        NameCase{"carriage_return_line_ends", "in.sds\rE\rout.sds\r", "in.sds", "E\rout.sds\r"},
        NameCase{"at_end_of_input", "last.sds", "last.sds", ""}),
    [](const auto& info) { return info.param.name; });

TEST(EndOfInput, EndsEveryKindOfRead) {
    std::ostringstream out;
    // Each read gets a fresh stream of blanks and a line break, so nothing used up by one read
    // affects the next.
    const auto ended = [&](auto read) {
        std::istringstream in("   \n ");
        Console console(in, out);
        try {
            read(console);
        } catch (const InputEnded&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(ended([](Console& c) { c.readChar(); }));
    EXPECT_TRUE(ended([](Console& c) { c.readName(); }));
    EXPECT_TRUE(ended([](Console& c) { c.readNumber(); }));
    // A refused entry makes askNumber ask again; if the end of input counted as one, it would ask
    // forever.
    EXPECT_TRUE(ended([](Console& c) { c.askNumber([] {}); }));
    std::istringstream empty;
    Console console(empty, out);
    EXPECT_THROW(console.readLine(254), InputEnded);
}

}  // namespace
}  // namespace dbmaint
