#include "interrupted_run.h"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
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
    if (::pipe2(input.data(), O_CLOEXEC) != 0 || ::pipe2(output.data(), O_CLOEXEC) != 0) {
        return result;
    }
    Descriptor inputRead{input[0]}, inputWrite{input[1]}, outputRead{output[0]},
        outputWrite{output[1]};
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
        if (!result.interrupted && watch.momentCame(events.fd, result.output, result.temporary)) {
            ::kill(child, run.signal);
            result.interrupted = true;
        }
    }
    if (!outputEnded) ::kill(child, SIGKILL);
    inputWrite.reset();
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) result.endingSignal = WTERMSIG(status);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace testing_support

#endif
