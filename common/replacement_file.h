#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "file_system.h"

namespace sds {

// An output file that replaces its target only once it has been written
// completely: the bytes are staged in a temporary file beside the target,
// which is moved over it at commit. Until then an existing file of that name
// stays as it was; a staged file that is never committed is removed.
// A symbolic link is followed to the file it names, one yet to be made
// included; a loop of links is refused. A target that is no
// regular file (a device, a pipe) cannot be replaced: it is opened and
// written directly, as any program would, or refused where the caller says so.
class ReplacementFile {
  public:
    enum class Mode { Binary, Text };
    // What to do with a target that is a device or a pipe.
    enum class Devices { WriteInto, Refuse };
    // Takes the bytes of an output piece by piece, as they are produced.
    using ByteEmitter = std::function<void(std::span<const std::uint8_t>)>;

    explicit ReplacementFile(FileSystem& files) : files_(files) {}
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // Names the target and checks that it can be created or replaced: no
    // folder of that name, no read-only file, and a file can be created
    // beside it. False when it cannot.
    bool open(const std::string& target, Mode mode, Devices devices = Devices::WriteInto);
    bool isOpen() const { return !target_.empty(); }
    const std::string& target() const { return target_; }

    // Writes what `produce` hands over to a temporary file, as it comes, and
    // puts it on the disk. A failure gives the reason of the first call that
    // failed.
    FileStatus stage(const std::function<void(const ByteEmitter&)>& produce);
    // The same for text written to a stream.
    FileStatus stageText(const std::function<void(std::ostream&)>& produce);
    FileStatus stage(std::span<const std::uint8_t> bytes);
    FileStatus stage(std::string_view text);
    // The staged file, complete and closed, where one is staged: it may be
    // read back or changed in place before it is committed.
    const std::string& stagedPath() const { return staged_; }
    // Moves the staged file over the target.
    FileStatus commit();

    // Forgets the target; a staged file is removed and the target stays as it was.
    void discard();

  private:
    FileStatus stageDirect(const std::function<void(const ByteEmitter&)>& produce);

    FileSystem& files_;
    Mode mode_ = Mode::Binary;
    std::string target_;  // as named, for messages
    std::string path_;    // the file replaced: the target with links followed
    std::string staged_;
    std::FILE* direct_ = nullptr;  // an open device or pipe written in place
};

}  // namespace sds
