#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "../core/object_slot.h"
#include "large_allocator.h"

namespace dbmaint {

// An object of the older array and the one of the newer that stands for it.
struct MatchedPair {
    std::size_t before = 0;  // index in the older array
    std::size_t after = 0;   // index in the newer array
};

// An id that more than one object holds in either array.
struct SharedId {
    std::int32_t id = 0;
    std::size_t holdersBefore = 0;
    std::size_t holdersAfter = 0;
};

// How the objects of two arrays correspond, by object id: the objects that
// hold an id in one array are paired in file order with those that hold it
// in the other; a pair of different kinds counts as one removed and one
// added. Every list is in ascending order of id, then file order.
struct ObjectMatch {
    sds::LargeVector<MatchedPair> pairs;
    sds::LargeVector<std::size_t> removed;  // indices in the older array
    sds::LargeVector<std::size_t> added;    // indices in the newer array
    std::vector<SharedId> sharedIds;
    // How many paired objects stand elsewhere relative to the others: the
    // fewest that would have to move to restore the older order.
    std::int64_t moved = 0;
};

ObjectMatch matchObjects(std::span<const ObjectSlot> before, std::span<const ObjectSlot> after);

}  // namespace dbmaint
