/*
 * Lists a folder one level deep as a map from name to bytes, and refills a folder from such a map.
 */
#include "folder_contents.h"

#include <fstream>
#include <iterator>

namespace testing_support {

FolderContents contentsOf(const std::filesystem::path& folder) {
    FolderContents files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_directory()) {
            // A subfolder is listed under its name with this marker in place of bytes; what it
            // holds is not read.
            files[entry.path().filename().string()] = "(a folder)";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void fill(const std::filesystem::path& folder, const FolderContents& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Takes a subfolder with everything in it.
        std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
}

}  // namespace testing_support
