#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Every file of a folder with its bytes, by name.
using FolderContents = std::map<std::string, std::string>;

FolderContents contentsOf(const std::filesystem::path& folder);

// Empties the folder and writes the files into it.
void fill(const std::filesystem::path& folder, const FolderContents& files);

}  // namespace testing_support
