#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace dbmaint {

// The input database, held once in memory. A regular file is read with one
// read of its known size into memory whose contents start out undefined
// (clearing it first would only cost time); anything else that can be read
// (a pipe, a device) is read to its end in chunks.
class InputFile {
  public:
    // Nothing when the file cannot be opened or read, or is a folder.
    static std::optional<InputFile> read(const std::string& name);

    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

  private:
    struct Release {
        void operator()(std::uint8_t* data) const noexcept;
    };
    using Buffer = std::unique_ptr<std::uint8_t[], Release>;

    static Buffer allocate(std::size_t size);
    bool readRest(std::FILE* file);

    Buffer data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace dbmaint
