#include "console.h"

#include <cctype>
#include <limits>

namespace dbmaint {

namespace {

bool isBlank(int c) {
    return std::isspace(c) != 0;
}

}  // namespace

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

std::string Console::readWord() {
    skipBlanks();
    std::string word;
    for (int c = in_.peek(); c != std::char_traits<char>::eof() && !isBlank(c); c = in_.peek()) {
        word.push_back(static_cast<char>(in_.get()));
    }
    return word;
}

void Console::discardThroughLineEnd() {
    for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
        if (c == '\n' || c == '\r') return;
    }
}

void Console::discardRestOfLine() {
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

std::string Console::readLine(std::size_t limit) {
    peekOrThrow();
    std::string text;
    for (int c = in_.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in_.get()) {
        if (text.size() < limit) text.push_back(static_cast<char>(c));
    }
    return text;
}

std::optional<std::int32_t> Console::readNumber() {
    skipBlanks();
    std::int64_t value = 0;
    bool negative = false;
    if (in_.peek() == '+' || in_.peek() == '-') negative = in_.get() == '-';
    bool digits = false;
    bool fits = true;
    for (int c = in_.peek(); std::isdigit(c) != 0; c = in_.peek()) {
        in_.get();
        digits = true;
        if (!fits) continue;
        value = value * 10 + (c - '0');
        fits = value <= std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    }
    if (negative) value = -value;
    if (!digits || !fits || value > std::numeric_limits<std::int32_t>::max()) {
        discardRestOfLine();
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace dbmaint

namespace dbmaint {

std::int32_t Console::askNumber(const std::function<void()>& prompt) {
    for (;;) {
        prompt();
        if (const std::optional<std::int32_t> value = readNumber()) return *value;
        line("Please enter a number");
    }
}

}  // namespace dbmaint
