#pragma once

#include <cstddef>
#include <cstdint>

#include "large_allocator.h"

namespace dbclean {

// A set of 32-bit object identifiers, built once from all its members and then only queried.
// Members that lie in a narrow range (object ids usually do) are kept as a bitmap with one bit
// per value in that range; otherwise they are kept in a hash table whose hash function is drawn
// at random for each set, so that no choice of identifiers in a database can make it slow.
class IdSet {
  public:
    explicit IdSet(const sds::LargeVector<std::int32_t>& ids);

    bool contains(std::int32_t id) const;

  private:
    void fillBitmap(const sds::LargeVector<std::int32_t>& ids);
    void fillTable(const sds::LargeVector<std::int32_t>& ids);
    std::size_t firstSlot(std::int32_t id) const;

    std::int64_t lowest_ = 0;
    std::int64_t highest_ = -1;             // an empty set has highest_ < lowest_
    sds::LargeVector<std::uint64_t> bits_;  // bit (id - lowest_), when the range is narrow

    // Open addressing with linear probing, at most half full, otherwise. A slot holding
    // kFreeSlot is free; that value itself, when a member, is recorded apart.
    static constexpr std::int32_t kFreeSlot = INT32_MIN;
    sds::LargeVector<std::int32_t> slots_;
    bool holdsFreeSlotValue_ = false;
    std::uint64_t multiplier_ = 1;  // odd, drawn at random
    unsigned shift_ = 63;           // keeps the top bits of the product: log2 of the slots
};

}  // namespace dbclean
