#include "dbclean_checks.h"

#include <sstream>

#include "cleaner.h"
#include "literal_cleaner.h"
#include "memory_files.h"

namespace fuzzing {

namespace {

struct CleanerRun {
    int status = 0;
    std::string transcript;
    std::optional<dbclean::Bytes> output;
};

CleanerRun runInMemory(std::span<const std::uint8_t> bytes) {
    dbclean::testing::MemoryFiles files;
    files.files[dbclean::kInputName] = dbclean::Bytes(bytes.begin(), bytes.end());
    std::ostringstream console;
    dbclean::CleanerIo io{console, files, [] {}};
    CleanerRun run;
    run.status = dbclean::runCleaner(io);
    run.transcript = console.str();
    const auto output = files.files.find(dbclean::kOutputName);
    if (output != files.files.end()) run.output = output->second;
    return run;
}

bool ranOutOfMemory(const CleanerRun& run) {
    return run.transcript.find("not enough memory") != std::string::npos;
}

// Whether the run ended as the cleaner's statuses say it may.
Problem checkEnding(const CleanerRun& run, std::size_t inputSize) {
    switch (run.status) {
        case dbclean::kStatusComplete:
            if (!run.output) return "a complete run wrote no output";
            if (run.output->size() > inputSize) return "the output is longer than the input";
            return std::nullopt;
        case dbclean::kStatusInputUnusable:
            // Memory that runs out after the first pass may leave its file behind.
            if (run.output && !ranOutOfMemory(run)) return "an unusable input left an output";
            return std::nullopt;
        case dbclean::kStatusCountMismatch:
        case dbclean::kStatusUnaccountedObjects:
            if (run.output) return "a failed run left an output";
            return std::nullopt;
        default:
            return "the run ended with status " + std::to_string(run.status);
    }
}

}  // namespace

Problem checkCleanerRun(std::span<const std::uint8_t> bytes) {
    const CleanerRun run = runInMemory(bytes);
    if (Problem p = checkEnding(run, bytes.size())) return p;
    // The output is a database again: cleaning it ends as documented too.
    if (run.status == dbclean::kStatusComplete) {
        if (Problem p = checkEnding(runInMemory(*run.output), run.output->size())) {
            return "cleaning the output: " + *p;
        }
    }
    // The plain cleaner is quadratic in the number of objects; small inputs only.
    if (bytes.size() <= 4096 && !ranOutOfMemory(run)) {
        const auto model =
            dbclean::testing::runLiteralCleaner(dbclean::Bytes(bytes.begin(), bytes.end()));
        if (model.status != run.status) return "the plain cleaner ends with another status";
        if (model.transcript != run.transcript)
            return "the plain cleaner prints another transcript";
        if (model.output != run.output) return "the plain cleaner leaves another output";
    }
    return std::nullopt;
}

}  // namespace fuzzing
