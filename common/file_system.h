#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "file_status.h"

namespace sds {

// The calls that put an output on the disk: creating a file, writing it,
// forcing it to the disk, closing it and moving it into place. Every output
// goes through them, so that a test can make any single call fail and check
// that no file is lost or left half-written. Names are UTF-8.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // A new, empty file beside `target` under a name of its own (see
    // platform::createTemporaryBeside); `file` and `path` are set on success.
    // Until it is moved into place or removed, an interrupted run removes it.
    virtual FileStatus createBeside(const std::string& target, bool text, std::FILE*& file,
                                    std::string& path) = 0;
    // An existing file, opened to change bytes in place (binary).
    virtual FileStatus openForUpdate(const std::string& path, std::FILE*& file) = 0;
    virtual FileStatus write(std::FILE* file, std::span<const std::uint8_t> bytes) = 0;
    virtual FileStatus flushToDisk(std::FILE* file) = 0;
    // Closes the file whatever happens; the reason when its last bytes could
    // not be written.
    virtual FileStatus close(std::FILE* file) = 0;
    // Moves `from` over `to`, replacing it.
    virtual FileStatus replace(const std::string& from, const std::string& to) = 0;
    // Puts the entries of the folder that holds `path` on the disk.
    virtual FileStatus flushFolder(const std::string& path) = 0;
    // Removes a file of this run's own; a failure leaves nothing more to do.
    virtual void remove(const std::string& path) = 0;
};

// The files of the system the program runs on. The temporary files of
// `tool` carry its name (see platform::temporaryNameFor).
class SystemFileSystem final : public FileSystem {
  public:
    explicit SystemFileSystem(std::string_view tool) : tool_(tool) {}

    FileStatus createBeside(const std::string& target, bool text, std::FILE*& file,
                            std::string& path) override;
    FileStatus openForUpdate(const std::string& path, std::FILE*& file) override;
    FileStatus write(std::FILE* file, std::span<const std::uint8_t> bytes) override;
    FileStatus flushToDisk(std::FILE* file) override;
    FileStatus close(std::FILE* file) override;
    FileStatus replace(const std::string& from, const std::string& to) override;
    FileStatus flushFolder(const std::string& path) override;
    void remove(const std::string& path) override;

  private:
    std::string tool_;
};

// Moves a staged file over its target (which takes the target's permission
// bits) and puts the move on the disk, so that it survives a power cut. A
// staged file that cannot be moved is removed; the target stays as it was.
FileStatus moveIntoPlace(FileSystem& files, const std::string& staged, const std::string& target);

}  // namespace sds
