#include "interrupted_run.h"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

namespace testing_support {

namespace {

// Closes a descriptor however the run ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

[[noreturn]] void startProgram(const InterruptedRun& run, int input, int output) {
    // As a shell starts a command: every signal at its default and none blocked.
    for (int signal = 1; signal < NSIG; ++signal) (void)::signal(signal, SIG_DFL);
    // A signal that dumps core (SIGQUIT) leaves no core file among the outputs.
    const rlimit noCore{0, 0};
    (void)::setrlimit(RLIMIT_CORE, &noCore);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    if (::chdir(run.directory.c_str()) != 0) ::_exit(127);
    std::vector<std::string> words{run.program.string()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// A pseudo-terminal: [0] the terminal a program reads, [1] the end that types at it.
bool openTerminal(std::array<int, 2>& ends) {
    const int typing = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (typing < 0) return false;
    std::array<char, 128> name{};
    const bool named = ::grantpt(typing) == 0 && ::unlockpt(typing) == 0 &&
                       ::ptsname_r(typing, name.data(), name.size()) == 0;
    const int read = named ? ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (read < 0) {
        ::close(typing);
        return false;
    }
    ends = {read, typing};
    return true;
}

// A pseudo-terminal the program writes to: [0] the end that shows what it
// wrote, [1] the terminal it writes to, which changes no byte.
bool openShowingTerminal(std::array<int, 2>& ends) {
    std::array<int, 2> terminal{};
    if (!openTerminal(terminal)) return false;
    termios settings{};
    if (::tcgetattr(terminal[0], &settings) != 0) return false;
    ::cfmakeraw(&settings);
    if (::tcsetattr(terminal[0], TCSANOW, &settings) != 0) return false;
    ends = {terminal[1], terminal[0]};
    return true;
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool settingsChanged(int terminal, const termios& before) {
    termios now{};
    return ::tcgetattr(terminal, &now) == 0 && !sameSettings(before, now);
}

// Watches the run's folder and its output for the moment to interrupt it.
class Watch {
  public:
    explicit Watch(const InterruptedRun& run) : run_(run) {}

    // Reads what the folder and the program say; true when the moment came.
    bool momentCame(int events, std::string& output, std::string& temporary) {
        if (run_.temporaryPrefix.empty()) {
            return output.find(run_.printed) != std::string::npos;
        }
        std::array<char, 16384> buffer{};
        const ssize_t got = ::read(events, buffer.data(), buffer.size());
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || (event->mask & IN_CREATE) == 0) continue;
            const std::string name(event->name);
            if (!name.starts_with(run_.temporaryPrefix) || ++created_ < run_.creation) continue;
            if (::access((run_.directory / name).c_str(), F_OK) == 0) {
                temporary = name;
                return true;
            }
        }
        return false;
    }

  private:
    const InterruptedRun& run_;
    int created_ = 0;
};

}  // namespace

InterruptedResult runAndInterrupt(const InterruptedRun& run) {
    InterruptedResult result;
    Descriptor events{::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)};
    // Removals are watched too: two creations of one name with nothing
    // between them would be told as one.
    if (events.fd < 0 ||
        ::inotify_add_watch(events.fd, run.directory.c_str(), IN_CREATE | IN_DELETE) < 0) {
        return result;
    }
    std::array<int, 2> input{};
    std::array<int, 2> output{};
    if (run.inputIsTerminal ? !openTerminal(input) : ::pipe2(input.data(), O_CLOEXEC) != 0) {
        return result;
    }
    if (run.outputIsTerminal ? !openShowingTerminal(output)
                             : ::pipe2(output.data(), O_CLOEXEC) != 0) {
        return result;
    }
    Descriptor inputRead{input[0]}, inputWrite{input[1]}, outputRead{output[0]},
        outputWrite{output[1]};
    termios before{};
    if (run.inputIsTerminal && ::tcgetattr(inputRead.fd, &before) != 0) return result;
    // The parent keeps the terminal's own end open, to read its settings after the run.
    Descriptor terminal{run.inputIsTerminal ? ::fcntl(inputRead.fd, F_DUPFD_CLOEXEC, 0) : -1};
    const pid_t child = ::fork();
    if (child == 0) startProgram(run, inputRead.fd, outputWrite.fd);
    inputRead.reset();
    outputWrite.reset();
    (void)!::write(inputWrite.fd, run.input.data(), run.input.size());

    Watch watch(run);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool outputEnded = false;
    while (!outputEnded && std::chrono::steady_clock::now() < deadline) {
        std::array<pollfd, 2> waiting{pollfd{events.fd, POLLIN, 0},
                                      pollfd{outputRead.fd, POLLIN, 0}};
        (void)::poll(waiting.data(), waiting.size(), 100);
        if ((waiting[1].revents & (POLLIN | POLLHUP)) != 0) {
            std::array<char, 4096> buffer{};
            const ssize_t got = ::read(outputRead.fd, buffer.data(), buffer.size());
            if (got <= 0) outputEnded = true;
            if (got > 0) result.output.append(buffer.data(), static_cast<std::size_t>(got));
        }
        if (run.signal != 0 && !result.interrupted &&
            watch.momentCame(events.fd, result.output, result.temporary) &&
            (!run.inputIsTerminal || settingsChanged(terminal.fd, before))) {
            ::kill(child, run.signal);
            result.interrupted = true;
        }
    }
    if (!outputEnded) ::kill(child, SIGKILL);
    // Read while the typing end is open: the program has ended once its
    // output has.
    termios after{};
    result.terminalAsBefore =
        terminal.fd >= 0 && ::tcgetattr(terminal.fd, &after) == 0 && sameSettings(before, after);
    inputWrite.reset();
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) result.endingSignal = WTERMSIG(status);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace testing_support

#endif
