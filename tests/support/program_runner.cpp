/*
 * Runs a program with scratch files as its standard input and output, and reports its exit status,
 * its output, how far it read its input and whether it had to be stopped at the timeout.
 * `runProgram` writes the input file, has the platform's `runWith` start the program and wait for
 * it, and then reads the output file. With files in place of pipes, neither side can block on a
 * full pipe.
 */
#include "program_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>

#include "file_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// A name for a scratch file outside the run's folder, whose listing the tests check.
fs::path scratchFile(const char* what) {
    // Two random numbers make a clash between runs at the same time unlikely. This only makes up
    // the name; the file is created later.
    std::random_device random;
    return fs::temp_directory_path() /
           ("sds-run-" + std::to_string(random()) + std::to_string(random()) + what);
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Binary, so the line ends stay as the program wrote them.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Removes the scratch files however the run ends.
struct ScratchFiles {
    fs::path input = scratchFile(".in");
    fs::path output = scratchFile(".out");
    ~ScratchFiles() {
        // With an error code, `remove` reports a failure without throwing out of the destructor. A
        // run without input has no input file, which is no error either.
        std::error_code ignored;
        fs::remove(input, ignored);
        fs::remove(output, ignored);
    }
};

#ifdef _WIN32

// One argument as the C runtime's command-line parser reads it back: quoted,
// with backslashes doubled only where they precede a quote.
std::wstring quoteArgument(const std::wstring& arg) {
    // An empty argument has to be quoted or it would vanish from the command line. Backslashes
    // alone need no quotes.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they count. Before a
        // quote, n of them become 2n + 1: one backslash and a quote are written as three
        // backslashes and the quote.
        if (c == L'"') backslashes = backslashes * 2 + 1;
        quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so backslashes at the end are doubled to keep them from escaping
    // it.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE openInheritable(const fs::path& path, bool forWriting) {
    // TRUE makes the handle inheritable; without it the program could not use it as a standard
    // handle.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ProgramResult runWith(const ProgramRun& run, const ScratchFiles& files) {
    ProgramResult result;
    HANDLE input = nullptr;
    if (run.input) input = openInheritable(files.input, false);
    HANDLE output = openInheritable(files.output, true);
    // A null input means the run has none and is not a failure, which is why the clean-up tests
    // for both values.
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open the run's standard input or output files";
        if (input != nullptr && input != INVALID_HANDLE_VALUE) CloseHandle(input);
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
        return result;
    }

    // The program's own name comes first, as the argument list it sees begins with it.
    std::wstring commandLine = quoteArgument(run.program.wstring());
    for (const std::string& arg : run.args)
        commandLine += L" " + quoteArgument(sds::platform::pathOf(arg).wstring());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    // STARTF_USESTDHANDLES covers all three handles, so standard error is passed on explicitly and
    // goes where the test's own goes.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const std::wstring directory = run.directory.wstring();
    // Under Wine a process now and then fails to start while another one
    // ends; a few more tries tell that from a program that cannot start.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        started = CreateProcessW(run.program.wstring().c_str(), commandLine.data(), nullptr,
                                 nullptr, TRUE, 0, nullptr, directory.c_str(), &startup, &process);
    }
    if (!started) {
        ADD_FAILURE() << "cannot start " << run.program.string() << " (error " << GetLastError()
                      << ")";
    }
    if (started) {
        if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(run.timeoutSeconds) * 1000) ==
            WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 1);
            // Termination is only requested by the call above; the exit code is final once this
            // wait returns.
            WaitForSingleObject(process.hProcess, INFINITE);
            result.hung = true;
        }
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (input != nullptr) {
        LARGE_INTEGER position{};
        LARGE_INTEGER none{};
        // Moving by zero returns the current position. The program's inherited handle shares it,
        // so it tells how far the program read, and it must be asked for before the handle is
        // closed.
        if (SetFilePointerEx(input, none, &position, FILE_CURRENT)) {
            result.inputRead = static_cast<std::size_t>(position.QuadPart);
        }
        CloseHandle(input);
    }
    CloseHandle(output);
    return result;
}

#else

ProgramResult runWith(const ProgramRun& run, const ScratchFiles& files) {
    ProgramResult result;
    // The program shares this open file with the test, so the test can see
    // how far it read.
    const int input = run.input ? ::open(files.input.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    // The close-on-exec flag is not carried over by `dup2`, so the program keeps the copies at its
    // standard descriptors and not these originals.
    const int output = ::open(files.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if ((run.input && input < 0) || output < 0) {
        ADD_FAILURE() << "cannot open the run's standard input or output files";
        if (input >= 0) close(input);
        if (output >= 0) close(output);
        return result;
    }

    // Built before the fork, so the child has nothing left to allocate. `argv` points into
    // `words`, which must not change from here on.
    std::vector<std::string> words{run.program.string()};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) ADD_FAILURE() << "cannot start " << run.program.string();
    if (child == 0) {
        if (input >= 0) {
            dup2(input, STDIN_FILENO);
        } else {
            // A run without input finds standard input closed and cannot read the test's own.
            close(STDIN_FILENO);
        }
        dup2(output, STDOUT_FILENO);
        // The folder is changed first, so a relative program path is looked up from the run's
        // folder.
        if (chdir(run.directory.c_str()) == 0) execv(argv[0], argv.data());
        // Reached when the folder or the program cannot be used; the test sees it as exit status
        // 127. `_exit` leaves out the exit handlers and buffered output copied from the test
        // process.
        _exit(127);
    }
    if (child > 0) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(run.timeoutSeconds);
        int raw = 0;
        pid_t waited = 0;
        // Returns 0 while the child runs, which leaves room to check the deadline between polls.
        while ((waited = waitpid(child, &raw, WNOHANG)) == 0) {
            if (Clock::now() > deadline) {
                kill(child, SIGKILL);
                // Collects the killed child so no zombie is left. Ended by a signal, it has no
                // exit status, and `result.status` keeps its initial value.
                waited = waitpid(child, &raw, 0);
                result.hung = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (waited == child && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    }
    if (input >= 0) {
        // The offset belongs to the open file that parent and child share. It counts what the
        // program fetched, including bytes still unused in a buffer of its own.
        const off_t position = lseek(input, 0, SEEK_CUR);
        if (position > 0) result.inputRead = static_cast<std::size_t>(position);
        close(input);
    }
    close(output);
    return result;
}

#endif

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
    // Lives until the return, so the files are removed only after the output has been read.
    const ScratchFiles files;
    if (run.input) writeBytes(files.input, *run.input);
    ProgramResult result = runWith(run, files);
    result.output = readBytes(files.output);
    return result;
}

}  // namespace testing_support
