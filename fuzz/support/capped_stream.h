#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace fuzzing {

// An output stream that keeps what it is given up to a limit and fails beyond
// it (std::ios_base::failure), so that an output that would grow without
// bound ends the check at once.
class CappedStream : public std::ostream {
  public:
    explicit CappedStream(std::size_t limit) : std::ostream(&buffer_), buffer_(limit) {
        exceptions(std::ios::badbit);
    }
    const std::string& text() const { return buffer_.text; }

  private:
    struct Buffer : std::streambuf {
        explicit Buffer(std::size_t limit) : limit(limit) {}
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            if (text.size() >= limit) return traits_type::eof();
            text.push_back(traits_type::to_char_type(c));
            return c;
        }
        // Taking fewer than offered makes the stream fail.
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            const std::size_t taken = std::min(limit - text.size(), static_cast<std::size_t>(n));
            text.append(s, taken);
            return static_cast<std::streamsize>(taken);
        }
        std::size_t limit;
        std::string text;
    } buffer_;
};

}  // namespace fuzzing
