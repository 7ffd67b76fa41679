// Runs whole cleaner runs on arbitrary bytes, with the files in memory. Besides the
// sanitizers' checks: the run ends with one of its statuses, a complete run's output is never
// longer than its input, and on inputs of up to 4 KiB the plain token-by-token cleaner of the
// tests prints the same transcript, ends with the same status and leaves the same output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>

#include "cleaner.h"
#include "literal_cleaner.h"
#include "memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dbclean::testing::MemoryFiles files;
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
        const bool wroteOutput = output != files.files.end();
        const bool sameOutput = model.output.has_value() == wroteOutput &&
                                (!wroteOutput || *model.output == output->second);
        if (model.status != status || model.transcript != console.str() || !sameOutput)
            std::abort();
    }
    return 0;
}
