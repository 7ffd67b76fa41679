#include "file_store.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>

#include "file_names.h"
#include "file_platform.h"
#include "whole_file.h"

namespace dbclean {
namespace {

// Read-back chunks: large enough for few calls, small enough to stay out of the way.
constexpr std::size_t kChunkSize = std::size_t{2} << 20;

}  // namespace

std::string DirectoryFileStore::folder() const {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(directory_, error);
    if (error) full = directory_;
    full = full.lexically_normal();
    if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();  // "/dir/"
    return sds::platform::nameOf(full);
}

std::string DirectoryFileStore::pathOf(const std::string& name) const {
    return sds::platform::nameOf(directory_ / sds::platform::pathOf(name));
}

std::string DirectoryFileStore::current(const std::string& name) const {
    const auto it = outputs_.find(name);
    if (it != outputs_.end() && !it->second->stagedPath().empty()) return it->second->stagedPath();
    return pathOf(name);
}

std::optional<ByteBuffer> DirectoryFileStore::readWhole(const std::string& name) {
    return sds::readWholeFile(pathOf(name), sds::WholeFile::RegularAsMeasured, sds::kNoLimit).bytes;
}

bool DirectoryFileStore::readExactly(const std::string& name, std::size_t count,
                                     const ChunkConsumer& consume) {
    const sds::platform::ReadingFile open{sds::platform::openFile(current(name), "rb")};
    if (!open) return false;
    ByteBuffer chunk(std::min(count, kChunkSize));
    for (std::size_t left = count; left > 0;) {
        const std::size_t take = std::min(left, chunk.size());
        if (std::fread(chunk.data(), 1, take, open.get()) != take) return false;
        consume(ByteSpan(chunk.data(), take));
        left -= take;
    }
    return true;
}

// Only a regular file (or no file yet) is written: opening a named pipe would wait for a
// reader forever, and a device is no place for the database. A read-only file is kept as it
// is, as it would be if it were opened for writing.
bool DirectoryFileStore::writeWhole(const std::string& name, ByteSpan bytes) {
    std::unique_ptr<sds::ReplacementFile>& output = outputs_[name];
    if (!output) {
        output = std::make_unique<sds::ReplacementFile>(files_);
        if (!output->open(pathOf(name), sds::ReplacementFile::Mode::Binary,
                          sds::ReplacementFile::Devices::Refuse)) {
            outputs_.erase(name);
            return false;
        }
    }
    return output->stage(bytes).ok();
}

bool DirectoryFileStore::overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) {
    const std::string path = current(name);
    if (!sds::platform::isRegularFile(path) || sds::platform::isReadOnly(path) ||
        offset > static_cast<std::size_t>(std::numeric_limits<long>::max()))
        return false;
    std::FILE* file = nullptr;
    if (!files_.openForUpdate(path, file).ok()) return false;
    bool written = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                   files_.write(file, bytes).ok() && files_.flushToDisk(file).ok();
    written = files_.close(file).ok() && written;
    return written;
}

bool DirectoryFileStore::commit(const std::string& name) {
    const auto it = outputs_.find(name);
    if (it == outputs_.end()) return false;
    const bool moved = it->second->commit().ok();
    outputs_.erase(it);
    return moved;
}

}  // namespace dbclean
