#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sds_fixture.h"

namespace testing_support {

// A fresh empty directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;
    std::string console;  // standard output
};

// Runs the real dbmaint executable in `dir` with the given arguments and
// standard input text.
RunResult runDbmaintExe(const TempDir& dir, const std::vector<std::string>& args,
                        const std::string& input);

// Runs dbmaint in-process with string streams (in the current directory).
RunResult runInProcess(const std::vector<std::string>& args, const std::string& input);

}  // namespace testing_support
