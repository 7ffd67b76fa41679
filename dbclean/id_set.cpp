#include "id_set.h"

namespace dbclean {

IdSet::IdSet(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected + expected / 2) capacity *= 2;
    slots_.assign(capacity, kFree);
    mask_ = capacity - 1;
}

std::size_t IdSet::firstSlot(std::int32_t id) const {
    // Fibonacci hashing: object ids are often consecutive, the multiplication spreads them.
    const std::uint64_t hash = static_cast<std::uint32_t>(id) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> 32) & mask_;
}

void IdSet::insert(std::int32_t id) {
    if (id == kFree) {
        containsEmptyValue_ = true;
        return;
    }
    // More identifiers than announced: keep the table no more than three quarters full, so
    // that every probe ends at a free slot.
    if (4 * (used_ + 1) > 3 * slots_.size()) grow();
    place(id);
}

void IdSet::place(std::int32_t id) {
    for (std::size_t slot = firstSlot(id);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == id) return;
        if (slots_[slot] == kFree) {
            slots_[slot] = id;
            ++used_;
            return;
        }
    }
}

void IdSet::grow() {
    LargeVector<std::int32_t> old(2 * slots_.size(), kFree);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (std::int32_t id : old)
        if (id != kFree) place(id);
}

bool IdSet::contains(std::int32_t id) const {
    if (id == kFree) return containsEmptyValue_;
    for (std::size_t slot = firstSlot(id);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == id) return true;
        if (slots_[slot] == kFree) return false;
    }
}

}  // namespace dbclean
