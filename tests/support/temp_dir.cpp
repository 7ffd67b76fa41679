#include "temp_dir.h"

#include <random>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // A random name, so that test programs running side by side never share a folder.
    std::random_device random;
    for (;;) {
        path_ = fs::temp_directory_path() /
                ("sds-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        if (fs::create_directories(path_)) return;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace testing_support
