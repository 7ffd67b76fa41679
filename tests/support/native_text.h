#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// The tools write their console and report as text: a line ends in LF here
// and in CR LF on Windows. Tests state expected text with LF line ends.

// The text as the tools write it on this system.
std::string nativeText(std::string_view text);

// Text the tools wrote, with LF line ends. On Windows every LF must follow a
// CR (the test fails otherwise) and that CR is dropped.
std::string fromNativeText(std::string_view written);

// A text file the tools wrote, with LF line ends.
std::string readNativeTextFile(const std::string& path);

// An exit status as the shell shows it: the low 8 bits on POSIX systems, the
// whole value on Windows.
int shellStatus(int returned);

// A name (UTF-8) as the bytes an operator types for it at the console: on
// Windows in the console's code page, and nothing where that code page has no
// letter for one of its characters; elsewhere the name itself.
std::optional<std::string> typedAtConsole(const std::string& name);

}  // namespace testing_support
