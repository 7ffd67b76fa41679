#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "large_allocator.h"

namespace dbclean {

// The rows of one kind of object, in file order. The rows are kept in blocks of a fixed
// number, so that a pass over the buffer can add them as it finds the objects, without knowing
// how many there will be and without ever moving a row. A table told how many rows it can hold
// at most takes smaller blocks when they suffice, so that a small database costs little.
template <typename Row>
class RowTable {
  public:
    // A block takes at least 2 MiB, so that it is given large pages where the system has them
    // (see allocateLargeBuffer); the number of rows is a power of two.
    static constexpr std::size_t kBlockRows = std::bit_ceil((std::size_t{2} << 20) / sizeof(Row));

    // An empty table for at most `mostRows` rows: its blocks take that many, rounded up to a
    // power of two (and no more than kBlockRows). More rows still fit, in further blocks.
    static RowTable forAtMost(std::size_t mostRows) {
        RowTable table;
        table.blockShift_ =
            std::countr_zero(std::bit_ceil(std::clamp<std::size_t>(mostRows, 1, kBlockRows)));
        return table;
    }

  private:
    static constexpr int kBlockShift = std::countr_zero(kBlockRows);

    template <typename Table, typename Value>
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Table* table, std::size_t index) : table_(table), index_(index) {}

        reference operator*() const { return (*table_)[index_]; }
        pointer operator->() const { return &(*table_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        Table* table_ = nullptr;
        std::size_t index_ = 0;
    };

  public:
    using iterator = Iterator<RowTable, Row>;
    using const_iterator = Iterator<const RowTable, const Row>;

    RowTable() = default;
    // `count` rows as default-constructed.
    explicit RowTable(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) emplace_back();
    }
    RowTable(std::initializer_list<Row> rows) {
        for (const Row& row : rows) push_back(row);
    }
    // A copy is laid out in full blocks of its own, so it too grows without moving a row.
    RowTable(const RowTable& other) : blockShift_(other.blockShift_) {
        for (const Row& row : other) push_back(row);
    }
    RowTable& operator=(const RowTable& other) {
        if (this != &other) *this = RowTable(other);
        return *this;
    }
    RowTable(RowTable&&) noexcept = default;
    RowTable& operator=(RowTable&&) noexcept = default;
    ~RowTable() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    Row& operator[](std::size_t index) {
        return blocks_[index >> blockShift_][index & (blockRows() - 1)];
    }
    const Row& operator[](std::size_t index) const {
        return blocks_[index >> blockShift_][index & (blockRows() - 1)];
    }
    const Row& at(std::size_t index) const {
        if (index >= size_) throw std::out_of_range("no such row");
        return (*this)[index];
    }

    Row& emplace_back() {
        if ((size_ & (blockRows() - 1)) == 0) blocks_.emplace_back().reserve(blockRows());
        ++size_;
        return blocks_.back().emplace_back();
    }
    void push_back(const Row& row) { emplace_back() = row; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

  private:
    std::size_t blockRows() const { return std::size_t{1} << blockShift_; }

    std::vector<sds::LargeVector<Row>> blocks_;
    std::size_t size_ = 0;
    int blockShift_ = kBlockShift;
};

}  // namespace dbclean
