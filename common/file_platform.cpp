#include "file_platform.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "beside.h"
#include "file_names.h"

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

// The C runtime's error number for a system error, for lastErrorText().
int errnoOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

// A C stream over a file opened by the system, shared for removal: an
// interrupted run removes its staged files while they are still open.
std::FILE* openShared(const std::string& path, DWORD access, DWORD disposition, int flags,
                      const char* mode) {
    const HANDLE handle = CreateFileW(pathOf(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoOf(GetLastError());
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    std::FILE* file = fd >= 0 ? _fdopen(fd, mode) : nullptr;
    if (file != nullptr) return file;
    if (fd >= 0) {
        _close(fd);
    } else {
        CloseHandle(handle);
    }
    if (disposition == CREATE_NEW) DeleteFileW(pathOf(path).c_str());  // made by this call
    return nullptr;
}

// The exclusive create fails when the name exists, so a file that another
// process (or an earlier file of this run) took is never clobbered.
std::FILE* createExclusive(const std::string& path, bool text) {
    return openShared(path, GENERIC_WRITE, CREATE_NEW, _O_WRONLY | (text ? _O_TEXT : _O_BINARY),
                      text ? "w" : "wb");
}

// A file that was just removed can linger until every program that looked at
// it (a virus scanner, an indexer) lets go; creating that name again is then
// denied, so the next name is tried as for one that exists.
bool nameTaken(int error) {
    return error == EEXIST || error == EACCES;
}

bool isReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(pathOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string systemErrorText(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

#else

int processId() {
    return static_cast<int>(getpid());
}

std::FILE* createExclusive(const std::string& path, bool /*text*/) {
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(path.c_str());  // made by this call
    }
    return file;
}

bool nameTaken(int error) {
    return error == EEXIST;
}

#endif

constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

// Enough of a target's name to recognise it, short enough that the name of
// its temporary file stays within every file system's limit.
constexpr std::size_t kTargetNameKept = 100;

std::string_view shortened(std::string_view name) {
    if (name.size() <= kTargetNameKept) return name;
    std::size_t end = kTargetNameKept;
    // Never in the middle of a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace

std::string temporaryNameFor(std::string_view targetName, std::string_view tool, int processId,
                             int attempt) {
    std::string name(shortened(targetName));
    name += '.';
    name += tool;
    name += '-';
    name += std::to_string(processId);
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += ".tmp";
    return name;
}

std::FILE* createTemporaryBeside(const std::string& target, std::string_view tool, bool text,
                                 std::string& path) {
    const fs::path targetPath = pathOf(target);
    const std::string targetName = nameOf(targetPath.filename());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            nameOf(targetPath.parent_path() /
                   pathOf(temporaryNameFor(targetName, tool, processId(), attempt)));
        errno = 0;
        std::FILE* file = createExclusive(candidate, text);
        if (file == nullptr) {
            if (nameTaken(errno)) continue;
            break;
        }
        // Databases run to hundreds of megabytes: a large buffer keeps the
        // number of write calls small.
        (void)std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer);
        path = candidate;
        return file;
    }
    path.clear();
    return nullptr;
}

#ifdef _WIN32

std::FILE* openForUpdate(const std::string& path) {
    return openShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, _O_RDWR | _O_BINARY,
                      "r+b");
}

#else

std::FILE* openForUpdate(const std::string& path) {
    return std::fopen(path.c_str(), "r+b");
}

#endif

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

namespace {

std::optional<std::size_t> readOnOneThread(std::FILE* file, std::span<std::uint8_t> into) {
    const std::size_t got = std::fread(into.data(), 1, into.size(), file);
    if (std::ferror(file) != 0) return std::nullopt;
    return got;
}

}  // namespace

#ifdef _WIN32

std::optional<std::size_t> readFromStart(std::FILE* file, std::span<std::uint8_t> into) {
    return readOnOneThread(file, into);
}

#else

namespace {

// Below this a second thread costs more than it saves.
constexpr std::size_t kTwoThreadsFrom = std::size_t{16} << 20;
// The halves meet on a huge page's edge, so that no page is touched by both.
constexpr std::size_t kPageOfHalves = std::size_t{2} << 20;

std::optional<std::size_t> readAt(int fd, std::span<std::uint8_t> into, std::size_t offset) {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got =
            pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

std::optional<std::size_t> readFromStart(std::FILE* file, std::span<std::uint8_t> into) {
    if (into.size() < kTwoThreadsFrom) return readOnOneThread(file, into);
    const int fd = fileno(file);
    const std::size_t half = into.size() / 2 / kPageOfHalves * kPageOfHalves;
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;
    runBeside([&] { first = readAt(fd, into.first(half), 0); },
              [&] { second = readAt(fd, into.subspan(half), half); });
    if (!first || !second) return std::nullopt;
    const std::size_t read = *first < half ? *first : half + *second;
    if (fseeko(file, static_cast<off_t>(read), SEEK_SET) != 0) return std::nullopt;
    return read;
}

#endif

void copyPermissions(const std::string& from, const std::string& to) {
    std::error_code error;
    const fs::file_status status = fs::status(pathOf(from), error);
    if (error || !fs::exists(status)) return;
    fs::permissions(pathOf(to), status.permissions(), fs::perm_options::replace, error);
}

#ifdef _WIN32

FileStatus replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(pathOf(from).c_str(), pathOf(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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

FileStatus flushFolderOf(const std::string& /*path*/) {
    return {};  // MOVEFILE_WRITE_THROUGH waited for the move to reach the disk
}

#else

FileStatus replaceFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error ? FileStatus::failure(error.message()) : FileStatus();
}

FileStatus flushFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FileStatus::failure(lastErrorText());
    const bool flushed = fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; they keep their entries by
    // other means.
    if (flushed || error == EINVAL || error == ENOTSUP) return {};
    return FileStatus::failure(std::strerror(error));
}

#endif

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(pathOf(path), error);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(pathOf(path), error);
}

bool isSpecialFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(pathOf(path), error);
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
    return fs::equivalent(pathOf(a), pathOf(b), error) && !error;
}

namespace {

// Where writing `name` puts the file: links followed, the folders on the way
// resolved as far as they exist.
fs::path placeOf(const std::string& name) {
    std::error_code error;
    const fs::path absolute = fs::absolute(pathOf(followLinks(name)), error);
    if (error) return pathOf(name).lexically_normal();
    const fs::path place = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : place;
}

bool samePlace(const fs::path& a, const fs::path& b) {
#ifdef _WIN32
    // Names differ only in letter case do not differ on Windows.
    const std::wstring& first = a.native();
    const std::wstring& second = b.native();
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
#else
    return a == b;
#endif
}

}  // namespace

bool isSameTarget(const std::string& a, const std::string& b) {
    return isSameFile(a, b) || samePlace(placeOf(a), placeOf(b));
}

namespace {

// As many links in a row as the systems themselves follow before they give up.
constexpr int kLinkHops = 40;

// The file a chain of links ends at, one link at a time, whether that file
// exists or not: a link to a file yet to be made leads to where it will be.
// Nothing when the chain loops or cannot be read.
std::optional<fs::path> endOfLinks(const fs::path& start) {
    fs::path current = start;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            return error && error != std::errc::no_such_file_or_directory
                       ? std::nullopt
                       : std::optional<fs::path>(current);
        }
        const fs::path next = fs::read_symlink(current, error);
        if (error) return std::nullopt;
        // A relative link is read from its own folder; ".." is left for the
        // system to resolve through the folders as they really are.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace

std::string followLinks(const std::string& path) {
    std::error_code error;
    const fs::path start = pathOf(path);
    if (!fs::is_symlink(fs::symlink_status(start, error))) return path;
    if (fs::exists(start, error)) {
        const fs::path resolved = fs::weakly_canonical(start, error);
        return error ? path : nameOf(resolved);
    }
    const std::optional<fs::path> end = endOfLinks(start);
    return end ? nameOf(*end) : path;
}

bool isSymbolicLink(const std::string& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(pathOf(path), error));
}

std::string lastErrorText() {
    return std::strerror(errno);
}

}  // namespace sds::platform
