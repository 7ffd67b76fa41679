#include "record_bytes.h"

#include <algorithm>
#include <utility>

namespace dbmaint {

void RecordBytes::take(std::span<const std::uint8_t> file, ReadNotes& notes) {
    file_ = file;
    fixedOffsets_ = std::move(notes.fixedRecordOffsets);
    objectOffsets_ = std::move(notes.objectOffsets);
    fixedEnd_ = notes.fixedRecordsEnd;
    objectsEnd_ = notes.objectsEnd;
}

std::span<const std::uint8_t> RecordBytes::between(std::size_t begin, std::size_t end) const {
    if (begin > end || end > file_.size()) return {};
    return file_.subspan(begin, end - begin);
}

std::span<const std::uint8_t> RecordBytes::fixed(std::size_t index) const {
    if (index >= fixedOffsets_.size()) return {};
    const std::size_t next = index + 1;
    return between(fixedOffsets_[index],
                   next < fixedOffsets_.size() ? fixedOffsets_[next] : fixedEnd_);
}

std::span<const std::uint8_t> RecordBytes::political() const {
    if (fixedOffsets_.empty()) return {};
    return fixed(fixedOffsets_.size() - 1);
}

std::span<const std::uint8_t> RecordBytes::object(std::size_t index) const {
    if (index >= objectOffsets_.size()) return {};
    const std::size_t next = index + 1;
    return between(objectOffsets_[index],
                   next < objectOffsets_.size() ? objectOffsets_[next] : objectsEnd_);
}

bool AsRead::same() const {
    return std::equal(before.begin(), before.end(), after.begin(), after.end());
}

}  // namespace dbmaint
