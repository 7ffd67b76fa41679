#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "byte_buffer.h"

namespace sds {

// What may be read whole.
enum class WholeFile {
    // A regular file, as long as it measures when it is opened: opening a
    // named pipe or a device could wait forever or never reach an end, and a
    // file that yields fewer bytes than it measured is not read.
    RegularAsMeasured,
    // Anything that can be read (a regular file, a pipe, a device), to its
    // end; a folder cannot.
    ToItsEnd,
};

inline constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// What reading a whole file gave.
struct WholeFileRead {
    std::optional<ByteBuffer> bytes;  // nothing when it could not be read
    // It holds more than the limit: a regular file was measured so and not
    // read, anything else was read up to the limit and let go.
    bool tooLarge = false;
};

// The whole file (name in UTF-8) held once in memory, never more than
// `limit` bytes of it. A regular file is read with one read of its known
// size; anything else in chunks, into memory that grows with what was read.
// No bytes when it cannot be opened or read, or the memory cannot be had.
WholeFileRead readWholeFile(const std::string& name, WholeFile what, std::uint64_t limit);

}  // namespace sds
