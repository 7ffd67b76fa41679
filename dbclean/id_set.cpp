#include "id_set.h"

#include <algorithm>

namespace dbclean {
namespace {

// A bitmap is used when it takes no more memory than the sorted members would, with room for
// a range of 2^20 values however few the members are.
constexpr std::uint64_t kMinimumBitmapRange = std::uint64_t{1} << 20;
constexpr std::uint64_t kBitsPerMember = 32;

}  // namespace

IdSet::IdSet(LargeVector<std::int32_t> ids) {
    if (ids.empty()) return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    lowest_ = *low;
    highest_ = *high;
    const auto range = static_cast<std::uint64_t>(highest_ - lowest_) + 1;
    if (range <= std::max<std::uint64_t>(kMinimumBitmapRange, kBitsPerMember * ids.size())) {
        bits_.assign(static_cast<std::size_t>((range + 63) / 64), 0);
        for (const std::int32_t id : ids) {
            const auto bit = static_cast<std::uint64_t>(id - lowest_);
            bits_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
        }
        return;
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    sorted_ = std::move(ids);
}

bool IdSet::contains(std::int32_t id) const {
    if (id < lowest_ || id > highest_) return false;
    if (!bits_.empty()) {
        const auto bit = static_cast<std::uint64_t>(id - lowest_);
        return (bits_[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1;
    }
    return std::binary_search(sorted_.begin(), sorted_.end(), id);
}

}  // namespace dbclean
