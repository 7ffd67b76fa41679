#pragma once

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

// The whole file (name in UTF-8) held once in memory. A regular file is read
// with one read of its known size; anything else in chunks. Nothing when it
// cannot be opened or read, or the memory cannot be had.
std::optional<ByteBuffer> readWholeFile(const std::string& name, WholeFile what);

}  // namespace sds
