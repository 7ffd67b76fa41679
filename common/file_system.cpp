#include "file_system.h"

#include "file_platform.h"

namespace sds {

std::string SystemFileSystem::createBeside(const std::string& target, bool text, std::FILE*& file,
                                           std::string& path) {
    file = platform::createTemporaryBeside(target, text, path);
    return file != nullptr ? std::string() : platform::lastErrorText();
}

std::string SystemFileSystem::openForUpdate(const std::string& path, std::FILE*& file) {
    file = std::fopen(path.c_str(), "r+b");
    return file != nullptr ? std::string() : platform::lastErrorText();
}

std::string SystemFileSystem::write(std::FILE* file, std::span<const std::uint8_t> bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return platform::lastErrorText();
}

std::string SystemFileSystem::flushToDisk(std::FILE* file) {
    return platform::flushToDisk(file);
}

std::string SystemFileSystem::close(std::FILE* file) {
    return std::fclose(file) == 0 ? std::string() : platform::lastErrorText();
}

std::string SystemFileSystem::replace(const std::string& from, const std::string& to) {
    return platform::replaceFile(from, to);
}

void SystemFileSystem::remove(const std::string& path) {
    std::remove(path.c_str());
}

}  // namespace sds
