#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "large_allocator.h"
#include "object_slot.h"

namespace dbmaint {

// An object's id with its place in the object array. Eight bytes an object
// keep a check of a large database small.
struct IdPlace {
    std::int32_t id;
    std::uint32_t index;
    bool operator<(const IdPlace& other) const {
        return id != other.id ? id < other.id : index < other.index;
    }
};

// Every object's id with its place, in id order (places in order within an
// id): for lookups that must not depend on the array standing in id order, as
// the binary search does.
sds::LargeVector<IdPlace> idPlacesOf(std::span<const ObjectSlot> objects);

// The first of `places` (sorted) that holds `id` or a larger one, as
// std::lower_bound finds it: places.size() when there is none.
std::size_t firstPlaceFrom(std::span<const IdPlace> places, std::int32_t id);

}  // namespace dbmaint
