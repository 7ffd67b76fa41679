#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

// How the console shows text.
enum class ShownText {
    // Byte for byte as the program writes it (a pipe, a file).
    AsBytes,
    // In UTF-8, at a terminal: the game's texts converted from its code page.
    Utf8,
};

// Passes console output on in UTF-8. The program's own words are ASCII and
// the database's texts are in the game's code page, which is converted; the
// run's file names are UTF-8 already and pass as they are. A control byte
// other than a tab or a line feed shows as U+FFFD, so no text can work the
// terminal.
class ShownTextBuffer : public std::streambuf {
  public:
    explicit ShownTextBuffer(std::streambuf* target) : target_(target) {}
    ShownTextBuffer(const ShownTextBuffer&) = delete;
    ShownTextBuffer& operator=(const ShownTextBuffer&) = delete;
    ~ShownTextBuffer() override { pass(held_.size()); }

    // From now on `name` passes unconverted wherever it stands whole.
    void keepAsIs(const std::string& name);
    // Shows what came before, then `text` unconverted.
    void writeAsIs(std::string_view text);

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    // Converts and passes on the first `end` bytes held.
    void pass(std::size_t end);
    // Passes on every complete line held, and of a long unfinished one all
    // that cannot be the start of a file name.
    void passLines();
    std::size_t lengthOfNameAt(std::string_view text) const;

    std::streambuf* target_;
    std::string held_;
    std::vector<std::string> names_;
    std::string converted_;
};

// Writes text that is UTF-8 already and holds no control characters (a
// document's own text quoted in a message): past the conversion when `out`
// shows text in UTF-8, as it is otherwise.
void writeUtf8(std::ostream& out, std::string_view utf8);

}  // namespace dbmaint
