#pragma once

#include <cstdint>

#include "../core/byte_cursor.h"  // signedByte: a byte shown as -128 to 127

// Small helpers for the numbers of the report.
namespace dbmaint {

// 32-bit signed arithmetic that wraps instead of overflowing, as the report's
// sums and differences of stored values do.
inline std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return wrap32(std::int64_t{a} + b);
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return wrap32(std::int64_t{a} - b);
}

// A byte shown as an unsigned number (0 to 255).
inline unsigned unsignedByte(std::uint8_t byte) {
    return byte;
}

}  // namespace dbmaint
