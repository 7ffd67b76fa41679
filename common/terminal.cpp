/*
 * Gives the tools one input and one output stream over the process's standard ones and finds out
 * whether a UTF-8 terminal is behind each. Both streams start on the buffers of std::cin and
 * std::cout. On Windows, a side that is a console gets a converting buffer instead: input is read
 * as UTF-16 and handed out as UTF-8, while output is held as UTF-8 until a line end, a length
 * limit or a flush, then written as UTF-16. Elsewhere the bytes pass unchanged and only the two
 * flags are worked out.
 */
#include "terminal.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include <array>
#include <string>
#else
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstring>
#endif

namespace sds::platform {

#ifdef _WIN32

namespace {

// GetConsoleMode fails for a pipe or a file, so redirected input or output keeps its byte-for-byte
// buffer.
bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetConsoleMode(handle, &mode) != 0;
}

// What a console's wide reads give, as UTF-8. Ctrl-Z at the start of a line
// ends the input, as it does for the C runtime.
class ConsoleInputBuffer : public std::streambuf {
  public:
    explicit ConsoleInputBuffer(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override {
        // Loops because a read may yield no bytes yet: a lone first half of a surrogate pair is
        // put aside and leaves the buffer empty.
        while (gptr() == egptr()) {
            if (ended_ || !readSome()) return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

  private:
    bool readSome() {
        std::array<wchar_t, 1024> wide{};
        std::size_t count = 0;
        if (pendingHigh_ != 0) wide[count++] = pendingHigh_;
        pendingHigh_ = 0;
        DWORD got = 0;
        if (ReadConsoleW(console_, wide.data() + count, static_cast<DWORD>(wide.size() - count),
                         &got, nullptr) == 0 ||
            got == 0) {
            ended_ = true;
            return false;
        }
        count += got;
        // Only the first unit of a line is tested, so a Ctrl-Z further along passes through as an
        // ordinary character. Once set, ended_ keeps later calls from reading the console again.
        if (atLineStart_ && wide[0] == 0x1A) {
            ended_ = true;
            return false;
        }
        atLineStart_ = wide[count - 1] == L'\n';
        // Half of a pair of surrogates waits for its other half.
        if (wide[count - 1] >= 0xD800 && wide[count - 1] <= 0xDBFF) pendingHigh_ = wide[--count];
        // The first call only measures; the second fills bytes_, which must stay unchanged while
        // the get area points into it.
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(count),
                                               nullptr, 0, nullptr, nullptr);
        bytes_.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        if (length > 0) {
            WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(count), bytes_.data(),
                                length, nullptr, nullptr);
        }
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
        return true;
    }

    HANDLE console_;
    std::string bytes_;
    wchar_t pendingHigh_ = 0;
    bool atLineStart_ = true;
    bool ended_ = false;
};

// UTF-8 written to a console through its wide calls, a line at a time.
class ConsoleOutputBuffer : public std::streambuf {
  public:
    explicit ConsoleOutputBuffer(HANDLE console) : console_(console) {}
    ConsoleOutputBuffer(const ConsoleOutputBuffer&) = delete;
    ConsoleOutputBuffer& operator=(const ConsoleOutputBuffer&) = delete;
    // Writes all that is held, a sequence cut short included, since no more bytes will come.
    ~ConsoleOutputBuffer() override { write(held_.size()); }

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        held_ += traits_type::to_char_type(c);
        if (held_.back() == '\n' || held_.size() >= kLongestHeld) write(wholeCharacters());
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= 0) return 0;
        held_.append(s, static_cast<std::size_t>(n));
        if (held_.find('\n') != std::string::npos || held_.size() >= kLongestHeld) {
            write(wholeCharacters());
        }
        return n;
    }
    int sync() override {
        write(wholeCharacters());
        return 0;
    }

  private:
    static constexpr std::size_t kLongestHeld = 4096;

    // How many bytes held end with a whole character: a sequence cut short
    // at the end waits for the rest of it.
    std::size_t wholeCharacters() const {
        const std::size_t size = held_.size();
        // Looks back at most three bytes for the lead byte of the last character. With E2 82 at
        // the end, back is 2 at E2, whose length 3 is greater, so both bytes stay held; with E2 82
        // AC, back is 3 and everything goes out.
        for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
            const auto byte = static_cast<unsigned char>(held_[size - back]);
            if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? size - back : size;
        }
        return size;
    }

    void write(std::size_t end) {
        if (end == 0) return;
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(end), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
        if (length > 0) {
            MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(end), wide.data(),
                                length);
        }
        // One call may take fewer units than offered, so the next goes on from where it stopped.
        for (std::size_t at = 0; at < wide.size();) {
            DWORD written = 0;
            const auto count = static_cast<DWORD>(wide.size() - at);
            if (WriteConsoleW(console_, wide.data() + at, count, &written, nullptr) == 0 ||
                written == 0) {
                break;
            }
            at += written;
        }
        held_.erase(0, end);
    }

    HANDLE console_;
    std::string held_;
};

}  // namespace

StandardStreams::StandardStreams() : in_(std::cin.rdbuf()), out_(std::cout.rdbuf()) {
    if (const HANDLE input = GetStdHandle(STD_INPUT_HANDLE); isConsole(input)) {
        consoleIn_ = std::make_unique<ConsoleInputBuffer>(input);
        in_.rdbuf(consoleIn_.get());
        inputIsUtf8_ = true;
    }
    if (const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE); isConsole(output)) {
        // What std::cout already holds must go out before text that bypasses its buffer, or the
        // two could appear out of order.
        std::cout.flush();
        consoleOut_ = std::make_unique<ConsoleOutputBuffer>(output);
        out_.rdbuf(consoleOut_.get());
        outputIsUtf8_ = true;
    }
}

#else

namespace {

// Whether the locale the environment names speaks UTF-8, asked without
// making it the program's own.
bool localeIsUtf8() {
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr)) return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, environment), "UTF-8") == 0;
    // The comparison is done by now: the string from nl_langinfo_l may not outlive its locale.
    freelocale(environment);
    return utf8;
}

}  // namespace

StandardStreams::StandardStreams() : in_(std::cin.rdbuf()), out_(std::cout.rdbuf()) {
    const bool inputIsTerminal = isatty(STDIN_FILENO) != 0;
    const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
    if (!inputIsTerminal && !outputIsTerminal) return;
    const bool utf8 = localeIsUtf8();
    inputIsUtf8_ = inputIsTerminal && utf8;
    outputIsUtf8_ = outputIsTerminal && utf8;
}

#endif

// The flush runs before the members are destroyed, so consoleOut_, where there is one, can still
// take it. A sequence cut short stays held until consoleOut_ itself goes.
StandardStreams::~StandardStreams() {
    out_.flush();
}

}  // namespace sds::platform
