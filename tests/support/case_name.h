#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// A name for a case of a parameterised test: the letters and digits of the
// text that sets the case apart (every run of anything else becomes one '_'),
// then the case's place in its table, which keeps names unique:
// "B 1\nQ\n" at place 0 gives "B_1_Q_0".
inline std::string caseName(std::string_view text, std::size_t index) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() != '_') name += '_';
    return name + std::to_string(index);
}

}  // namespace testing_support
