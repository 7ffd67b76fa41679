#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One run of a program, as an operator would start it from a console.
struct ProgramRun {
    std::filesystem::path program;
    std::vector<std::string> args;
    std::filesystem::path directory;  // the current directory of the run
    // Standard input: these bytes from a file, or no standard input at all.
    std::optional<std::string> input = std::string();
    // A run still going after this long is stopped and counts as hung.
    int timeoutSeconds = 60;
};

struct ProgramResult {
    int status = -1;            // the exit status it returned; -1 when it did not exit
    bool hung = false;          // stopped at the time limit
    std::string output;         // standard output, byte for byte
    std::size_t inputRead = 0;  // how far the program read into its standard input
};

// Starts the program directly (no shell: arguments reach it as given), waits
// for it and collects what it wrote.
ProgramResult runProgram(const ProgramRun& run);

}  // namespace testing_support
