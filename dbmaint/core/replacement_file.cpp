#include "replacement_file.h"

#include <cstdio>

#include "platform.h"

namespace dbmaint {

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::open(const std::string& target, Mode mode) {
    discard();
    if (target.empty() || platform::isDirectory(target)) return false;
    file_ = platform::createUniqueFile(target, mode == Mode::Text, temporary_);
    if (file_ == nullptr) return false;
    target_ = target;
    return true;
}

std::string ReplacementFile::commit(std::span<const std::uint8_t> bytes) {
    if (file_ == nullptr) return "the file is not open";
    std::string error;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error = platform::lastErrorText();
    }
    if (std::fflush(file_) != 0 && error.empty()) error = platform::lastErrorText();
    if (std::fclose(file_) != 0 && error.empty()) error = platform::lastErrorText();
    file_ = nullptr;
    if (error.empty()) error = platform::replaceFile(temporary_, target_);
    if (!error.empty()) {
        std::remove(temporary_.c_str());
    }
    temporary_.clear();
    return error;
}

std::string ReplacementFile::commit(std::string_view text) {
    return commit(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ReplacementFile::discard() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temporary_.c_str());
    temporary_.clear();
}

std::string replaceFileContents(const std::string& target, std::span<const std::uint8_t> bytes) {
    ReplacementFile file;
    if (!file.open(target, ReplacementFile::Mode::Binary)) {
        return platform::lastErrorText();
    }
    return file.commit(bytes);
}

}  // namespace dbmaint
