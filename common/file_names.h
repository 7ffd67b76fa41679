#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// File names are held as UTF-8 everywhere inside both tools and turned into
// the system's own form only at the call that reaches the system. On Windows
// that is UTF-16 through the wide calls, so that any name the system allows
// (a Cyrillic folder on an English system, say) can be opened; the narrow
// calls would see it through the ANSI code page and fail.
namespace sds::platform {

// The path of a UTF-8 name, for the standard library's file calls.
std::filesystem::path pathOf(const std::string& name);
// The UTF-8 name of a path.
std::string nameOf(const std::filesystem::path& path);

// std::fopen for a UTF-8 name.
std::FILE* openFile(const std::string& name, const char* mode);

// A file opened for reading that is closed however reading ends.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using ReadingFile = std::unique_ptr<std::FILE, FileCloser>;
// std::remove for a UTF-8 name; false when the file could not be removed.
bool removeFile(const std::string& name);

// The program's arguments as UTF-8: on Windows read from the system's wide
// command line, since `argv` holds them in the ANSI code page, where a name
// outside it is already lost.
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

// A file name typed at the console, as UTF-8. On Windows the console hands
// over its input in its own code page; elsewhere the bytes are the name.
std::string nameTypedAtConsole(const std::string& typed);

}  // namespace sds::platform
