// Runs whole cleaner runs on arbitrary bytes, with the files in memory. Besides the
// sanitizers' checks: the run ends with one of its statuses, and a complete run's output is
// never longer than its input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <sstream>

#include "cleaner.h"

namespace {

class MemoryFiles : public dbclean::FileStore {
  public:
    std::map<std::string, dbclean::Bytes> files;

    std::optional<dbclean::ByteBuffer> readWhole(const std::string& name) override {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return dbclean::ByteBuffer::copyOf(it->second);
    }
    bool readExactly(const std::string& name, std::size_t count,
                     const ChunkConsumer& consume) override {
        const auto it = files.find(name);
        if (it == files.end() || it->second.size() < count) return false;
        const dbclean::ByteSpan bytes(it->second.data(), count);
        for (std::size_t pos = 0; pos < count; pos += 7)
            consume(bytes.subspan(pos, std::min<std::size_t>(7, count - pos)));
        return true;
    }
    bool writeWhole(const std::string& name, dbclean::ByteSpan bytes) override {
        files[name].assign(bytes.begin(), bytes.end());
        return true;
    }
    bool overwriteAt(const std::string& name, std::size_t offset,
                     dbclean::ByteSpan bytes) override {
        auto& file = files.at(name);
        if (offset + bytes.size() > file.size()) return false;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFiles files;
    files.files[dbclean::kInputName] = dbclean::Bytes(data, data + size);
    std::ostringstream console;
    dbclean::CleanerIo io{console, files, [] {}};
    const int status = dbclean::runCleaner(io);
    switch (status) {
        case dbclean::kStatusComplete:
            if (files.files.at(dbclean::kOutputName).size() > size) std::abort();
            break;
        case dbclean::kStatusInputUnusable:
            // Memory that runs out after the first pass may leave its file behind.
            if (files.files.count(dbclean::kOutputName) != 0 &&
                console.str().find("not enough memory") == std::string::npos)
                std::abort();
            break;
        case dbclean::kStatusCountMismatch:
        case dbclean::kStatusUnaccountedObjects:
            if (files.files.count(dbclean::kOutputName) != 0) std::abort();
            break;
        default:
            std::abort();
    }
    return 0;
}
