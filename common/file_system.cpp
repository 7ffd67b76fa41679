#include "file_system.h"

#include <utility>

#include "file_platform.h"

namespace sds {

FileStatus SystemFileSystem::createBeside(const std::string& target, bool text, std::FILE*& file,
                                          std::string& path) {
    file = platform::createTemporaryBeside(target, text, path);
    return file != nullptr ? FileStatus() : FileStatus::failure(platform::lastErrorText());
}

FileStatus SystemFileSystem::openForUpdate(const std::string& path, std::FILE*& file) {
    file = std::fopen(path.c_str(), "r+b");
    return file != nullptr ? FileStatus() : FileStatus::failure(platform::lastErrorText());
}

FileStatus SystemFileSystem::write(std::FILE* file, std::span<const std::uint8_t> bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return FileStatus::failure(platform::lastErrorText());
}

FileStatus SystemFileSystem::flushToDisk(std::FILE* file) {
    return platform::flushToDisk(file);
}

FileStatus SystemFileSystem::close(std::FILE* file) {
    return std::fclose(file) == 0 ? FileStatus() : FileStatus::failure(platform::lastErrorText());
}

FileStatus SystemFileSystem::replace(const std::string& from, const std::string& to) {
    return platform::replaceFile(from, to);
}

void SystemFileSystem::remove(const std::string& path) {
    std::remove(path.c_str());
}

}  // namespace sds
