// The report is put together in memory: every piece must print exactly as the
// report stream would print it.
#include "text/text_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "report/report_format.h"

namespace dbmaint {
namespace {

// Folds the same pieces in the same order into a plain stream and into a TextBuilder, then
// compares the two texts. The builder's text is compared only after writeOut has passed it on.
template <typename... Pieces>
void expectPrintedAsByAStream(const Pieces&... pieces) {
    std::ostringstream stream;
    (stream << ... << pieces);
    std::ostringstream out;
    TextBuilder built(out);
    (built << ... << pieces);
    built.writeOut();
    EXPECT_EQ(out.str(), stream.str());
}

TEST(TextBuilder, PrintsEveryPieceAsAStreamDoes) {
    expectPrintedAsByAStream("Ship ", std::int32_t{-17}, ':', std::string("frigate"),
                             std::string_view(", bpv "), std::int32_t{0});
    // The smallest signed values have no positive counterpart in their own type, so a printer that
    // simply negates them would overflow.
    expectPrintedAsByAStream(std::numeric_limits<std::int32_t>::min(), ' ',
                             std::numeric_limits<std::uint32_t>::max(), ' ',
                             std::numeric_limits<std::int64_t>::min(), ' ',
                             std::numeric_limits<std::size_t>::max());
    expectPrintedAsByAStream(unsignedByte(255), '/', static_cast<int>(signedByte(0x80)), '\n');
    // The length 9 keeps the zero byte inside the string; without it the text would end at "with".
    expectPrintedAsByAStream(std::string("with\0zero", 9), '\0');
}

TEST(TextBuilder, StartsOverAfterWriting) {
    std::ostringstream out;
    TextBuilder built(out);
    built << "one ";
    built.writeOut();
    // Text kept from the first writeOut would make the result "one one two".
    built << "two";
    built.writeOut();
    EXPECT_EQ(out.str(), "one two");
}

}  // namespace
}  // namespace dbmaint
