/*
 * Carries out each step of writing an output through the platform calls and the C stream, turning
 * failures into a FileStatus, and keeps the process-wide interruption notes in step with the disk.
 * A new output is created beside its target, written, flushed and closed, and then handed to
 * moveIntoPlace. A staged name holds one of the few note slots from createBeside until replace
 * succeeds or remove is called.
 */
#include "file_system.h"

#include <utility>

#include "file_names.h"
#include "file_platform.h"
#include "interruption.h"

namespace sds {

FileStatus SystemFileSystem::createBeside(const std::string& target, bool text, std::FILE*& file,
                                          std::string& path) {
    // An interruption waits until the new file is noted for removal.
    const interruption::Deferred deferred;
    file = platform::createTemporaryBeside(target, tool_, text, path);
    if (file == nullptr) return FileStatus::failure(platform::lastErrorText());
    const interruption::Noting noted = interruption::noteStaged(path);
    if (noted == interruption::Noting::Noted) return {};
    // Without a note the handler could not remove this file, so it is given up here and the caller
    // gets a null file and an empty path.
    std::fclose(file);
    file = nullptr;
    (void)platform::removeFile(path);
    path.clear();
    return FileStatus::failure(noted == interruption::Noting::NameTooLong
                                   ? "the name of the folder is too long"
                                   : "too many outputs are being written at once");
}

FileStatus SystemFileSystem::openForUpdate(const std::string& path, std::FILE*& file) {
    file = platform::openForUpdate(path);
    return file != nullptr ? FileStatus() : FileStatus::failure(platform::lastErrorText());
}

FileStatus SystemFileSystem::write(std::FILE* file, std::span<const std::uint8_t> bytes) {
    // Success may only mean that the stream's buffer took the bytes; a full disk can first show in
    // flushToDisk or close. An empty span succeeds, as 0 equals 0.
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
    // An interruption sees the file either staged or in place, never both.
    const interruption::Deferred deferred;
    FileStatus moved = platform::replaceFile(from, to);
    if (moved.ok()) {
        // Frees the slot for a later output; after a failed move the note stays, since the staged
        // file still exists.
        interruption::noteGone(from);
        interruption::noteMovedIntoPlace(to);
    }
    return moved;
}

FileStatus SystemFileSystem::flushFolder(const std::string& path) {
    return platform::flushFolderOf(path);
}

void SystemFileSystem::remove(const std::string& path) {
    const interruption::Deferred deferred;
    (void)platform::removeFile(path);
    interruption::noteGone(path);
}

FileStatus moveIntoPlace(FileSystem& files, const std::string& staged, const std::string& target) {
    // Done before the move, so that the target never appears with the temporary file's
    // permissions.
    platform::copyPermissions(target, staged);
    if (FileStatus moved = files.replace(staged, target); !moved.ok()) {
        files.remove(staged);
        return moved;
    }
    if (FileStatus flushed = files.flushFolder(target); !flushed.ok()) {
        // Unlike a failed move, this failure leaves the new contents under the target's name.
        return FileStatus::failure("it is in place, but its folder could not be put on the disk: " +
                                   flushed.reason());
    }
    return {};
}

}  // namespace sds
