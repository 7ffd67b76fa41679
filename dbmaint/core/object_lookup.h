#pragma once

#include <cstdint>

#include "object_slot.h"

namespace dbmaint {

// Binary search by object id over slots lo..hi, which stand in ascending id
// order. An array out of order can make it miss an object, never return a
// wrong one. Returns nullptr when the id is not found.
const ObjectSlot* findObject(const ObjectArray& objects, std::int64_t lo, std::int64_t hi,
                             std::int32_t id);
ObjectSlot* findObject(ObjectArray& objects, std::int64_t lo, std::int64_t hi, std::int32_t id);

}  // namespace dbmaint
