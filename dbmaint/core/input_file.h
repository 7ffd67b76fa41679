#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace dbmaint {

// The input database, held once in memory. On Linux a regular file is
// mapped: its bytes stay in the system's file cache and are neither copied
// nor cleared first (should another program cut the file short while it is
// mapped, the run stops with a message and status 3, and nothing is
// written). Otherwise a regular file is read with one read of its known size
// into memory whose contents start out undefined, and anything else that can
// be read (a pipe, a device) is read to its end in chunks. Windows reads
// rather than maps, so that the output can replace the input.
class InputFile {
  public:
    // Nothing when the file cannot be opened or read, or is a folder.
    static std::optional<InputFile> read(const std::string& name);

    InputFile() = default;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    std::span<const std::uint8_t> bytes() const {
        return mapped_.data() != nullptr ? mapped_
                                         : std::span<const std::uint8_t>(data_.get(), size_);
    }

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
    std::span<const std::uint8_t> mapped_;
};

}  // namespace dbmaint
