#pragma once

#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

// What an interrupted run leaves behind. Ctrl-C, a kill, Ctrl-Break or
// closing the console window can come at any moment, the middle of writing an
// output included. The files staged beside their targets are noted here, so
// that the handler removes every one of them, says which outputs were already
// moved into place and then ends the program as the interruption would have.
//
// The notes are process-wide: a signal handler can reach nothing else.
namespace sds::interruption {

// Installs the handlers: SIGINT, SIGTERM and SIGHUP on POSIX, after which the
// program ends by the same signal (a shell sees 128 + its number); Ctrl-C,
// Ctrl-Break and closing the console window on Windows, after which it ends
// with status 0xC000013A, as any console program stopped by Ctrl-C does. The
// handler's line starts with `linePrefix` (kept, not copied).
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

// A file staged beside its target, to be removed if the run is interrupted.
// False when it cannot be noted (its name is too long to keep, or too many
// are staged at once); such a file must not be kept.
bool noteStaged(const std::string& path);
// A staged file that is gone: removed, or moved into place.
void noteGone(const std::string& path);
// An output moved into place under `target`, for the handler's line.
void noteMovedIntoPlace(const std::string& target);

}  // namespace sds::interruption
