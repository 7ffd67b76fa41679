#pragma once

#include <string>

#ifndef _WIN32
#include <signal.h>
#include <termios.h>
#endif

// What an interrupted run leaves behind. Ctrl-C, a kill, Ctrl-Break or
// closing the console window can come at any moment, the middle of writing an
// output included. The files staged beside their targets are noted here, so
// that the handler removes every one of them, says which outputs were already
// moved into place and then ends the program as the interruption would have.
//
// The notes are process-wide: a signal handler can reach nothing else.
namespace sds::interruption {

// Installs the handlers: on POSIX for the signals that end a program by
// default and that other programs, the terminal or a closed session send
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
// SIGVTALRM, SIGPROF), after which the
// program ends by the same signal (a shell sees 128 + its number); SIGXFSZ is
// ignored, so that a write past the file-size limit fails as a full disk does
// and the output is refused. On Windows: Ctrl-C, Ctrl-Break and closing the
// console window, after which it ends with status 0xC000013A, as any console
// program stopped by Ctrl-C does. The handler's line starts with
// `linePrefix` (kept, not copied).
void install(const char* linePrefix);

// While one of these lives, the handler waits: a file is never seen half
// created, half moved or half noted. Nests.
class Deferred {
  public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

#ifndef _WIN32
  private:
    sigset_t saved_{};  // the signals blocked before
#endif
};

// Called first on every thread the program starts: interruptions then reach
// the main thread only, whose Deferred sections hold them back.
void leaveToMainThread();

// Whether a file could be noted for the handler: a staged file that was not
// must not be kept.
enum class Noting { Noted, NameTooLong, SlotsTaken };

// A file staged beside its target, to be removed if the run is interrupted.
Noting noteStaged(const std::string& path);
// A staged file that is gone: removed, or moved into place.
void noteGone(const std::string& path);
// An output moved into place under `target`, for the handler's line; one
// it has no room to name is owned to as "outputs not named here".
void noteMovedIntoPlace(const std::string& target);

#ifndef _WIN32
// Standard input's terminal settings as they were before the program changed
// them (to read one key): the handler puts them back before the program ends.
void noteTerminalSettings(const termios& saved);
// The settings are back as they were.
void forgetTerminalSettings();
#endif

}  // namespace sds::interruption
