#include "platform.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#else
#include <errno.h>
#include <termios.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

#ifndef _WIN32
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#endif

#include <cstdio>

namespace dbclean {
namespace {

#ifdef _WIN32

// One byte of standard input; end of input or an error ends the wait as well.
void readOneByte() {
    char key = 0;
    (void)_read(0, &key, 1);
}

void waitForKeyPressImpl() {
    if (_isatty(0) != 0) {
        (void)_getch();
    } else {
        readOneByte();
    }
}

#else

// Exactly one byte of standard input, so that whatever follows stays for the next reader; end
// of input, a closed input or an error ends the wait as well.
void readOneByte() {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
}

// One key without echo and without Enter. Ctrl-C is taken as the key rather than as a signal,
// so the terminal settings are always restored; what is left of a key that sends several bytes
// is discarded instead of reaching the shell.
void readKeyFromTerminal() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        readOneByte();
        return;
    }
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    readOneByte();
    (void)tcflush(STDIN_FILENO, TCIFLUSH);
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void waitForKeyPressImpl() {
    if (isatty(STDIN_FILENO) != 0) {
        readKeyFromTerminal();
    } else {
        readOneByte();
    }
}

#endif

}  // namespace

void waitForKeyPress() {
    waitForKeyPressImpl();
}

#ifdef __linux__

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (size < kHugePage)
        return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
    if (size > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, rounded);
    if (data != nullptr) (void)madvise(data, rounded, MADV_HUGEPAGE);  // only a hint
    return static_cast<std::uint8_t*>(data);
}

#else

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
}

#endif

void releaseLargeBuffer(std::uint8_t* data) noexcept {
    std::free(data);
}

#ifdef _WIN32

bool writeFilePieces(const std::filesystem::path& path,
                     std::span<const std::span<const std::uint8_t>> pieces) {
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) return false;
    bool ok = true;
    for (const auto piece : pieces) {
        if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) {
            ok = false;
            break;
        }
    }
    return std::fclose(file) == 0 && ok;
}

#else

namespace {

// Writes the pieces with as few calls as the system allows, resuming after short writes.
bool writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    constexpr std::size_t kBatch = IOV_MAX < 1024 ? IOV_MAX : 1024;
    iovec batch[kBatch];
    std::size_t next = 0;       // first piece not yet in a batch
    std::size_t skipFirst = 0;  // bytes of that piece already written
    while (next < pieces.size()) {
        std::size_t count = 0;
        for (std::size_t i = next; i < pieces.size() && count < kBatch; ++i) {
            const std::size_t skip = i == next ? skipFirst : 0;
            if (pieces[i].size() == skip) continue;
            batch[count].iov_base = const_cast<std::uint8_t*>(pieces[i].data() + skip);
            batch[count].iov_len = pieces[i].size() - skip;
            ++count;
        }
        if (count == 0) return true;
        const ssize_t written = writev(fd, batch, static_cast<int>(count));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Move past what was written, whole pieces first.
        auto left = static_cast<std::size_t>(written);
        while (next < pieces.size() && left >= pieces[next].size() - skipFirst) {
            left -= pieces[next].size() - skipFirst;
            skipFirst = 0;
            ++next;
        }
        skipFirst += left;
    }
    return true;
}

}  // namespace

bool writeFilePieces(const std::filesystem::path& path,
                     std::span<const std::span<const std::uint8_t>> pieces) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, pieces);
    return close(fd) == 0 && ok;
}

#endif

}  // namespace dbclean
