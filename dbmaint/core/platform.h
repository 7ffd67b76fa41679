#pragma once

#include <cstdio>
#include <string>

// What differs between operating systems: temporary files beside a target,
// forcing written bytes to the disk, and moving a file over another.
namespace dbmaint::platform {

// Creates a new, empty file in the folder of `target` under a short name of
// its own that did not exist before. Returns nullptr (and leaves `path`
// empty) when none can be created. Text files translate line ends where the
// system does.
std::FILE* createTemporaryBeside(const std::string& target, bool text, std::string& path);

// Flushes the file's buffers and asks the system to put its bytes on the
// disk. Returns an empty string on success, otherwise the reason.
std::string flushToDisk(std::FILE* file);

// Gives `to` the permission bits of `from`, when `from` exists.
void copyPermissions(const std::string& from, const std::string& to);

// Moves `from` over `to`, replacing it. Returns an empty string on success,
// otherwise the reason.
std::string replaceFile(const std::string& from, const std::string& to);

bool isDirectory(const std::string& path);

// The reason for the last failed C library call.
std::string lastErrorText();

}  // namespace dbmaint::platform
