#include "replacement_file.h"

#include <cstdio>

#include "platform.h"

namespace dbmaint {

namespace {

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::open(const std::string& target, Mode mode) {
    discard();
    if (target.empty() || platform::isDirectory(target)) return false;
    std::string probe;
    std::FILE* file = platform::createTemporaryBeside(target, mode == Mode::Text, probe);
    if (file == nullptr) return false;
    std::fclose(file);
    std::remove(probe.c_str());
    target_ = target;
    mode_ = mode;
    return true;
}

std::string ReplacementFile::stage(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) return "the file was not opened";
    if (!staged_.empty()) std::remove(staged_.c_str());
    std::FILE* file = platform::createTemporaryBeside(target_, mode_ == Mode::Text, staged_);
    if (file == nullptr) return platform::lastErrorText();
    std::string error;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = platform::lastErrorText();
    }
    if (error.empty()) error = platform::flushToDisk(file);
    if (std::fclose(file) != 0 && error.empty()) error = platform::lastErrorText();
    if (!error.empty()) {
        std::remove(staged_.c_str());
        staged_.clear();
    }
    return error;
}

std::string ReplacementFile::stage(std::string_view text) {
    return stage(asBytes(text));
}

std::string ReplacementFile::commit() {
    if (staged_.empty()) return "nothing was written";
    platform::copyPermissions(target_, staged_);
    std::string error = platform::replaceFile(staged_, target_);
    if (!error.empty()) std::remove(staged_.c_str());
    staged_.clear();
    return error;
}

std::string ReplacementFile::replaceWith(std::span<const std::uint8_t> bytes) {
    std::string error = stage(bytes);
    return error.empty() ? commit() : error;
}

std::string ReplacementFile::replaceWith(std::string_view text) {
    return replaceWith(asBytes(text));
}

void ReplacementFile::discard() {
    if (!staged_.empty()) std::remove(staged_.c_str());
    staged_.clear();
    target_.clear();
}

}  // namespace dbmaint
