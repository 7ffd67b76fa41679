#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>

// Standard input and output as the tools use them, and what the terminal
// behind them speaks.
namespace sds::platform {

// A Linux terminal under a UTF-8 locale speaks UTF-8. A Windows console is
// read and written through the wide console calls, so to the program it
// speaks UTF-8 too, whatever its code page. Pipes and files are read and
// written byte for byte.
class StandardStreams {
  public:
    StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;
    ~StandardStreams();

    std::istream& in() { return in_; }
    std::ostream& out() { return out_; }
    // Whether what is typed arrives in UTF-8 from a terminal.
    bool inputIsUtf8Terminal() const { return inputIsUtf8_; }
    // Whether what is written is shown by a terminal that reads UTF-8.
    bool outputIsUtf8Terminal() const { return outputIsUtf8_; }

  private:
    std::unique_ptr<std::streambuf> consoleIn_;   // a Windows console's only
    std::unique_ptr<std::streambuf> consoleOut_;  // a Windows console's only
    bool inputIsUtf8_ = false;
    bool outputIsUtf8_ = false;
    std::istream in_;
    std::ostream out_;
};

}  // namespace sds::platform
