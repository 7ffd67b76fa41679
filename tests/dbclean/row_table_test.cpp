#include "row_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace dbclean {
namespace {

struct NumberedRow {
    std::size_t number = 0;
    bool flag = false;
};

// Rows added one by one keep their order and their values across block boundaries, whether
// they are reached by index or by iterating.
TEST(RowTable, RowsAcrossSeveralBlocksKeepTheirOrder) {
    constexpr std::size_t kBlock = RowTable<NumberedRow>::kBlockRows;
    constexpr std::size_t kRows = 3 * kBlock + 5;
    RowTable<NumberedRow> table;
    for (std::size_t i = 0; i < kRows; ++i) table.push_back({i, i % 7 == 0});
    ASSERT_EQ(table.size(), kRows);
    for (const std::size_t i : {std::size_t{0}, kBlock - 1, kBlock, 2 * kBlock, kRows - 1})
        EXPECT_EQ(table[i].number, i);

    std::size_t expected = 0;
    for (const NumberedRow& row : table) EXPECT_EQ(row.number, expected++);
    EXPECT_EQ(expected, kRows);
    EXPECT_EQ(
        std::count_if(table.begin(), table.end(), [](const NumberedRow& r) { return r.flag; }),
        static_cast<std::ptrdiff_t>((kRows + 6) / 7));
}

TEST(RowTable, RowsStayWhereTheyAreAsTheTableGrows) {
    RowTable<NumberedRow> table;
    NumberedRow& first = table.emplace_back();
    first.number = 42;
    const std::size_t rows = RowTable<NumberedRow>::kBlockRows + 10;
    while (table.size() < rows) table.emplace_back();
    EXPECT_EQ(&table[0], &first);
    EXPECT_EQ(table.at(0).number, 42u);
    EXPECT_THROW(table.at(rows), std::out_of_range);
}

// A table sized for a few rows takes small blocks, yet holds more rows than it was told of,
// in order and without moving them; so does its copy.
TEST(RowTable, ATableForFewRowsStillHoldsMore) {
    RowTable<NumberedRow> table = RowTable<NumberedRow>::forAtMost(3);
    NumberedRow& first = table.emplace_back();
    first.number = 0;
    for (std::size_t i = 1; i < 1000; ++i) table.push_back({i, false});
    EXPECT_EQ(&table[0], &first);
    const RowTable<NumberedRow> copy = table;
    for (const RowTable<NumberedRow>* t : {&std::as_const(table), &copy}) {
        ASSERT_EQ(t->size(), 1000u);
        std::size_t expected = 0;
        for (const NumberedRow& row : *t) EXPECT_EQ(row.number, expected++);
        EXPECT_EQ((*t)[999].number, 999u);
    }
}

TEST(RowTable, ACopyGrowsWithoutMovingItsRows) {
    RowTable<NumberedRow> original{{1, false}, {2, true}};
    RowTable<NumberedRow> copy = original;
    const NumberedRow* first = &copy[0];
    while (copy.size() < RowTable<NumberedRow>::kBlockRows + 1) copy.emplace_back();
    EXPECT_EQ(&copy[0], first);
    EXPECT_EQ(copy[1].number, 2u);
    EXPECT_EQ(original.size(), 2u);
}

TEST(RowTable, EmptyAndSizedTables) {
    const RowTable<NumberedRow> empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(empty.begin() == empty.end());
    const RowTable<NumberedRow> sized(3);
    EXPECT_EQ(sized.size(), 3u);
    const RowTable<NumberedRow> listed{{7, true}, {8, false}};
    EXPECT_EQ(listed[1].number, 8u);
}

}  // namespace
}  // namespace dbclean
