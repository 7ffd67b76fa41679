#include "platform.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define DBMAINT_GETPID _getpid
#else
#include <unistd.h>
#define DBMAINT_GETPID getpid
#endif

namespace dbmaint::platform {

std::FILE* createUniqueFile(const std::string& stem, bool text, std::string& path) {
    // "x" makes the open fail when the name exists, so no file is ever
    // clobbered by a name that another process took first.
    const char* mode = text ? "wx" : "wbx";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            stem + ".tmp" + std::to_string(DBMAINT_GETPID()) + "-" + std::to_string(attempt);
        errno = 0;
        if (std::FILE* f = std::fopen(candidate.c_str(), mode)) {
            path = candidate;
            return f;
        }
        if (errno != EEXIST) break;
    }
    path.clear();
    return nullptr;
}

std::string replaceFile(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error ? error.message() : std::string();
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string lastErrorText() {
    return std::strerror(errno);
}

}  // namespace dbmaint::platform
