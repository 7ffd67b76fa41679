#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace dbmaint {

// An output file that replaces its target only once it has been written
// completely: the bytes go to a temporary file beside the target, which is
// renamed over it at commit. Until then an existing file of that name stays as
// it was; an uncommitted temporary file is removed.
class ReplacementFile {
  public:
    enum class Mode { Binary, Text };

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // False when the target cannot be created or replaced (a directory of that
    // name, a folder that does not exist or cannot be written).
    bool open(const std::string& target, Mode mode);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& target() const { return target_; }

    // Writes the bytes, flushes them and moves the file into place. Returns an
    // empty string on success, otherwise the reason.
    std::string commit(std::span<const std::uint8_t> bytes);
    std::string commit(std::string_view text);

    // Drops the temporary file; the target stays as it was.
    void discard();

  private:
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
};

// Writes `bytes` as the whole new content of `target`, safely. Returns an
// empty string on success, otherwise the reason. Opening failures return the
// reason too.
std::string replaceFileContents(const std::string& target, std::span<const std::uint8_t> bytes);

}  // namespace dbmaint
