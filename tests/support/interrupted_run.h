#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A run of a program that is interrupted by a signal at a chosen moment, as
// an operator's Ctrl-C or a kill would interrupt it. POSIX only.
struct InterruptedRun {
    std::filesystem::path program;
    std::vector<std::string> args;
    std::filesystem::path directory;  // the current directory of the run
    // Written to standard input, which then stays open: a prompt waits.
    std::string input;
    // Standard input is a terminal of its own (a pseudo-terminal), and
    // `input` is typed at it. The moment then waits, too, until the program
    // has changed the terminal's settings.
    bool inputIsTerminal = false;
    // Standard output is a terminal of its own, which passes on every byte
    // as the program wrote it.
    bool outputIsTerminal = false;
    int signal = 0;  // 0: never interrupted; the run goes on to its end
    // The moment: when the `creation`th file whose name starts with
    // `temporaryPrefix` has been created in `directory` and still exists;
    // or, where `temporaryPrefix` is empty, once the output holds `printed`.
    std::string temporaryPrefix;
    int creation = 1;
    std::string printed;
};

struct InterruptedResult {
    bool interrupted = false;  // the moment came and the signal was sent
    std::string temporary;     // the file that existed when it was sent
    int endingSignal = 0;      // the signal that ended the program; 0 when it exited
    int status = -1;           // its exit status, when it exited
    std::string output;        // standard output
    // Where standard input was a terminal: its settings after the run are
    // those it had before.
    bool terminalAsBefore = false;
};

InterruptedResult runAndInterrupt(const InterruptedRun& run);

}  // namespace testing_support
