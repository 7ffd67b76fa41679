#pragma once

#include <cstdint>
#include <vector>

#include "object_slot.h"

namespace dbmaint {

// Binary search by object id over slots lo..hi, which stand in ascending id
// order. An array out of order can make it miss an object, never return a
// wrong one. Returns nullptr when the id is not found.
const ObjectSlot* findObject(const std::vector<ObjectSlot>& objects, std::int64_t lo,
                             std::int64_t hi, std::int32_t id);
ObjectSlot* findObject(std::vector<ObjectSlot>& objects, std::int64_t lo, std::int64_t hi,
                       std::int32_t id);

}  // namespace dbmaint
