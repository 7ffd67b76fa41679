#pragma once

#include <string>
#include <utility>

namespace sds {

// The outcome of a file operation: success, or why it failed, in the words
// the system gave. Marked [[nodiscard]] so that no failure goes unseen.
class [[nodiscard]] FileStatus {
  public:
    FileStatus() = default;  // success
    static FileStatus failure(std::string reason) {
        FileStatus status;
        status.reason_ = reason.empty() ? "unknown error" : std::move(reason);
        return status;
    }

    bool ok() const { return reason_.empty(); }
    // Empty for success.
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

}  // namespace sds
