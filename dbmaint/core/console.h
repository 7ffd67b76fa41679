#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dbmaint {

// Thrown when standard input ends while a prompt waits for an answer; the
// program flow catches it and stops the run without writing anything.
struct InputEnded {};

// The operator's console: answers come from `in`, messages go to `out`.
// Every complete line is flushed so that progress shows as it happens.
class Console {
  public:
    Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    std::ostream& out() { return out_; }

    // Prints the text and a newline, then flushes.
    void line(std::string_view text = {});

    // The next character that is not a blank or a line end.
    char readChar();
    // One word: leading blanks and line ends skipped, ends at the next blank.
    std::string readWord();
    // Discards input up to and including the next line feed or carriage return.
    void discardThroughLineEnd();
    // Discards the rest of the current line (through its line feed).
    void discardRestOfLine();
    // A whole line without its line end; at most `limit` characters are kept
    // and the rest of the line is discarded.
    std::string readLine(std::size_t limit);
    // A signed decimal that fits in 32 bits, after blanks and line ends.
    // Anything else: the rest of the line is discarded and nothing is returned.
    std::optional<std::int32_t> readNumber();
    // Shows the prompt and reads a number; after an entry that is not one,
    // says that a number is expected and shows the prompt again.
    std::int32_t askNumber(const std::function<void()>& prompt);

  private:
    int peekOrThrow();
    void skipBlanks();

    std::istream& in_;
    std::ostream& out_;
};

}  // namespace dbmaint
