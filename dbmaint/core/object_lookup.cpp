/*
 * Finds an object by id in an array sorted by ascending id, testing both ends and the middle of
 * the range in each round and then narrowing past them.
 */
#include "object_lookup.h"

namespace dbmaint {

const ObjectSlot* findObject(const ObjectArray& objects, std::int64_t lo, std::int64_t hi,
                             std::int32_t id) {
    const auto last = static_cast<std::int64_t>(objects.size()) - 1;
    // A range reaching outside the array is refused, not clamped; for an empty array 0..-1 passes
    // and the loop is skipped.
    if (lo < 0 || hi > last) return nullptr;
    while (lo <= hi) {
        const auto idAt = [&](std::int64_t k) {
            return objectId(objects[static_cast<std::size_t>(k)]);
        };
        const std::int64_t mid = (lo + hi) / 2;
        if (id < idAt(lo) || id > idAt(hi)) return nullptr;
        if (id == idAt(lo)) return &objects[static_cast<std::size_t>(lo)];
        if (id == idAt(hi)) return &objects[static_cast<std::size_t>(hi)];
        if (id == idAt(mid)) return &objects[static_cast<std::size_t>(mid)];
        if (id < idAt(mid)) {
            ++lo;
            hi = mid - 1;
        } else {
            lo = mid + 1;
            --hi;
        }
    }
    return nullptr;
}

ObjectSlot* findObject(ObjectArray& objects, std::int64_t lo, std::int64_t hi, std::int32_t id) {
    // Selects the const overload; passing the array itself would recurse.
    const auto& constObjects = objects;
    return const_cast<ObjectSlot*>(findObject(constObjects, lo, hi, id));
}

}  // namespace dbmaint
