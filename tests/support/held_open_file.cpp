/*
 * Keeps one read handle open from constructor to destructor; a file that cannot be opened leaves
 * `handle_` null, so there is nothing to close.
 */
#include "held_open_file.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

#ifdef _WIN32

HeldOpenFile::HeldOpenFile(const std::string& path) {
    // Sharing only reads makes Windows turn down opens for writing or deleting until the handle is
    // closed.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) handle_ = handle;
}

HeldOpenFile::~HeldOpenFile() {
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

#else

HeldOpenFile::HeldOpenFile(const std::string& path) {
    handle_ = std::fopen(path.c_str(), "rb");
}

HeldOpenFile::~HeldOpenFile() {
    if (handle_ != nullptr) std::fclose(static_cast<std::FILE*>(handle_));
}

#endif

}  // namespace testing_support
