#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace sds {

// The calls that put an output on the disk: creating a file, writing it,
// forcing it to the disk, closing it and moving it into place. Every output
// goes through them, so that a test can make any single call fail and check
// that no file is lost or left half-written. Each returns an empty string on
// success, otherwise the reason.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // A new, empty file beside `target` under a name of its own (see
    // platform::createTemporaryBeside); `file` and `path` are set on success.
    virtual std::string createBeside(const std::string& target, bool text, std::FILE*& file,
                                     std::string& path) = 0;
    // An existing file, opened to change bytes in place (binary).
    virtual std::string openForUpdate(const std::string& path, std::FILE*& file) = 0;
    virtual std::string write(std::FILE* file, std::span<const std::uint8_t> bytes) = 0;
    virtual std::string flushToDisk(std::FILE* file) = 0;
    // Closes the file whatever happens; the reason when its last bytes could
    // not be written.
    virtual std::string close(std::FILE* file) = 0;
    // Moves `from` over `to`, replacing it.
    virtual std::string replace(const std::string& from, const std::string& to) = 0;
    // Removes a file of this run's own; a failure leaves nothing more to do.
    virtual void remove(const std::string& path) = 0;
};

// The files of the system the program runs on.
class SystemFileSystem final : public FileSystem {
  public:
    std::string createBeside(const std::string& target, bool text, std::FILE*& file,
                             std::string& path) override;
    std::string openForUpdate(const std::string& path, std::FILE*& file) override;
    std::string write(std::FILE* file, std::span<const std::uint8_t> bytes) override;
    std::string flushToDisk(std::FILE* file) override;
    std::string close(std::FILE* file) override;
    std::string replace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
};

}  // namespace sds
