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
    if (target.empty()) return false;
    const std::string path = platform::followLinks(target);
    if (platform::isDirectory(path)) return false;
    const bool text = mode == Mode::Text;
    if (platform::isSpecialFile(path)) {
        direct_ = std::fopen(path.c_str(), text ? "w" : "wb");
        if (direct_ == nullptr) return false;
    } else {
        if (platform::isReadOnly(path)) return false;
        std::string probe;
        std::FILE* file = platform::createTemporaryBeside(path, text, probe);
        if (file == nullptr) return false;
        std::fclose(file);
        std::remove(probe.c_str());
    }
    target_ = target;
    path_ = path;
    mode_ = mode;
    return true;
}

std::string ReplacementFile::stage(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) return "the file was not opened";
    if (direct_ != nullptr) {
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), direct_) != bytes.size()) {
            return platform::lastErrorText();
        }
        return std::fflush(direct_) == 0 ? std::string() : platform::lastErrorText();
    }
    if (!staged_.empty()) std::remove(staged_.c_str());
    std::FILE* file = platform::createTemporaryBeside(path_, mode_ == Mode::Text, staged_);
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
    if (direct_ != nullptr) {
        const bool closed = std::fclose(direct_) == 0;
        direct_ = nullptr;
        return closed ? std::string() : platform::lastErrorText();
    }
    if (staged_.empty()) return "nothing was written";
    platform::copyPermissions(path_, staged_);
    std::string error = platform::replaceFile(staged_, path_);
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
    if (direct_ != nullptr) std::fclose(direct_);
    direct_ = nullptr;
    if (!staged_.empty()) std::remove(staged_.c_str());
    staged_.clear();
    target_.clear();
    path_.clear();
}

}  // namespace dbmaint
