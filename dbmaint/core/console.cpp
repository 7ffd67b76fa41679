#include "console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>

#include "code_page.h"
#include "file_names.h"

namespace dbmaint {

namespace {

bool isBlank(int c) {
    return std::isspace(c) != 0;
}

std::unique_ptr<ShownTextBuffer> shownBufferFor(ShownText shown, std::ostream& out) {
    if (shown == ShownText::AsBytes) return nullptr;
    return std::make_unique<ShownTextBuffer>(out.rdbuf());
}

}  // namespace

Console::Console(std::istream& in, std::ostream& out, ConsoleText text)
    : in_(in),
      typed_(text.typed),
      shown_(shownBufferFor(text.shown, out)),
      tracker_(shown_ ? shown_.get() : out.rdbuf()),
      out_(&tracker_) {}

Console::~Console() {
    out_.flush();
}

void Console::keepAsIs(const std::string& fileName) {
    if (shown_) shown_->keepAsIs(fileName);
}

// Refuses a typed text the game's code page cannot hold. The character is
// shown as it was typed.
void Console::sayRefused(const sds::text::Windows1252Text& text) {
    if (text.notUtf8) {
        std::array<char, 8> hex{};
        (void)std::snprintf(hex.data(), hex.size(), "0x%02X",
                            static_cast<unsigned int>(static_cast<unsigned char>(text.refused[0])));
        line(std::string("The text holds the byte ") + hex.data() +
             ", which is no UTF-8; please type it again");
        return;
    }
    out_ << "The game cannot store \"" << std::flush;
    if (shown_) {
        shown_->writeAsIs(text.refused);
    } else {
        out_ << text.refused;
    }
    const char32_t character = sds::text::decodeUtf8(text.refused)->character;
    line("\" (" + sds::text::unicodeName(character) + "); please type the text again");
}

LineTrackingBuffer::int_type LineTrackingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    last_ = c;
    const char character = traits_type::to_char_type(c);
    track({&character, 1});
    return target_->sputc(character);
}

std::streamsize LineTrackingBuffer::xsputn(const char* s, std::streamsize n) {
    if (n > 0) last_ = static_cast<unsigned char>(s[n - 1]);
    track({s, static_cast<std::size_t>(std::max<std::streamsize>(n, 0))});
    return target_->sputn(s, n);
}

void LineTrackingBuffer::track(std::string_view text) {
    // A question is shown again whole; a longer line is no question.
    constexpr std::size_t kLongestKept = 4096;
    for (;;) {
        const std::size_t end = text.find('\n');
        const std::size_t room = kLongestKept - std::min(kLongestKept, line_.size());
        line_.append(text.substr(0, std::min(end, room)));
        if (end == std::string_view::npos) return;
        line_ += '\n';
        lastLine_.swap(line_);
        line_.clear();
        text.remove_prefix(end + 1);
    }
}

int LineTrackingBuffer::sync() {
    return target_->pubsync();
}

void Console::line(std::string_view text) {
    out_ << text << '\n' << std::flush;
}

int Console::peekOrThrow() {
    const int c = in_.peek();
    if (c == std::char_traits<char>::eof()) throw InputEnded{};
    return c;
}

void Console::skipBlanks() {
    while (isBlank(peekOrThrow())) in_.get();
}

char Console::readChar() {
    skipBlanks();
    return static_cast<char>(in_.get());
}

std::string Console::readName() {
    // Longer than any path a system takes, so a name is never cut short
    // into another existing name.
    constexpr std::size_t kLongestName = 32767;
    skipBlanks();
    std::string name;
    // A line ends at a line feed, a carriage return, or both.
    for (int c = in_.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in_.get()) {
        if (c == '\r') {
            if (in_.peek() == '\n') in_.get();
            break;
        }
        if (name.size() <= kLongestName) name.push_back(static_cast<char>(c));
    }
    while (!name.empty() && isBlank(static_cast<unsigned char>(name.back()))) name.pop_back();
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    // Typed as the terminal's UTF-8 it is a name already; from a pipe, as the
    // system's console would give it.
    if (typed_ == TypedText::AsBytes) name = sds::platform::nameTypedAtConsole(name);
    keepAsIs(name);
    return name;
}

void Console::discardRestOfLine() {
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

std::string Console::readLine(std::size_t limit) {
    if (typed_ == TypedText::AsBytes) return readRawLine(limit);
    // A character takes at most four bytes of UTF-8, so the bytes kept hold
    // the first `limit` characters whole, whatever they are.
    constexpr std::size_t kLongestUtf8Character = 4;
    const std::string question = tracker_.lastLine();
    for (;;) {
        const std::string typed = readRawLine(limit * kLongestUtf8Character);
        sds::text::Windows1252Text text = sds::text::windows1252FromUtf8(typed, limit);
        if (text.refused.empty()) return std::move(text.text);
        sayRefused(text);
        out_ << question << std::flush;
    }
}

std::string Console::readRawLine(std::size_t limit) {
    peekOrThrow();
    std::string text;
    bool carriageReturn = false;  // one that may end the line, when a line feed follows
    for (int c = in_.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in_.get()) {
        if (carriageReturn && text.size() < limit) text.push_back('\r');
        carriageReturn = c == '\r';
        if (!carriageReturn && text.size() < limit) text.push_back(static_cast<char>(c));
    }
    return text;
}

std::optional<std::int64_t> Console::readInteger(std::uint64_t limit) {
    skipBlanks();
    bool negative = false;
    if (in_.peek() == '+' || in_.peek() == '-') negative = in_.get() == '-';
    std::uint64_t magnitude = 0;
    bool digits = false;
    bool fits = true;
    for (int c = in_.peek(); std::isdigit(c) != 0; c = in_.peek()) {
        in_.get();
        digits = true;
        if (!fits) continue;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        fits = magnitude <= limit;
    }
    // "150q" is no number: its digits must end the entry.
    const int after = in_.peek();
    const bool ended = after == std::char_traits<char>::eof() || isBlank(after);
    if (!digits || !fits || !ended) {
        discardRestOfLine();
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

std::optional<std::int32_t> Console::readNumber() {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;  // the magnitude of the smallest value
    const std::optional<std::int64_t> value = readInteger(kLimit);
    if (!value || *value > std::numeric_limits<std::int32_t>::max()) {
        if (value) discardRestOfLine();
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<std::uint32_t> Console::readUnsigned() {
    const std::optional<std::int64_t> value =
        readInteger(std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);  // a negative entry wraps modulo 2^32
}

}  // namespace dbmaint

namespace dbmaint {

void Console::sayNumberExpected() {
    // A prompt may have left the cursor on its own line.
    if (!tracker_.atLineStart()) out_ << '\n';
    line("Please enter a number");
}

std::int32_t Console::askNumber(const std::function<void()>& prompt) {
    for (;;) {
        prompt();
        if (const std::optional<std::int32_t> value = readNumber()) return *value;
        sayNumberExpected();
    }
}

std::uint32_t Console::askUnsigned(const std::function<void()>& prompt) {
    for (;;) {
        prompt();
        if (const std::optional<std::uint32_t> value = readUnsigned()) return *value;
        sayNumberExpected();
    }
}

}  // namespace dbmaint
