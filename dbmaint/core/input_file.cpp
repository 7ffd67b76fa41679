/*
 * Loads a database whole through the shared file reader, with a cap on its size, and sorts a
 * failure into one of two problems; on success `problem` is left as it was.
 */
#include "input_file.h"

#include "record_layout.h"
#include "whole_file.h"

namespace dbmaint {

std::optional<InputFile> InputFile::read(const std::string& name, InputProblem& problem) {
    sds::WholeFileRead read =
        sds::readWholeFile(name, sds::WholeFile::ToItsEnd, sds::layout::kLargestDatabase);
    if (!read.bytes) {
        problem = read.tooLarge ? InputProblem::TooLarge : InputProblem::CannotOpen;
        return std::nullopt;
    }
    return InputFile(std::move(*read.bytes));
}

}  // namespace dbmaint
