#include "id_set.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <random>

namespace dbclean {
namespace {

// A bitmap is used when it takes no more memory than a hash table of the members would, with
// room for a range of 2^20 values however few the members are.
constexpr std::uint64_t kMinimumBitmapRange = std::uint64_t{1} << 20;
constexpr std::uint64_t kBitsPerMember = 32;

// An odd 64-bit multiplier from the system's random source. Multiplying by it and keeping the
// top bits spreads any fixed set of identifiers evenly over the slots, whatever they are.
std::uint64_t randomOddMultiplier() {
    std::uint64_t value = 0x9E3779B97F4A7C15ull;
    try {
        std::random_device source;
        value = (std::uint64_t{source()} << 32) ^ source();
    } catch (...) {
        // No random source: the fixed multiplier still spreads ordinary identifiers well.
    }
    return value | 1;
}

}  // namespace

IdSet::IdSet(const sds::LargeVector<std::int32_t>& ids) {
    if (ids.empty()) return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    lowest_ = *low;
    highest_ = *high;
    const auto range = static_cast<std::uint64_t>(highest_ - lowest_) + 1;
    if (range <= std::max<std::uint64_t>(kMinimumBitmapRange, kBitsPerMember * ids.size())) {
        fillBitmap(ids);
    } else {
        fillTable(ids);
    }
}

void IdSet::fillBitmap(const sds::LargeVector<std::int32_t>& ids) {
    const auto range = static_cast<std::uint64_t>(highest_ - lowest_) + 1;
    bits_.assign(static_cast<std::size_t>((range + 63) / 64), 0);
    for (const std::int32_t id : ids) {
        const auto bit = static_cast<std::uint64_t>(id - lowest_);
        bits_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
    }
}

void IdSet::fillTable(const sds::LargeVector<std::int32_t>& ids) {
    const std::size_t slots = std::bit_ceil(2 * ids.size());
    shift_ = static_cast<unsigned>(64 - std::countr_zero(slots));
    multiplier_ = randomOddMultiplier();
    slots_.assign(slots, kFreeSlot);
    for (const std::int32_t id : ids) {
        if (id == kFreeSlot) {
            holdsFreeSlotValue_ = true;
            continue;
        }
        std::size_t slot = firstSlot(id);
        while (slots_[slot] != kFreeSlot && slots_[slot] != id) slot = (slot + 1) & (slots - 1);
        slots_[slot] = id;
    }
}

std::size_t IdSet::firstSlot(std::int32_t id) const {
    return static_cast<std::size_t>((std::uint64_t{static_cast<std::uint32_t>(id)} * multiplier_) >>
                                    shift_);
}

bool IdSet::contains(std::int32_t id) const {
    if (id < lowest_ || id > highest_) return false;
    if (!bits_.empty()) {
        const auto bit = static_cast<std::uint64_t>(id - lowest_);
        return (bits_[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1;
    }
    if (id == kFreeSlot) return holdsFreeSlotValue_;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = firstSlot(id);; slot = (slot + 1) & mask) {
        if (slots_[slot] == id) return true;
        if (slots_[slot] == kFreeSlot) return false;
    }
}

}  // namespace dbclean
