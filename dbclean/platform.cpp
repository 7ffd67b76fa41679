#include "platform.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#include <conio.h>
#include <io.h>
#include <stdio.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace dbclean {
namespace {

#ifdef _WIN32

bool inputIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

void readKeyWithoutEcho() {
    (void)_getch();
}

#else

bool inputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

// Switches the terminal to unbuffered, silent input for one key, then restores it.
void readKeyWithoutEcho() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        std::cin.get();
        return;
    }
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key = 0;
    if (read(STDIN_FILENO, &key, 1) < 0) {
        // an interrupted or failed read ends the wait as well
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

#endif

}  // namespace

void waitForKeyPress() {
    if (inputIsTerminal()) {
        readKeyWithoutEcho();
    } else {
        std::cin.get();
    }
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

}  // namespace dbclean
