#include "test_support.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/program.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("dbmaint-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

namespace {

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

}  // namespace

RunResult runDbmaintExe(const TempDir& dir, const std::vector<std::string>& args,
                        const std::string& input) {
    const std::string inputFile = (dir.path() / ".stdin").string();
    const std::string outputFile = (dir.path() / ".stdout").string();
    {
        std::ofstream in(inputFile, std::ios::binary);
        in << input;
    }
    std::ostringstream command;
    command << "cd " << shellQuote(dir.path().string()) << " && " << shellQuote(DBMAINT_EXE);
    for (const std::string& a : args) command << ' ' << shellQuote(a);
    command << " < " << shellQuote(inputFile) << " > " << shellQuote(outputFile);
    const int raw = std::system(command.str().c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(outputFile, std::ios::binary);
    std::ostringstream text;
    text << out.rdbuf();
    result.console = text.str();
    fs::remove(inputFile);
    fs::remove(outputFile);
    return result;
}

RunResult runInProcess(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunResult result;
    result.status = dbmaint::runDbmaint(args, in, out);
    result.console = out.str();
    return result;
}

}  // namespace testing_support
