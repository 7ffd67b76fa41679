#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "byte_buffer.h"
#include "byte_view.h"
#include "file_system.h"
#include "replacement_file.h"

namespace dbclean {

using ByteBuffer = sds::ByteBuffer;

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

    // Writes the file anew with the bytes; false when any of that fails, and when the name is
    // taken by something other than a regular file. The new file is staged: until commit()
    // moves it over the name, a file of that name stays as it was, and reads and overwrites
    // of the name reach the staged file.
    virtual bool writeWhole(const std::string& name, ByteSpan bytes) = 0;

    // Overwrites bytes of an existing file in place, starting at `offset`, leaving the rest
    // as it is; false when the file cannot be opened or written.
    virtual bool overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) = 0;

    // Moves the staged file over the name; false when it cannot be.
    virtual bool commit(const std::string& name) = 0;
};

// Files in one directory of the file system, opened in binary mode; written through `files`.
// Staged files that were never committed are removed with the store.
class DirectoryFileStore : public FileStore {
  public:
    DirectoryFileStore(std::filesystem::path directory, sds::FileSystem& files)
        : directory_(std::move(directory)), files_(files) {}

    std::string folder() const override;
    std::optional<ByteBuffer> readWhole(const std::string& name) override;
    bool readExactly(const std::string& name, std::size_t count,
                     const ChunkConsumer& consume) override;
    bool writeWhole(const std::string& name, ByteSpan bytes) override;
    bool overwriteAt(const std::string& name, std::size_t offset, ByteSpan bytes) override;
    bool commit(const std::string& name) override;

  private:
    // The file of the name in the directory (UTF-8).
    std::string pathOf(const std::string& name) const;
    // The staged file of the name where there is one, otherwise the file of the name.
    std::string current(const std::string& name) const;

    std::filesystem::path directory_;
    sds::FileSystem& files_;
    std::map<std::string, std::unique_ptr<sds::ReplacementFile>> outputs_;
};

}  // namespace dbclean
