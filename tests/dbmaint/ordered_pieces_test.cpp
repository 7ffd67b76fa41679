/*
 * Tests that pieces produced by several workers reach the writer in index order, and that an
 * exception from either side comes back to the caller. The expected text comes from running the
 * same producer in a plain loop.
 */
#include "export/ordered_pieces.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using dbmaint::TextBuilder;

// Pieces of very different lengths, so that the workers finish out of order.
void producePiece(std::size_t piece, TextBuilder& text) {
    // Lengths run from 1 (piece 0, 7, 14) to 30001 (piece 6, 13), so a short piece often follows a
    // long one.
    const std::size_t length = (piece % 7) * 5000 + 1;
    text << std::to_string(piece) << ':' << std::string(length, static_cast<char>('a' + piece % 26))
         << '\n';
}

std::string piecesOneAfterAnother(std::size_t count) {
    TextBuilder text;
    for (std::size_t piece = 0; piece < count; ++piece) producePiece(piece, text);
    return text.str();
}

TEST(OrderedPieces, AreWrittenInTheirOrder) {
    // Covers no pieces at all, a single one, and far more than can be in work at once.
    for (const std::size_t count : {0U, 1U, 2U, 7U, 500U}) {
        SCOPED_TRACE(count);
        std::string written;
        dbmaint::writePiecesInOrder(count, producePiece,
                                    [&](std::string_view piece) { written += piece; });
        EXPECT_EQ(written, piecesOneAfterAnother(count));
    }
}

TEST(OrderedPieces, AFailureEndsTheWorkAndIsThrownOn) {
    std::string written;
    const auto failingAt = [](std::size_t failing) {
        return [failing](std::size_t piece, TextBuilder& text) {
            if (piece == failing) throw std::runtime_error("piece " + std::to_string(piece));
            producePiece(piece, text);
        };
    };
    EXPECT_THROW(dbmaint::writePiecesInOrder(200, failingAt(50),
                                             [&](std::string_view piece) { written += piece; }),
                 std::runtime_error);
    // Nothing from the failed piece on is written, and what is, is in order.
    const std::string before = piecesOneAfterAnother(50);
    // How many of the 50 pieces before the failure get written is left open; they need only form a
    // prefix.
    ASSERT_LE(written.size(), before.size());
    EXPECT_EQ(before.substr(0, written.size()), written);

    std::size_t writes = 0;
    EXPECT_THROW(dbmaint::writePiecesInOrder(200, producePiece,
                                             [&](std::string_view /*piece*/) {
                                                 if (++writes == 3)
                                                     throw std::runtime_error("full");
                                             }),
                 std::runtime_error);
    // The writer threw on its third call and must not be called again.
    EXPECT_EQ(writes, 3U);
}

}  // namespace
