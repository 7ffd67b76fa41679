#include "file_platform.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sds::platform {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

int processId() {
    return _getpid();
}

// The C runtime's fopen ignores the "x" flag here, so the exclusive create
// is asked of the system directly.
int createExclusive(const std::string& path, bool text) {
    return _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | (text ? _O_TEXT : _O_BINARY),
                 _S_IREAD | _S_IWRITE);
}

void closeDescriptor(int fd) {
    _close(fd);
}

// A file that was just removed can linger until every program that looked at
// it (a virus scanner, an indexer) lets go; creating that name again is then
// denied, so the next name is tried as for one that exists.
bool nameTaken(int error) {
    return error == EEXIST || error == EACCES;
}

std::FILE* streamOver(int fd, bool text) {
    return _fdopen(fd, text ? "w" : "wb");
}

bool isReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string systemErrorText(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

#else

int processId() {
    return static_cast<int>(getpid());
}

int createExclusive(const std::string& path, bool /*text*/) {
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}

void closeDescriptor(int fd) {
    ::close(fd);
}

bool nameTaken(int error) {
    return error == EEXIST;
}

std::FILE* streamOver(int fd, bool /*text*/) {
    return fdopen(fd, "w");
}

#endif

constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

}  // namespace

std::FILE* createTemporaryBeside(const std::string& target, bool text, std::string& path) {
    const fs::path folder = fs::path(target).parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            ".sds-" + std::to_string(processId()) + "-" + std::to_string(attempt) + ".tmp";
        const std::string candidate = (folder / name).string();
        // An exclusive create fails when the name exists, so a file that
        // another process (or an earlier file of this run) took is never
        // clobbered.
        errno = 0;
        const int fd = createExclusive(candidate, text);
        if (fd < 0) {
            if (nameTaken(errno)) continue;
            break;
        }
        if (std::FILE* file = streamOver(fd, text)) {
            // Databases run to hundreds of megabytes: a large buffer keeps
            // the number of write calls small.
            (void)std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer);
            path = candidate;
            return file;
        }
        closeDescriptor(fd);
        std::remove(candidate.c_str());
        break;
    }
    path.clear();
    return nullptr;
}

FileStatus flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return FileStatus::failure(lastErrorText());
#ifdef _WIN32
    if (_commit(_fileno(file)) != 0) return FileStatus::failure(lastErrorText());
#else
    if (fsync(fileno(file)) != 0) return FileStatus::failure(lastErrorText());
#endif
    return {};
}

void startWriteback(std::FILE* file) {
#ifdef __linux__
    if (std::fflush(file) != 0) return;  // the error shows again at the closing flush
    (void)sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)file;
#endif
}

void copyPermissions(const std::string& from, const std::string& to) {
    std::error_code error;
    const fs::file_status status = fs::status(from, error);
    if (error || !fs::exists(status)) return;
    fs::permissions(to, status.permissions(), fs::perm_options::replace, error);
}

#ifdef _WIN32

// Names are passed in the system's narrow code page, as the C runtime's
// open() and fopen() take them.
FileStatus replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED && isReadOnlyFile(to)) {
        return FileStatus::failure("the file is read-only");
    }
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
        return FileStatus::failure(
            "another program has the file open (is the server still running?)");
    }
    if (code == ERROR_ACCESS_DENIED) {
        return FileStatus::failure(
            "access is denied; another program may have the file open (is the server still "
            "running?)");
    }
    return FileStatus::failure(systemErrorText(code));
}

#else

FileStatus replaceFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error ? FileStatus::failure(error.message()) : FileStatus();
}

#endif

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isSpecialFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status) &&
           !fs::is_directory(status);
}

#ifdef _WIN32

bool isReadOnly(const std::string& path) {
    return isReadOnlyFile(path);
}

#else

bool isReadOnly(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    const bool noWriteBit = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return noWriteBit || ::access(path.c_str(), W_OK) != 0;
}

#endif

bool isSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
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

}  // namespace sds::platform
