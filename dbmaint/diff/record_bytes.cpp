/*
 * Cuts the file into records using the offsets noted while reading. A record ends where the next
 * one begins, and the last ends at a separately noted end: offsets 10 and 50 with end 80 give
 * records of 40 and 30 bytes. An index without a noted offset gives an empty span.
 */
#include "record_bytes.h"

#include <algorithm>

namespace dbmaint {

// Both limits are checked first, since `end - begin` is unsigned and would wrap if begin were
// larger.
std::span<const std::uint8_t> RecordBytes::between(std::size_t begin, std::size_t end) const {
    if (begin > end || end > file_.size()) return {};
    return file_.subspan(begin, end - begin);
}

std::span<const std::uint8_t> RecordBytes::fixed(std::size_t index) const {
    const auto& offsets = notes_.fixedRecordOffsets;
    if (index >= offsets.size()) return {};
    const std::size_t next = index + 1;
    return between(offsets[index], next < offsets.size() ? offsets[next] : notes_.fixedRecordsEnd);
}

std::span<const std::uint8_t> RecordBytes::political() const {
    if (notes_.fixedRecordOffsets.empty()) return {};
    return fixed(notes_.fixedRecordOffsets.size() - 1);
}

std::span<const std::uint8_t> RecordBytes::object(std::size_t index) const {
    const auto& offsets = notes_.objectOffsets;
    if (index >= offsets.size()) return {};
    const std::size_t next = index + 1;
    return between(offsets[index], next < offsets.size() ? offsets[next] : notes_.objectsEnd);
}

// This form of std::equal also compares lengths, so a record that only grew differs, while two
// empty ones are the same.
bool AsRead::same() const {
    return std::equal(before.begin(), before.end(), after.begin(), after.end());
}

}  // namespace dbmaint
