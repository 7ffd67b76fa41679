#include "input_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "file_names.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace dbmaint {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// Closes the file however reading ends.
struct OpenFile {
    std::FILE* file;
    ~OpenFile() {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

void InputFile::Release::operator()(std::uint8_t* data) const noexcept {
    std::free(data);
}

#ifdef __linux__

// From this size on the buffer is taken in huge pages: on virtual machines the
// first touch of each small page costs more than reading the bytes into it.
InputFile::Buffer InputFile::allocate(std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (size < kHugePage)
        return Buffer(static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1))));
    if (size > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, rounded);
    if (data != nullptr) (void)madvise(data, rounded, MADV_HUGEPAGE);  // only a hint
    return Buffer(static_cast<std::uint8_t*>(data));
}

#else

InputFile::Buffer InputFile::allocate(std::size_t size) {
    return Buffer(static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1))));
}

#endif

std::optional<InputFile> InputFile::read(const std::string& name) {
    std::error_code error;
    const std::filesystem::path path = sds::platform::pathOf(name);
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return std::nullopt;
    const OpenFile open{sds::platform::openFile(name, "rb")};
    if (open.file == nullptr) return std::nullopt;

    InputFile input;
    std::size_t expected = 0;
    if (std::filesystem::is_regular_file(status)) {
        expected = static_cast<std::size_t>(std::filesystem::file_size(path, error));
        if (error) expected = 0;
    }
    // One byte more than the known size, so that reaching the end needs no
    // second read of a file that did not change.
    input.capacity_ = expected + 1;
    input.data_ = allocate(input.capacity_);
    if (input.data_ == nullptr) return std::nullopt;
    input.size_ = std::fread(input.data_.get(), 1, input.capacity_, open.file);
    if (input.size_ == input.capacity_ && !input.readRest(open.file)) return std::nullopt;
    if (std::ferror(open.file) != 0) return std::nullopt;
    return input;
}

// Reads on to the end of a file that holds more than its size said (a pipe,
// or a file still growing), doubling the buffer as it fills.
bool InputFile::readRest(std::FILE* file) {
    for (;;) {
        if (size_ == capacity_) {
            const std::size_t grown = capacity_ + std::max(capacity_, kChunk);
            Buffer bigger = allocate(grown);
            if (bigger == nullptr) return false;
            std::memcpy(bigger.get(), data_.get(), size_);
            data_ = std::move(bigger);
            capacity_ = grown;
        }
        const std::size_t got = std::fread(data_.get() + size_, 1, capacity_ - size_, file);
        size_ += got;
        if (got == 0) return std::ferror(file) == 0;
    }
}

}  // namespace dbmaint
