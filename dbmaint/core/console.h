#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "code_page.h"
#include "shown_text.h"

namespace dbmaint {

// Thrown when standard input ends while a prompt waits for an answer; the
// program flow catches it and stops the run without writing anything.
struct InputEnded {};

// Passes output on to another stream buffer and remembers whether the
// last character written ended a line, and the last line it ended.
class LineTrackingBuffer : public std::streambuf {
  public:
    explicit LineTrackingBuffer(std::streambuf* target) : target_(target) {}
    bool atLineStart() const { return last_ == '\n'; }
    // The last complete line, with its line feed (the start of a very long
    // one).
    const std::string& lastLine() const { return lastLine_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    void track(std::string_view text);

    std::streambuf* target_;
    int last_ = '\n';
    std::string line_;
    std::string lastLine_;
};

// How the text an operator types for the database arrives.
enum class TypedText {
    // Byte for byte, in the game's code page already (a pipe, a file).
    AsBytes,
    // In UTF-8, from a terminal: converted to the game's code page.
    Utf8,
};

// What the console the operator types at and reads speaks.
struct ConsoleText {
    TypedText typed = TypedText::AsBytes;
    ShownText shown = ShownText::AsBytes;
};

// The operator's console: answers come from `in`, messages go to `out`.
// Every complete line is flushed so that progress shows as it happens.
class Console {
  public:
    Console(std::istream& in, std::ostream& out, ConsoleText text = {});
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console();

    // Output as the console shows it: every mode writes here.
    std::ostream& out() { return out_; }
    // A file name of the run: shown as it is, never converted as the game's
    // text would be.
    void keepAsIs(const std::string& fileName);

    // Prints the text and a newline, then flushes.
    void line(std::string_view text = {});

    // The next character that is not a blank or a line end.
    char readChar();
    // A file name typed at a prompt, in UTF-8: blanks and empty lines before
    // it are skipped and the rest of the line is the name, less its
    // surrounding blanks (a carriage return included) and one pair of double
    // quotes around the whole of it, as copying a path on Windows gives it.
    // From then on it is shown as it is.
    std::string readName();
    // Discards the rest of the current line (through its line feed).
    void discardRestOfLine();
    // A text for the database: a whole line without its line end (a
    // carriage return before the line feed included), in the game's code page;
    // at most `limit` characters (a byte each) are kept and the rest of the
    // line is discarded unchecked.
    // Typed in UTF-8, a line that holds a character the code page lacks is
    // refused with a line that names it, and the question (the last line
    // shown) is asked again.
    std::string readLine(std::size_t limit);
    // A signed decimal that fits in 32 bits, after blanks and line ends, and
    // followed by a blank, a line end or the end of input. Anything else: the
    // rest of the line is discarded and nothing is returned.
    std::optional<std::int32_t> readNumber();
    // The same for an unsigned 32-bit number; a leading minus sign wraps the
    // value, as unsigned reads do (-1 is 4294967295).
    std::optional<std::uint32_t> readUnsigned();
    // Shows the prompt and reads a number; after an entry that is not one,
    // says that a number is expected and shows the prompt again.
    std::int32_t askNumber(const std::function<void()>& prompt);
    std::uint32_t askUnsigned(const std::function<void()>& prompt);

  private:
    int peekOrThrow();
    void skipBlanks();
    // Sign and digits as a 64-bit value no larger in magnitude than `limit`;
    // nothing when the entry is not such a number.
    std::optional<std::int64_t> readInteger(std::uint64_t limit);
    void sayNumberExpected();
    std::string readRawLine(std::size_t limit);
    void sayRefused(const sds::text::Windows1252Text& text);

    std::istream& in_;
    TypedText typed_;
    std::unique_ptr<ShownTextBuffer> shown_;  // none when shown byte for byte
    LineTrackingBuffer tracker_;
    std::ostream out_;
};

}  // namespace dbmaint
