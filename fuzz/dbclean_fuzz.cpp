// Runs whole cleaner runs on arbitrary bytes, with the files in memory. Besides the
// sanitizers' checks: the run ends with one of its statuses, a complete run's output is never
// longer than its input, and on inputs of up to 4 KiB the plain token-by-token cleaner of the
// tests prints the same transcript, ends with the same status and leaves the same output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <sstream>

#include "cleaner.h"
#include "literal_cleaner.h"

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
    // The plain cleaner is quadratic in the number of objects; small inputs only.
    if (size <= 4096 && console.str().find("not enough memory") == std::string::npos) {
        const auto model = dbclean::testing::runLiteralCleaner(dbclean::Bytes(data, data + size));
        const auto output = files.files.find(dbclean::kOutputName);
        const std::optional<dbclean::Bytes> realOutput =
            output == files.files.end() ? std::nullopt : std::optional(output->second);
        if (model.status != status || model.transcript != console.str() ||
            model.output != realOutput)
            std::abort();
    }
    return 0;
}
