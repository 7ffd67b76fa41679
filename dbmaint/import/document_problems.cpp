/*
 * Keeps the first problem lines up to a fixed number but counts those past it too, and the closing
 * line of `say` comes from the difference. The text functions below cut long pieces before they go
 * into such a line and mark each cut with dots.
 */
#include "document_problems.h"

#include <array>

namespace dbmaint {

namespace {

// A problem line quotes no more of a text or a member name than this, so a
// document of one endless text gives a short line.
constexpr std::size_t kQuotedBytes = 60;

// The length of `text` cut to at most `limit` bytes, never inside a UTF-8
// sequence.
std::size_t cutLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // `text` is longer than `limit` here, so `text[end]` can be read. With a limit of 60 and a
    // three-byte character at bytes 59 to 61, byte 60 is a continuation and the cut moves back to
    // 59.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

void appendEscaped(char c, std::string& out) {
    constexpr std::string_view kHex = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    } else {
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
        out += c;
    }
}

}  // namespace

void DocumentProblems::add(std::string_view path, std::string_view what) {
    ++count_;
    if (shown_.size() < kShown) shown_.push_back(std::string(path) + ": " + std::string(what));
}

void DocumentProblems::addAll(const DocumentProblems& later) {
    for (const std::string& line : later.shown_) {
        if (shown_.size() >= kShown) break;
        shown_.push_back(line);
    }
    // Adds the whole count, dropped lines included: 18 problems and 5 later ones keep 20 lines,
    // and `say` reports 3 more.
    count_ += later.count_;
}

void DocumentProblems::rollBack(Mark mark) {
    // Only shrinks, since growing would add empty lines.
    if (mark.shown < shown_.size()) shown_.resize(mark.shown);
    count_ = mark.count;
}

void DocumentProblems::say(std::ostream& out) const {
    for (const std::string& line : shown_) out << line << '\n';
    const std::int64_t more = count_ - static_cast<std::int64_t>(shown_.size());
    if (more == 1) out << "and 1 more problem\n";
    if (more > 1) out << "and " << more << " more problems\n";
}

std::string quotedDocumentText(std::string_view utf8) {
    // The limit applies before escaping: 60 control characters still become 360 bytes.
    const std::size_t kept = cutLength(utf8, kQuotedBytes);
    std::string out = "\"";
    for (const char c : utf8.substr(0, kept)) appendEscaped(c, out);
    out += '"';
    if (kept < utf8.size()) out += "...";
    return out;
}

std::string pathMember(std::string_view name) {
    const std::size_t kept = cutLength(name, kQuotedBytes);
    std::string out;
    for (const char c : name.substr(0, kept)) appendEscaped(c, out);
    if (kept < name.size()) out += "...";
    return out;
}

std::string shownDerived(std::string_view json) {
    const std::size_t kept = cutLength(json, kDerivedBytes);
    std::string out(json.substr(0, kept));
    if (kept < json.size()) out += "...";
    return out;
}

}  // namespace dbmaint
