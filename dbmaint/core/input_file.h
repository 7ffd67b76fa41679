#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "byte_buffer.h"

namespace dbmaint {

// Why an input database cannot be had.
enum class InputProblem {
    CannotOpen,  // no such file, a folder, no permission, a failed read
    TooLarge,    // more bytes than any save database holds
};

// The input database, held once in memory: a regular file, a pipe or a
// device, read to its end. Never more than the largest save database is read,
// so an endless input (a device, a pipe that never closes) ends too.
class InputFile {
  public:
    // Nothing, and the reason in `problem`, when the file cannot be had.
    static std::optional<InputFile> read(const std::string& name, InputProblem& problem);
    // Bytes already in memory.
    explicit InputFile(sds::ByteBuffer buffer) : buffer_(std::move(buffer)) {}

    std::span<const std::uint8_t> bytes() const { return buffer_.bytes(); }

  private:
    sds::ByteBuffer buffer_;
};

}  // namespace dbmaint
