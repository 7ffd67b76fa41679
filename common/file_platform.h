#pragma once

#include <cstdio>
#include <string>

#include "file_status.h"

// What differs between operating systems: temporary files beside a target,
// forcing written bytes to the disk, and moving a file over another.
namespace sds::platform {

// Creates a new, empty file in the folder of `target` under a short name of
// its own that did not exist before. Returns nullptr (and leaves `path`
// empty) when none can be created. Text files translate line ends where the
// system does.
std::FILE* createTemporaryBeside(const std::string& target, bool text, std::string& path);

// Flushes the file's buffers and asks the system to put its bytes on the
// disk.
FileStatus flushToDisk(std::FILE* file);

// Asks the system to start putting the bytes written so far on the disk,
// without waiting, so that the closing flushToDisk has little left to wait
// for. Only a hint: nothing happens where the system offers no such call.
void startWriteback(std::FILE* file);

// Gives `to` the permission bits of `from`, when `from` exists.
void copyPermissions(const std::string& from, const std::string& to);

// Moves `from` over `to`, replacing it.
FileStatus replaceFile(const std::string& from, const std::string& to);

bool isDirectory(const std::string& path);

// An existing regular file (after following links): no folder, device or pipe.
bool isRegularFile(const std::string& path);

// An existing file that is neither a regular file nor a folder: a device or
// a pipe, which can be written but not replaced.
bool isSpecialFile(const std::string& path);

// An existing file that this user must not write: one without write
// permission (even where the system would let an administrator write it, since
// an operator marks a file read-only to keep it), or with the read-only
// attribute on Windows.
bool isReadOnly(const std::string& path);

// Whether both names lead to the same existing file (through links, another
// spelling of the path or another hard link).
bool isSameFile(const std::string& a, const std::string& b);

// The path with every symbolic link followed; the path itself when it names
// no link (or the link cannot be followed).
std::string followLinks(const std::string& path);

// The reason for the last failed C library call.
std::string lastErrorText();

}  // namespace sds::platform
