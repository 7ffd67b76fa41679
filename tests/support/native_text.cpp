#include "native_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
        if (written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n') continue;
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

#else

std::string nativeText(std::string_view text) {
    return std::string(text);
}

std::string fromNativeText(std::string_view written) {
    return std::string(written);
}

int shellStatus(int returned) {
    return returned & 0xFF;
}

#endif

std::string readNativeTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return fromNativeText(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace testing_support
