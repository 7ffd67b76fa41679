#pragma once

#include <functional>
#include <ostream>

#include "file_store.h"

namespace dbclean {

inline constexpr const char* kInputName = "Qrv7Spd.sds";
inline constexpr const char* kOutputName = "Qrv7Spd.out";

// Exit statuses of a run.
inline constexpr int kStatusComplete = 0;
inline constexpr int kStatusInputUnusable = -1;
inline constexpr int kStatusCountMismatch = -3;
inline constexpr int kStatusUnaccountedObjects = -4;
inline constexpr int kStatusOutputFailed = -6;

// What a run talks to: the console (every line is flushed as it is printed), the database
// files, and the final key press that every run waits for.
struct CleanerIo {
    std::ostream& console;
    FileStore& files;
    std::function<void()> waitForKey;
};

// One complete run of the cleaner: reads the input database, removes AI characters, ships
// that no remaining character owns and no auction offers, and auctions of missing ships,
// writes the output database with the corrected object count, and returns the exit status.
int runCleaner(CleanerIo& io);

}  // namespace dbclean
