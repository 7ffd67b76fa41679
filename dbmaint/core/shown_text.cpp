/*
 * Gathers console output in held_ and passes it to the target converted to UTF-8. Text goes on
 * when a line is complete, when an unfinished one grows past the limit, on a sync and on
 * destruction. Holding it back lets a file name that arrives in several writes still be matched
 * whole. A name has to be given to keepAsIs before text with it is passed on.
 */
#include "shown_text.h"

#include <algorithm>

#include "code_page.h"

namespace dbmaint {

namespace {

// An unfinished line longer than this is passed on in parts.
constexpr std::size_t kLongestHeld = std::size_t{64} * 1024;

// Carriage return and escape count as control bytes here; bytes from 0x80 up do not and go through
// the code page.
bool worksTheTerminal(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F;
}

}  // namespace

void ShownTextBuffer::keepAsIs(const std::string& name) {
    if (name.empty() || std::find(names_.begin(), names_.end(), name) != names_.end()) return;
    names_.push_back(name);
    // The longest first, so that a name holding another is kept whole.
    std::stable_sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
        // passLines also relies on this order, as it takes the longest length from the front.
        return a.size() > b.size();
    });
}

void ShownTextBuffer::writeAsIs(std::string_view text) {
    // What is held goes out first, even an unfinished line, so the output keeps its order.
    pass(held_.size());
    target_->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

std::size_t ShownTextBuffer::lengthOfNameAt(std::string_view text) const {
    for (const std::string& name : names_) {
        if (text.starts_with(name)) return name.size();
    }
    return 0;
}

void ShownTextBuffer::pass(std::size_t end) {
    converted_.clear();
    const std::string_view text = held_;
    std::size_t at = 0;
    while (at < end) {
        // A name is matched against all that is held: it may end past `end`.
        if (const std::size_t length = lengthOfNameAt(text.substr(at)); length > 0) {
            converted_.append(text.substr(at, length));
            at += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[at++]);
        sds::text::appendUtf8(worksTheTerminal(byte) ? sds::text::kReplacementCharacter
                                                     : sds::text::fromWindows1252(byte),
                              converted_);
    }
    target_->sputn(converted_.data(), static_cast<std::streamsize>(converted_.size()));
    // A name that straddles `end` leaves `at` beyond it; erasing only to `end` would show the rest
    // of the name twice.
    held_.erase(0, at);
}

void ShownTextBuffer::passLines() {
    if (const std::size_t lineEnd = held_.rfind('\n'); lineEnd != std::string::npos) {
        pass(lineEnd + 1);
    }
    std::size_t longestName = names_.empty() ? 0 : names_.front().size();
    // Every byte before the last `longestName - 1` has all of a name that
    // could start at it already held.
    if (held_.size() > kLongestHeld && held_.size() >= longestName) {
        // With 70000 bytes held and a longest name of 10, 69991 are passed and 9 stay. Without
        // names everything goes.
        pass(held_.size() - std::max<std::size_t>(longestName, 1) + 1);
    }
}

// No put area is ever set, so single characters arrive here one by one.
ShownTextBuffer::int_type ShownTextBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    held_ += traits_type::to_char_type(c);
    if (held_.back() == '\n' || held_.size() > kLongestHeld) passLines();
    return c;
}

std::streamsize ShownTextBuffer::xsputn(const char* s, std::streamsize n) {
    if (n <= 0) return 0;
    const std::string_view text(s, static_cast<std::size_t>(n));
    held_.append(text);
    if (text.find('\n') != std::string_view::npos || held_.size() > kLongestHeld) passLines();
    return n;
}

int ShownTextBuffer::sync() {
    pass(held_.size());
    return target_->pubsync();
}

void writeUtf8(std::ostream& out, std::string_view utf8) {
    auto* shown = dynamic_cast<ShownTextBuffer*>(out.rdbuf());
    if (shown == nullptr) {
        out << utf8;
        return;
    }
    out.flush();
    shown->writeAsIs(utf8);
}

}  // namespace dbmaint
