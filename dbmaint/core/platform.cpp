/*
 * Supplies the steps for replacing a file as a whole: create a temporary beside the target, flush
 * it to the disk, copy the permissions and rename it into place. The caller keeps that order. The
 * file system queries take an error_code, so their failures come back as results.
 */
#include "platform.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace dbmaint::platform {

namespace fs = std::filesystem;

namespace {

int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

}  // namespace

std::FILE* createTemporaryBeside(const std::string& target, bool text, std::string& path) {
    // The same folder means the same file system, which a rename needs. A bare name has an empty
    // parent, which puts the temporary in the current folder.
    const fs::path folder = fs::path(target).parent_path();
    // "x" makes the open fail when the name exists, so no file is ever
    // clobbered by a name that another process took first.
    const char* mode = text ? "wx" : "wbx";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process 4321 tries .dbmaint-4321-0.tmp, then .dbmaint-4321-1.tmp, up to number 99.
        const std::string name =
            ".dbmaint-" + std::to_string(processId()) + "-" + std::to_string(attempt) + ".tmp";
        const std::string candidate = (folder / name).string();
        // Cleared so that an EEXIST left by an earlier call cannot pass for this one's reason.
        errno = 0;
        if (std::FILE* f = std::fopen(candidate.c_str(), mode)) {
            path = candidate;
            return f;
        }
        // Only a taken name is worth another number; a missing folder would fail every time.
        if (errno != EEXIST) break;
    }
    path.clear();
    return nullptr;
}

std::string flushToDisk(std::FILE* file) {
    // The C library's buffer must reach the system first, since the sync below covers only what
    // has arrived there.
    if (std::fflush(file) != 0) return lastErrorText();
#ifdef _WIN32
    if (_commit(_fileno(file)) != 0) return lastErrorText();
#else
    if (fsync(fileno(file)) != 0) return lastErrorText();
#endif
    return {};
}

void copyPermissions(const std::string& from, const std::string& to) {
    std::error_code error;
    const fs::file_status status = fs::status(from, error);
    if (error || !fs::exists(status)) return;
    // A failure here is not reported; the file then keeps the permissions it had.
    fs::permissions(to, status.permissions(), fs::perm_options::replace, error);
}

std::string replaceFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error ? error.message() : std::string();
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isSpecialFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status) &&
           !fs::is_directory(status);
}

std::string followLinks(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

std::string lastErrorText() {
    return std::strerror(errno);
}

}  // namespace dbmaint::platform
