#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <new>
#include <string>

#include "file_store.h"

namespace dbclean::testing {

// The cleaner's files held in memory, with disks that fail, lose or change bytes and memory
// that runs out on request.
class MemoryFiles : public FileStore {
  public:
    std::map<std::string, Bytes> files;
    int writes = 0;
    int overwrites = 0;
    int failWriteNumber = 0;  // 1: the first write fails, 2: the second
    bool truncateWrites = false;
    bool corruptFirstWrite = false;
    int outOfMemoryCall = 0;  // 1: the first call after the input is read throws, 2: the second
    int calls = 0;
    std::size_t readChunk = 5;  // the size of the chunks a read-back is handed on in

    // Memory running out inside a file operation after the input is read.
    void mayRunOutOfMemory() {
        if (++calls == outOfMemoryCall) throw std::bad_alloc();
    }

    std::string folder() const override { return "/memory"; }

    std::optional<ByteBuffer> readWhole(const std::string& name) override {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        ByteBuffer whole(it->second.size());
        std::copy(it->second.begin(), it->second.end(), whole.data());
        return whole;
    }
    // Hands the bytes on in small chunks, so that markers are split between chunks.
    bool readExactly(const std::string& name, std::size_t count,
                     const ChunkConsumer& consume) override {
        mayRunOutOfMemory();
        const auto it = files.find(name);
        if (it == files.end() || it->second.size() < count) return false;
        const ByteSpan bytes(it->second.data(), count);
        for (std::size_t pos = 0; pos < count; pos += readChunk)
            consume(bytes.subspan(pos, std::min(readChunk, count - pos)));
        return true;
    }
    bool overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) override {
        mayRunOutOfMemory();
        ++writes;
        ++overwrites;
        const auto it = files.find(name);
        if (writes == failWriteNumber || it == files.end() ||
            offset + bytes.size() > it->second.size())
            return false;
        std::copy(bytes.begin(), bytes.end(),
                  it->second.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }
    // Files in memory are written in place; committing can fail on request.
    bool failCommit = false;
    bool commit(const std::string& name) override { return !failCommit && files.count(name) != 0; }

    bool writeWhole(const std::string& name, ByteSpan bytes) override {
        mayRunOutOfMemory();
        ++writes;
        if (writes == failWriteNumber) return false;
        // A disk that silently loses the last byte; only the read-back notices.
        const std::size_t kept = truncateWrites && !bytes.empty() ? bytes.size() - 1 : bytes.size();
        files[name] = Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
        // A disk that silently changes a byte; the read-back sees what the disk holds.
        if (corruptFirstWrite && writes == 1 && !files[name].empty()) files[name].back() ^= 0xFF;
        return true;
    }
};

}  // namespace dbclean::testing
