#pragma once

#include <cstdint>

#include "../core/record_header.h"

namespace dbmaint {

// Adds a change of string lengths to a record's declared size and size copy.
// The size words are 32-bit values, so the sums wrap as 32-bit values.
inline std::int32_t addWrapped(std::int32_t value, std::int64_t delta) {
    const auto sum = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) + delta);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

inline void growRecordSize(RecordHeader& header, std::int64_t delta) {
    header.declaredSize = addWrapped(header.declaredSize, delta);
    header.sizeCopy = addWrapped(header.sizeCopy, delta);
}

inline std::int64_t lengthOf(const std::string& s) {
    return static_cast<std::int64_t>(s.size());
}

}  // namespace dbmaint
