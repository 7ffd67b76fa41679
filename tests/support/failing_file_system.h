#pragma once

#include <string>
#include <vector>

#include "file_system.h"

namespace testing_support {

// The system's files, with the Nth call that puts an output on the disk
// (counting from 1) failing; 0 fails none. Removing a file never fails.
class FailingFileSystem final : public sds::FileSystem {
  public:
    explicit FailingFileSystem(int failingCall) : failingCall_(failingCall) {}
    // How many calls were made (that could fail).
    int calls() const { return calls_; }
    // The moves into place and folder flushes, in order: "replace TO" and
    // "flush folder PATH".
    const std::vector<std::string>& moves() const { return moves_; }

    sds::FileStatus createBeside(const std::string& target, bool text, std::FILE*& file,
                                 std::string& path) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        return real_.createBeside(target, text, file, path);
    }
    sds::FileStatus openForUpdate(const std::string& path, std::FILE*& file) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        return real_.openForUpdate(path, file);
    }
    sds::FileStatus write(std::FILE* file, std::span<const std::uint8_t> bytes) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        return real_.write(file, bytes);
    }
    sds::FileStatus flushToDisk(std::FILE* file) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        return real_.flushToDisk(file);
    }
    sds::FileStatus close(std::FILE* file) override {
        // The file is closed even when closing reports a failure.
        sds::FileStatus closed = real_.close(file);
        return failsNow() ? sds::FileStatus::failure(kFailure) : closed;
    }
    sds::FileStatus replace(const std::string& from, const std::string& to) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        moves_.push_back("replace " + to);
        return real_.replace(from, to);
    }
    sds::FileStatus flushFolder(const std::string& path) override {
        if (failsNow()) return sds::FileStatus::failure(kFailure);
        moves_.push_back("flush folder " + path);
        return real_.flushFolder(path);
    }
    void remove(const std::string& path) override { real_.remove(path); }

    static constexpr const char* kFailure = "injected failure";

  private:
    bool failsNow() { return ++calls_ == failingCall_; }

    sds::SystemFileSystem real_{"test"};
    int failingCall_;
    int calls_ = 0;
    std::vector<std::string> moves_;
};

}  // namespace testing_support
