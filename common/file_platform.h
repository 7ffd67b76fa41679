#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "file_status.h"

// What differs between operating systems: temporary files beside a target,
// forcing written bytes to the disk, and moving a file over another. Every
// name is UTF-8 (see file_names.h).
namespace sds::platform {

// The name of the temporary file that stands in for `targetName` (a file
// name without its folder) while `tool` (process `processId`) writes it,
// e.g. "out.sds.dbmaint-1234.tmp", so that one left behind by a killed
// process says what it was. `attempt` counts names found taken.
std::string temporaryNameFor(std::string_view targetName, std::string_view tool, int processId,
                             int attempt);

// Creates a new, empty file in the folder of `target` under a name of its own
// that did not exist before (see temporaryNameFor). Returns nullptr (and
// leaves `path` empty) when none can be created. Text files translate line
// ends where the system does. The file may be removed while it is open.
std::FILE* createTemporaryBeside(const std::string& target, std::string_view tool, bool text,
                                 std::string& path);

// An existing file, opened to change bytes in place (binary); it may be
// removed while it is open.
std::FILE* openForUpdate(const std::string& path);

// Flushes the file's buffers and asks the system to put its bytes on the
// disk.
FileStatus flushToDisk(std::FILE* file);

// Asks the system to start putting the bytes written so far on the disk,
// without waiting, so that the closing flushToDisk has little left to wait
// for. Only a hint: nothing happens where the system offers no such call.
void startWriteback(std::FILE* file);

// Reads the first `into.size()` bytes of `file`, opened for reading and at
// its start, into `into`: a large regular file on two threads at once where
// the system allows, since the first touch of fresh memory is most of the
// cost of reading. The file's position is then after what was read. The
// number of bytes read (fewer at its end), or nothing when reading fails.
std::optional<std::size_t> readFromStart(std::FILE* file, std::span<std::uint8_t> into);

// Gives `to` the permission bits of `from`, when `from` exists.
void copyPermissions(const std::string& from, const std::string& to);

// Moves `from` over `to`, replacing it.
FileStatus replaceFile(const std::string& from, const std::string& to);

// Puts the folder entries of the folder that holds `path` on the disk, so
// that a file just moved there is still there after a power cut. Where moving
// a file already waits for that (Windows), there is nothing to do.
FileStatus flushFolderOf(const std::string& path);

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

// Whether writing both names would write the same file: the same existing
// file, or, for a file yet to be made, the same place once the folders and
// links on the way are followed (letter case aside on Windows).
bool isSameTarget(const std::string& a, const std::string& b);

// The path with every symbolic link followed, to the file the last link
// names whether that file exists or not (a dangling link leads to where its
// file will be made). The path itself when it names no link, or names a
// chain of links that loops or cannot be read (see isSymbolicLink).
std::string followLinks(const std::string& path);

// Whether the path itself is a symbolic link (existing target or not).
bool isSymbolicLink(const std::string& path);

// The reason for the last failed C library call.
std::string lastErrorText();

}  // namespace sds::platform
