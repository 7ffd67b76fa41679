#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_buffer.h"

namespace dbclean {

// A set of 32-bit object identifiers in one flat table (open addressing, linear probing): a
// few hundred thousand identifiers take a few megabytes and are found in constant time.
class IdSet {
  public:
    // Room for `expected` identifiers with the table at most two thirds full.
    explicit IdSet(std::size_t expected);

    void insert(std::int32_t id);
    bool contains(std::int32_t id) const;

  private:
    // Marks a free slot; the identifier with this value is kept aside in containsEmptyValue_.
    static constexpr std::int32_t kFree = INT32_MIN;

    std::size_t firstSlot(std::int32_t id) const;
    void place(std::int32_t id);
    void grow();

    LargeVector<std::int32_t> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    bool containsEmptyValue_ = false;
};

}  // namespace dbclean
