/*
 * Loads the input database and turns a failure into a message and an exit status, with an
 * oversized file counted as an unreadable database and other problems as a file that cannot be
 * opened.
 */
#include "input_database.h"

#include "../core/exit_status.h"

namespace dbmaint {

std::optional<InputFile> readInput(const std::string& name, std::ostream& out, int& status) {
    InputProblem problem = InputProblem::CannotOpen;
    std::optional<InputFile> input = InputFile::read(name, problem);
    // `status` is not touched on success.
    if (input) return input;
    if (problem == InputProblem::TooLarge) {
        out << name << " holds more than 4 GiB, more than any save database; terminating program\n";
        status = kExitDatabaseUnreadable;
    } else {
        out << "Unable to open input file " << name << ",   terminating program\n";
        status = kExitCannotOpenInput;
    }
    out << std::flush;
    return std::nullopt;
}

}  // namespace dbmaint
