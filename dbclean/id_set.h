#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_buffer.h"

namespace dbclean {

// A set of 32-bit object identifiers, built once from all its members and then only queried.
// Members that lie in a narrow range (object ids usually do) are kept as a bitmap with one bit
// per value in that range; otherwise they are kept sorted and found by binary search. Whatever
// the values, building takes at most n log n steps and a query log n.
class IdSet {
  public:
    explicit IdSet(LargeVector<std::int32_t> ids);

    bool contains(std::int32_t id) const;

  private:
    std::int64_t lowest_ = 0;
    std::int64_t highest_ = -1;         // an empty set has highest_ < lowest_
    LargeVector<std::uint64_t> bits_;   // bit (id - lowest_), when the range is narrow
    LargeVector<std::int32_t> sorted_;  // the members in increasing order, otherwise
};

}  // namespace dbclean
