#include "whole_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "file_names.h"
#include "file_platform.h"

namespace sds {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// Reads on to the end of a file that holds more than its size said (a pipe,
// or a file still growing), growing the buffer as it fills, to at most
// `room` bytes. False when reading fails.
bool readRest(std::FILE* file, ByteBuffer& buffer, std::size_t& size, std::size_t room) {
    while (size < room) {
        if (size == buffer.size()) {
            const std::size_t grown =
                std::min(room, buffer.size() + std::max(buffer.size(), kChunk));
            buffer.resize(grown);
        }
        const std::size_t got = std::fread(buffer.data() + size, 1, buffer.size() - size, file);
        size += got;
        if (got == 0) return std::ferror(file) == 0;
    }
    return true;
}

// What fits in memory of at most `limit` bytes, one more than the limit
// itself so that a file holding more shows it.
std::size_t roomFor(std::uint64_t limit) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::size_t>::max() - 1;
    return static_cast<std::size_t>(std::min(limit, kMost)) + 1;
}

}  // namespace

WholeFileRead readWholeFile(const std::string& name, WholeFile what, std::uint64_t limit) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = platform::pathOf(name);
    const fs::file_status status = fs::status(path, error);
    const bool regular = fs::is_regular_file(status);
    if (fs::is_directory(status) || (what == WholeFile::RegularAsMeasured && !regular)) {
        return {};
    }
    std::uint64_t measured = 0;
    if (regular) {
        measured = fs::file_size(path, error);
        if (error) return {};
        if (measured > limit) return {.bytes = std::nullopt, .tooLarge = true};
    }
    const platform::ReadingFile open{platform::openFile(name, "rb")};
    if (!open) return {};
    try {
        // One byte more than the measured size, so that reaching the end
        // needs no second read of a file that did not change.
        const bool toItsEnd = what == WholeFile::ToItsEnd;
        const auto expected = static_cast<std::size_t>(measured);
        ByteBuffer buffer(expected + (toItsEnd ? 1 : 0));
        const std::optional<std::size_t> read =
            platform::readFromStart(open.get(), {buffer.data(), buffer.size()});
        if (!read) return {};
        std::size_t size = *read;
        if (!toItsEnd && size != expected) return {};
        const std::size_t room = roomFor(limit);
        if (toItsEnd && size == buffer.size() && !readRest(open.get(), buffer, size, room)) {
            return {};
        }
        if (size > limit) return {.bytes = std::nullopt, .tooLarge = true};
        buffer.shorten(size);
        return {.bytes = std::move(buffer)};
    } catch (const std::bad_alloc&) {
        return {};  // a file larger than the memory available cannot be read
    }
}

}  // namespace sds
