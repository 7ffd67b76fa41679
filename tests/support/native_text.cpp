/*
 * Converts between LF text and what the tools write on the system at hand, with one set of
 * functions for Windows and another, mostly passing text through, for the rest.
 * `readNativeTextFile` serves both: it reads raw bytes and leaves the line ends to
 * `fromNativeText`.
 */
#include "native_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

#ifdef _WIN32

std::string nativeText(std::string_view text) {
    std::string native;
    native.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') native += '\r';
        native += c;
    }
    return native;
}

std::string fromNativeText(std::string_view written) {
    std::string text;
    text.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Only a CR directly before an LF is dropped, so "a\r\nb" gives "a\nb" while a lone CR
        // stays in the text.
        if (written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n') continue;
        // Looks back in `written`, since the CR never reached `text`.
        if (written[i] == '\n' && (i == 0 || written[i - 1] != '\r')) {
            ADD_FAILURE() << "a line feed without a carriage return at byte " << i;
        }
        text += written[i];
    }
    return text;
}

int shellStatus(int returned) {
    return returned;
}

std::optional<std::string> typedAtConsole(const std::string& name) {
    const int length = static_cast<int>(name.size());
    // UTF-16 needs no more units than UTF-8 needs bytes, so the byte count is room enough; the
    // resize then cuts to the length converted.
    std::wstring wide(name.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, name.data(), length, wide.data(), length)));
    // Without a console the code page of the system stands in for it.
    const UINT codePage = GetConsoleCP() != 0 ? GetConsoleCP() : GetACP();
    if (codePage == CP_UTF8) return name;
    std::string typed(wide.size() * 4, '\0');
    BOOL unrepresentable = FALSE;
    typed.resize(static_cast<std::size_t>(
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), typed.data(),
                            static_cast<int>(typed.size()), nullptr, &unrepresentable)));
    // Set when a default character had to stand in for a letter the code page lacks.
    if (unrepresentable) return std::nullopt;
    return typed;
}

#else

std::optional<std::string> typedAtConsole(const std::string& name) {
    return name;
}

std::string nativeText(std::string_view text) {
    return std::string(text);
}

std::string fromNativeText(std::string_view written) {
    return std::string(written);
}

int shellStatus(int returned) {
    // A return of 256 shows as 0, and -1 as 255.
    return returned & 0xFF;
}

#endif

std::string readNativeTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return fromNativeText(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace testing_support
