#include "input_file.h"

#include "whole_file.h"

namespace dbmaint {

std::optional<InputFile> InputFile::read(const std::string& name) {
    std::optional<sds::ByteBuffer> bytes = sds::readWholeFile(name, sds::WholeFile::ToItsEnd);
    if (!bytes) return std::nullopt;
    return InputFile(std::move(*bytes));
}

}  // namespace dbmaint
