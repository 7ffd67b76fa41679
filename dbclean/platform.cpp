#include "platform.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#else
#include <errno.h>
#include <termios.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace dbclean {
namespace {

#ifdef _WIN32

// One byte of standard input; end of input or an error ends the wait as well.
void readOneByte() {
    char key = 0;
    (void)_read(0, &key, 1);
}

// A console, as opposed to a file, a pipe or the NUL device (which the C runtime also calls a
// terminal).
bool inputIsConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void waitForKeyPressImpl() {
    if (inputIsConsole()) {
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
    // From this size on, one large page costs less than the small pages the buffer would fill.
    constexpr std::size_t kLargePageFrom = std::size_t{128} << 10;
    if (size < kLargePageFrom)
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

}  // namespace dbclean
