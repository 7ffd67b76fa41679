/*
 * Searches bytes for patterns, with findFrom under every search. countOccurrences scans one whole
 * view, ChunkedCounter reaches the same total by carrying a short tail from one feed to the next,
 * and OccurrenceCursor answers repeated queries from a queue of offsets already found. Chunks must
 * be fed in the order of the bytes.
 */
#include "marker_search.h"

#include <algorithm>
#include <cstring>

namespace dbclean {

ByteSpan asBytes(std::string_view pattern) {
    return {reinterpret_cast<const std::uint8_t*>(pattern.data()), pattern.size()};
}

std::size_t countOccurrences(ByteView view, ByteSpan pattern) {
    std::size_t count = 0;
    // Moving on by one byte, not by the pattern's length, counts overlapping occurrences too:
    // three 0xFF bytes hold the pair FF FF twice.
    for (auto pos = findFrom(view, pattern, 0); pos; pos = findFrom(view, pattern, *pos + 1))
        ++count;
    return count;
}

void ChunkedCounter::feed(ByteSpan chunk) {
    if (pattern_.empty() || chunk.empty()) return;
    const std::size_t keep = pattern_.size() - 1;
    // An occurrence that begins in the carried bytes ends within the chunk's first `keep`
    // bytes; neither part alone is long enough to hold one.
    Bytes joint(carried_);
    joint.insert(joint.end(), chunk.begin(),
                 chunk.begin() + static_cast<std::ptrdiff_t>(std::min(keep, chunk.size())));
    count_ += countOccurrences(ByteView(joint), pattern_);
    count_ += countOccurrences(ByteView(chunk), pattern_);

    if (chunk.size() >= keep) {
        carried_.assign(chunk.end() - static_cast<std::ptrdiff_t>(keep), chunk.end());
    } else {
        // A chunk this short went into `joint` whole, so the new tail is cut from there: with a
        // pattern of 4 bytes, 3 carried and a chunk of 1, the oldest byte is dropped.
        carried_ = std::move(joint);
        if (carried_.size() > keep)
            carried_.erase(carried_.begin(), carried_.end() - static_cast<std::ptrdiff_t>(keep));
    }
}

void OccurrenceCursor::restartAt(std::size_t from) {
    found_.clear();
    lastFrom_ = from;
    searchedTo_ = from;
}

std::optional<std::size_t> OccurrenceCursor::nthFrom(std::size_t from, std::size_t index) {
    if (from < lastFrom_) restartAt(from);  // out of order: correct, only slower
    lastFrom_ = from;
    while (!found_.empty() && found_.front() < from) found_.pop_front();
    if (searchedTo_ < from) searchedTo_ = from;  // nothing was found in between
    while (found_.size() <= index && searchedTo_ < view_.size()) {
        const auto next = findFrom(view_, pattern_, searchedTo_);
        if (!next) {
            // Marks the rest as searched, so later queries do not scan it again unless the cursor
            // restarts.
            searchedTo_ = view_.size();
            break;
        }
        found_.push_back(*next);
        searchedTo_ = *next + 1;
    }
    if (index < found_.size()) return found_[index];
    return std::nullopt;
}

bool OccurrenceCursor::anyWithin(std::size_t from, std::size_t to) {
    if (from >= to) return false;
    const auto first = nthFrom(from, 0);
    return first && *first < to;
}

}  // namespace dbclean
