#pragma once

#include <cstdio>
#include <string>

// What differs between operating systems: creating a fresh temporary file
// beside another and moving it over that file in one step.
namespace dbmaint::platform {

// Creates a new, empty file whose name starts with `stem` and that did not
// exist before. Returns nullptr (and leaves `path` empty) when none can be
// created. Text files translate line ends where the system does.
std::FILE* createUniqueFile(const std::string& stem, bool text, std::string& path);

// Moves `from` over `to`, replacing it. Returns an empty string on success,
// otherwise the reason.
std::string replaceFile(const std::string& from, const std::string& to);

bool isDirectory(const std::string& path);

// The reason for the last failed C library call.
std::string lastErrorText();

}  // namespace dbmaint::platform
