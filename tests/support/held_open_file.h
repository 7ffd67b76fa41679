#pragma once

#include <string>

namespace testing_support {

// Holds a file open the way a running server holds its database: other
// programs may read it, but on Windows none may write, delete or replace it
// while it is held. POSIX systems let such a file be replaced regardless.
class HeldOpenFile {
  public:
    explicit HeldOpenFile(const std::string& path);
    ~HeldOpenFile();
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

    bool held() const { return handle_ != nullptr; }

  private:
    void* handle_ = nullptr;
};

}  // namespace testing_support
