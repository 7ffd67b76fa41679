#include "platform.h"

#include "interruption.h"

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
    // A kill or a closed terminal during the wait puts the settings back too.
    sds::interruption::noteTerminalSettings(saved);
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    readOneByte();
    (void)tcflush(STDIN_FILENO, TCIFLUSH);
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    sds::interruption::forgetTerminalSettings();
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

}  // namespace dbclean
