#include "interruption.h"

#include <array>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <windows.h>

#include <mutex>

#include "file_names.h"
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace sds::interruption {

namespace {

// Room for every output of a run (a database and its two info files) and
// more; a path longer than the system's own limit cannot be created anyway.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kPathRoom = 4096;

struct Slot {
    bool used = false;
    std::array<char, kPathRoom> path{};
};

// Changed only while the handler is deferred; read only by the handler.
struct Notes {
    std::array<Slot, kSlots> staged;
    std::array<Slot, kSlots> moved;
    bool movedUnnamed = false;  // an output in place that no slot names
    const char* linePrefix = "";
#ifndef _WIN32
    bool terminalSaved = false;
    termios terminal{};  // standard input's settings to restore
#endif
};

// Set up before the program starts, so that the handler never sees it being built.
constinit Notes theNotes;

Noting put(std::array<Slot, kSlots>& slots, const std::string& path) {
    if (path.size() >= kPathRoom) return Noting::NameTooLong;
    for (Slot& slot : slots) {
        if (slot.used) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.used = true;
        return Noting::Noted;
    }
    return Noting::SlotsTaken;
}

// A line put together without allocating, as a signal handler must.
class FixedLine {
  public:
    void add(std::string_view text) {
        const std::size_t room = text_.size() - length_;
        const std::size_t taken = text.size() < room ? text.size() : room;
        std::memcpy(text_.data() + length_, text.data(), taken);
        length_ += taken;
    }
    std::string_view text() const { return {text_.data(), length_}; }

  private:
    std::array<char, kSlots * kPathRoom + 256> text_{};
    std::size_t length_ = 0;
};

// "Interrupted; no file was changed", or the outputs already in place.
void composeLine(FixedLine& line) {
    line.add(theNotes.linePrefix);
    line.add("Interrupted; ");
    bool any = false;
    for (const Slot& slot : theNotes.moved) {
        if (!slot.used) continue;
        line.add(any ? ", " : "already in place: ");
        line.add(slot.path.data());
        any = true;
    }
    if (theNotes.movedUnnamed) {
        line.add(any ? ", outputs not named here" : "already in place: outputs not named here");
        any = true;
    }
    line.add(any ? "; no other file was changed\n" : "no file was changed\n");
}

#ifdef _WIN32

std::recursive_mutex& handlerLock() {
    static std::recursive_mutex lock;
    return lock;
}

// A console is written through its wide call, so that a name in any script
// reads right there; a pipe or a file gets the bytes.
void writeLine(std::string_view text) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(output, &mode) != 0) {
        // UTF-16 takes no more units than UTF-8 takes bytes.
        static std::array<wchar_t, sizeof(FixedLine)> wide{};
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                static_cast<int>(wide.size()));
        if (length > 0) {
            WriteConsoleW(output, wide.data(), static_cast<DWORD>(length), &written, nullptr);
            return;
        }
    }
    WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Runs on a thread of its own while the program goes on. The staged files
// were opened to allow their removal while open: each disappears as the
// process ends.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    handlerLock().lock();  // held until the process ends
    for (const Slot& slot : theNotes.staged) {
        if (slot.used) DeleteFileW(sds::platform::pathOf(slot.path.data()).c_str());
    }
    static FixedLine line;
    composeLine(line);
    writeLine(line.text());
    // Ends at once, as Ctrl-C would: no exit handler runs, and no stream the
    // program was writing is flushed into a file.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

#else

// The signals whose default is to end the program and that another program,
// the terminal or a closed console (SIGPIPE: the reader of standard output went
// away) send; the faults a program makes itself are not among them.
constexpr std::array<int, 10> kSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE,
                                          SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};

sigset_t interruptingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals) sigaddset(&set, signal);
    return set;
}

extern "C" void onSignal(int signal) {
    for (const Slot& slot : theNotes.staged) {
        if (slot.used) (void)unlink(slot.path.data());
    }
    if (theNotes.terminalSaved) (void)tcsetattr(STDIN_FILENO, TCSANOW, &theNotes.terminal);
    // The console may be what went away: the line is then lost, and must not
    // raise a second signal that ends the program by another number.
    if (signal != SIGPIPE) (void)::signal(SIGPIPE, SIG_IGN);
    static FixedLine line;
    composeLine(line);
    const std::string_view text = line.text();
    (void)!write(STDOUT_FILENO, text.data(), text.size());
    // The handler was reset to the default as it started; the signal raised
    // again waits until the handler returns and then ends the program.
    (void)raise(signal);
}

#endif

}  // namespace

#ifdef _WIN32

void install(const char* linePrefix) {
    theNotes.linePrefix = linePrefix;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

Deferred::Deferred() {
    handlerLock().lock();
}

Deferred::~Deferred() {
    handlerLock().unlock();
}

// The console's handler runs on a thread of its own and waits for every
// Deferred section, on whatever thread.
void leaveToMainThread() {}

#else

void install(const char* linePrefix) {
    theNotes.linePrefix = linePrefix;
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_mask = interruptingSignals();  // one handler at a time
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kSignals) {
        struct sigaction previous {};
        // A signal that was ignored when the program started (nohup) stays ignored.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        (void)sigaction(signal, &action, nullptr);
    }
    // A write past the file-size limit then fails as any failed write does,
    // and the output is refused, where the signal would end the run with a
    // core dump.
    (void)::signal(SIGXFSZ, SIG_IGN);
}

Deferred::Deferred() {
    const sigset_t set = interruptingSignals();
    (void)pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

Deferred::~Deferred() {
    (void)pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void leaveToMainThread() {
    const sigset_t set = interruptingSignals();
    (void)pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void noteTerminalSettings(const termios& saved) {
    const Deferred deferred;
    theNotes.terminal = saved;
    theNotes.terminalSaved = true;
}

void forgetTerminalSettings() {
    const Deferred deferred;
    theNotes.terminalSaved = false;
}

#endif

Noting noteStaged(const std::string& path) {
    const Deferred deferred;
    return put(theNotes.staged, path);
}

void noteGone(const std::string& path) {
    const Deferred deferred;
    for (Slot& slot : theNotes.staged) {
        if (slot.used && path == slot.path.data()) {
            slot.used = false;
            return;
        }
    }
}

void noteMovedIntoPlace(const std::string& target) {
    const Deferred deferred;
    if (put(theNotes.moved, target) != Noting::Noted) theNotes.movedUnnamed = true;
}

}  // namespace sds::interruption
