/*
 * Carries file names between UTF-8 strings, std::filesystem paths and the calls that open or
 * remove files. The path conversions are shared by every system, while the rest has one version
 * for Windows and one for the others, where the bytes pass through unchanged. On Windows, each
 * text conversion calls the system twice, first to measure and then to fill.
 */
#include "file_names.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
// windows.h comes first.
#include <shellapi.h>
#endif

namespace sds::platform {

namespace fs = std::filesystem;

std::filesystem::path pathOf(const std::string& name) {
    // A u8string is read as UTF-8 on every system; a plain string would be
    // read in the ANSI code page on Windows.
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string nameOf(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& text, UINT codePage) {
    // The system call rejects a length of zero, so empty text returns before it.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, result.data(), needed);
    return result;
}

std::string utf8(const wchar_t* text) {
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A length of -1 counts the terminating zero too: "ab" needs 3, empty text 1, and a failure
    // gives 0.
    if (needed <= 1) return {};
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), needed, nullptr, nullptr);
    result.pop_back();  // the terminating zero
    return result;
}

}  // namespace

std::FILE* openFile(const std::string& name, const char* mode) {
    return _wfopen(pathOf(name).c_str(), wide(mode, CP_UTF8).c_str());
}

bool removeFile(const std::string& name) {
    return _wremove(pathOf(name).c_str()) == 0;
}

std::vector<std::string> commandLineArguments(int argc, char* argv[]) {
    int count = 0;
    wchar_t** wideArgs = CommandLineToArgvW(GetCommandLineW(), &count);
    // Clamping the start to argc keeps the range empty, not reversed, when argc is 0.
    if (wideArgs == nullptr) return {argv + std::min(argc, 1), argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(utf8(wideArgs[i]));
    // The array and its strings share one block, freed only once every argument is copied.
    LocalFree(wideArgs);
    return args;
}

std::string nameTypedAtConsole(const std::string& typed) {
    const std::wstring name = wide(typed, GetConsoleCP());
    // An empty result also means a failed conversion, so the typed bytes are returned unchanged.
    return name.empty() ? typed : utf8(name.c_str());
}

#else

std::FILE* openFile(const std::string& name, const char* mode) {
    return std::fopen(name.c_str(), mode);
}

bool removeFile(const std::string& name) {
    return std::remove(name.c_str()) == 0;
}

std::vector<std::string> commandLineArguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

std::string nameTypedAtConsole(const std::string& typed) {
    return typed;
}

#endif

}  // namespace sds::platform
