#include "file_store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>

#include "file_names.h"
#include "file_platform.h"
#include "platform.h"

namespace dbclean {
namespace {

// Read-back chunks: large enough for few calls, small enough to stay out of the way.
constexpr std::size_t kChunkSize = std::size_t{2} << 20;

// Length from the start to the end of the file; nothing when it cannot be opened or measured.
std::optional<std::size_t> measure(const std::filesystem::path& path) {
    // Only a regular file has a length: a directory opens on some systems, and opening a
    // named pipe or a device can wait forever or never reach an end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const auto begin = in.tellg();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (!in || begin < 0 || end < begin) return std::nullopt;
    return static_cast<std::size_t>(end - begin);
}

bool readInto(std::ifstream& in, std::uint8_t* data, std::size_t count) {
    in.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

}  // namespace

std::string DirectoryFileStore::folder() const {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(directory_, error);
    if (error) full = directory_;
    full = full.lexically_normal();
    if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();  // "/dir/"
    return sds::platform::nameOf(full);
}

std::optional<ByteBuffer> DirectoryFileStore::readWhole(const std::string& name) {
    const auto path = directory_ / name;
    const auto length = measure(path);
    if (!length || *length > static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max()))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        ByteBuffer bytes(*length);
        if (!readInto(in, bytes.data(), bytes.size())) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // a file larger than the memory available cannot be read
    }
}

bool DirectoryFileStore::readExactly(const std::string& name, std::size_t count,
                                     const ChunkConsumer& consume) {
    std::ifstream in(current(name), std::ios::binary);
    if (!in) return false;
    ByteBuffer chunk(std::min(count, kChunkSize));
    for (std::size_t left = count; left > 0;) {
        const std::size_t take = std::min(left, chunk.size());
        if (!readInto(in, chunk.data(), take)) return false;
        consume(ByteSpan(chunk.data(), take));
        left -= take;
    }
    return true;
}

namespace {

// Only a regular file (or no file yet) is written: opening a named pipe would
// wait for a reader forever, and a device is no place for the database. A
// read-only file is kept as it is, as it would be if it were opened for writing.
bool writable(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return true;
    return std::filesystem::is_regular_file(status) &&
           !sds::platform::isReadOnly(sds::platform::nameOf(path));
}
}  // namespace

DirectoryFileStore::~DirectoryFileStore() {
    for (const auto& entry : staged_) files_.remove(entry.second);
}

std::filesystem::path DirectoryFileStore::current(const std::string& name) const {
    const auto it = staged_.find(name);
    return it != staged_.end() ? sds::platform::pathOf(it->second) : directory_ / name;
}

void DirectoryFileStore::discardStaged(const std::string& name) {
    const auto it = staged_.find(name);
    if (it == staged_.end()) return;
    files_.remove(it->second);
    staged_.erase(it);
}

bool DirectoryFileStore::writeWhole(const std::string& name, ByteSpan bytes) {
    const std::filesystem::path target = directory_ / name;
    if (!writable(target)) return false;
    discardStaged(name);
    std::FILE* file = nullptr;
    std::string path;
    if (!files_.createBeside(sds::platform::nameOf(target), false, file, path).ok()) return false;
    staged_[name] = path;
    bool written = files_.write(file, bytes).ok() && files_.flushToDisk(file).ok();
    written = files_.close(file).ok() && written;
    if (!written) discardStaged(name);
    return written;
}

bool DirectoryFileStore::overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) {
    const std::filesystem::path path = current(name);
    if (!writable(path) || offset > static_cast<std::size_t>(std::numeric_limits<long>::max()))
        return false;
    std::FILE* file = nullptr;
    if (!files_.openForUpdate(sds::platform::nameOf(path), file).ok()) return false;
    bool written = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                   files_.write(file, bytes).ok() && files_.flushToDisk(file).ok();
    written = files_.close(file).ok() && written;
    return written;
}

bool DirectoryFileStore::commit(const std::string& name) {
    const auto it = staged_.find(name);
    if (it == staged_.end()) return false;
    const std::string target = sds::platform::nameOf(directory_ / name);
    const bool moved = sds::moveIntoPlace(files_, it->second, target).ok();
    staged_.erase(it);
    return moved;
}

}  // namespace dbclean
