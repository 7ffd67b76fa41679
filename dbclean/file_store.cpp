#include "file_store.h"

#include <fstream>
#include <limits>
#include <new>
#include <system_error>

namespace dbclean {
namespace {

// Length from the start to the end of the file; nothing when it cannot be opened or measured.
std::optional<std::size_t> measure(const std::filesystem::path& path) {
    // A directory opens on some systems but has no length to measure.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const auto begin = in.tellg();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (!in || begin < 0 || end < begin) return std::nullopt;
    return static_cast<std::size_t>(end - begin);
}

std::optional<Bytes> readPrefix(const std::filesystem::path& path, std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max()))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes;
    try {
        bytes.resize(count);
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // a file larger than the memory available cannot be read
    }
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in.gcount()) != count) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<Bytes> DirectoryFileStore::readWhole(const std::string& name) {
    const auto path = directory_ / name;
    const auto length = measure(path);
    if (!length) return std::nullopt;
    return readPrefix(path, *length);
}

std::optional<Bytes> DirectoryFileStore::readExactly(const std::string& name, std::size_t count) {
    return readPrefix(directory_ / name, count);
}

bool DirectoryFileStore::writeWhole(const std::string& name, ByteSpan bytes) {
    std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace dbclean
