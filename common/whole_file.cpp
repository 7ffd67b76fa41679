#include "whole_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "file_names.h"

namespace sds {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// Reads on to the end of a file that holds more than its size said (a pipe,
// or a file still growing), doubling the buffer as it fills.
bool readRest(std::FILE* file, ByteBuffer& buffer, std::size_t& size) {
    for (;;) {
        if (size == buffer.size()) {
            ByteBuffer bigger(buffer.size() + std::max(buffer.size(), kChunk));
            std::memcpy(bigger.data(), buffer.data(), size);
            buffer = std::move(bigger);
        }
        const std::size_t got = std::fread(buffer.data() + size, 1, buffer.size() - size, file);
        size += got;
        if (got == 0) return std::ferror(file) == 0;
    }
}

}  // namespace

std::optional<ByteBuffer> readWholeFile(const std::string& name, WholeFile what) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = platform::pathOf(name);
    const fs::file_status status = fs::status(path, error);
    const bool regular = fs::is_regular_file(status);
    if (fs::is_directory(status) || (what == WholeFile::RegularAsMeasured && !regular)) {
        return std::nullopt;
    }
    const platform::ReadingFile open{platform::openFile(name, "rb")};
    if (!open) return std::nullopt;
    std::size_t measured = 0;
    if (regular) {
        measured = static_cast<std::size_t>(fs::file_size(path, error));
        if (error) return std::nullopt;
    }
    try {
        // One byte more than the measured size, so that reaching the end
        // needs no second read of a file that did not change.
        const bool toItsEnd = what == WholeFile::ToItsEnd;
        ByteBuffer buffer(measured + (toItsEnd ? 1 : 0));
        std::size_t size = std::fread(buffer.data(), 1, buffer.size(), open.get());
        if (std::ferror(open.get()) != 0) return std::nullopt;
        if (!toItsEnd && size != measured) return std::nullopt;
        if (toItsEnd && size == buffer.size() && !readRest(open.get(), buffer, size)) {
            return std::nullopt;
        }
        buffer.shorten(size);
        return buffer;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // a file larger than the memory available cannot be read
    }
}

}  // namespace sds
