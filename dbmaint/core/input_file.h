#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "byte_buffer.h"

namespace dbmaint {

// The input database, held once in memory: a regular file, a pipe or a
// device, read to its end.
class InputFile {
  public:
    // Nothing when the file cannot be opened or read, or is a folder.
    static std::optional<InputFile> read(const std::string& name);

    std::span<const std::uint8_t> bytes() const { return buffer_.bytes(); }

  private:
    explicit InputFile(sds::ByteBuffer buffer) : buffer_(std::move(buffer)) {}

    sds::ByteBuffer buffer_;
};

}  // namespace dbmaint
