#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "byte_buffer.h"
#include "byte_view.h"

namespace dbclean {

// The cleaner's access to the database files, so that runs can be driven without a disk.
class FileStore {
  public:
    using ChunkConsumer = std::function<void(ByteSpan)>;

    virtual ~FileStore() = default;

    // Where the files are, as the operator should look for them: the full path of the folder.
    virtual std::string folder() const = 0;

    // The whole file as raw bytes: its length is measured first, then that many bytes are
    // read. Nothing when it cannot be opened or yields fewer bytes than measured.
    virtual std::optional<ByteBuffer> readWhole(const std::string& name) = 0;

    // Reads the first `count` bytes of the file and hands them on, in order, in chunks of any
    // size; false when it cannot be opened or is shorter.
    virtual bool readExactly(const std::string& name, std::size_t count,
                             const ChunkConsumer& consume) = 0;

    // Creates or truncates the file and writes the bytes; false when any of that fails, and
    // when the name is taken by something other than a regular file.
    virtual bool writeWhole(const std::string& name, ByteSpan bytes) = 0;

    // Overwrites bytes of an existing file in place, starting at `offset`, leaving the rest
    // as it is; false when the file cannot be opened or written.
    virtual bool overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) = 0;
};

// Files in one directory of the file system, opened in binary mode.
class DirectoryFileStore : public FileStore {
  public:
    explicit DirectoryFileStore(std::filesystem::path directory)
        : directory_(std::move(directory)) {}

    std::string folder() const override;
    std::optional<ByteBuffer> readWhole(const std::string& name) override;
    bool readExactly(const std::string& name, std::size_t count,
                     const ChunkConsumer& consume) override;
    bool writeWhole(const std::string& name, ByteSpan bytes) override;
    bool overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) override;

  private:
    std::filesystem::path directory_;
};

}  // namespace dbclean
