#include "address_mask.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace dbmaint {

namespace {

constexpr std::size_t kShortestStoredValue = 4;
constexpr std::size_t kNpos = std::string_view::npos;

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLocalPartChar(char c) {
    return isDigit(c) || isLetter(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != kNpos;
}
bool isLabelChar(char c) {
    return isDigit(c) || isLetter(c) || c == '-';
}
bool isIpv6Char(char c) {
    return isHexDigit(c) || c == ':' || c == '.';
}

// Stored values and texts are compared byte by byte as this makes them:
// ASCII letters in lower case, and every byte that the page shows as the
// replacement character as one and the same byte.
ValueFinder::ByteMap foldedBytes() {
    ValueFinder::ByteMap map{};
    for (std::size_t byte = 0; byte < map.size(); ++byte) {
        const bool control = byte < 0x20 || byte == 0x7F;
        const bool unassigned =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        const bool upper = byte >= 'A' && byte <= 'Z';
        map[byte] = static_cast<unsigned char>(control || unassigned ? 0
                                               : upper               ? byte - 'A' + 'a'
                                                                     : byte);
    }
    return map;
}

std::vector<std::string> longEnough(const std::vector<std::string>& values) {
    std::vector<std::string> kept;
    for (const std::string& value : values) {
        if (value.size() >= kShortestStoredValue) kept.push_back(value);
    }
    return kept;
}

// The end of the number of an IPv4 address that begins at `at`: a whole run
// of one to three digits, 0 to 255, without a leading zero; npos when there
// is none.
std::size_t ipv4NumberEnd(std::string_view text, std::size_t at) {
    std::size_t end = at;
    int value = 0;
    while (end < text.size() && isDigit(text[end])) {
        if (end - at == 3) return kNpos;
        value = value * 10 + (text[end] - '0');
        ++end;
    }
    if (end == at || value > 255 || (end - at > 1 && text[at] == '0')) return kNpos;
    return end;
}

// The end of the IPv4 address that begins at `at`, or npos.
std::size_t ipv4End(std::string_view text, std::size_t at) {
    if (at > 0 && isDigit(text[at - 1])) return kNpos;
    std::size_t end = at;
    for (int number = 0; number < 4; ++number) {
        if (number > 0) {
            if (end >= text.size() || text[end] != '.') return kNpos;
            ++end;
        }
        end = ipv4NumberEnd(text, end);
        if (end == kNpos) return kNpos;
    }
    return end;
}

bool isIpv4(std::string_view text) {
    return ipv4End(text, 0) == text.size();
}

std::vector<Span> ipv4Addresses(std::string_view text) {
    std::vector<Span> found;
    if (text.find('.') == kNpos) return found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isDigit(text[at]) || (at > 0 && isDigit(text[at - 1]))) continue;
        if (const std::size_t end = ipv4End(text, at); end != kNpos) found.push_back({at, end});
    }
    return found;
}

// Where the local part of an e-mail address that ends at the "@" at `at`
// begins: its run of characters, less leading dots.
std::size_t localPartBegin(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && isLocalPartChar(text[begin - 1])) --begin;
    while (begin < at && text[begin] == '.') ++begin;
    return begin;
}

// The end of the longest domain that begins at `from`: two labels or more
// joined by single dots, the last with a letter; `from` when there is none.
std::size_t domainEnd(std::string_view text, std::size_t from) {
    std::size_t best = from;
    std::size_t labels = 0;
    for (std::size_t at = from;;) {
        std::size_t end = at;
        bool letter = false;
        while (end < text.size() && isLabelChar(text[end])) letter |= isLetter(text[end++]);
        if (end == at) break;
        if (++labels >= 2 && letter) best = end;
        if (end == text.size() || text[end] != '.') break;
        at = end + 1;
    }
    return best;
}

std::vector<Span> emailAddresses(std::string_view text) {
    std::vector<Span> found;
    for (std::size_t at = text.find('@'); at != kNpos; at = text.find('@', at + 1)) {
        const std::size_t begin = localPartBegin(text, at);
        const std::size_t end = domainEnd(text, at + 1);
        if (begin < at && end > at + 1) found.push_back({begin, end});
    }
    return found;
}

// How many groups of one to four hexadecimal digits joined by single colons
// the text is (none when it is empty); nothing when it is not such groups.
std::optional<std::size_t> hexGroups(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t groups = 1;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == ':') {
            if (digits == 0) return std::nullopt;
            ++groups;
            digits = 0;
        } else if (isHexDigit(c) && digits < 4) {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return groups;
}

bool isIpv6(std::string_view text) {
    const std::size_t lastColon = text.rfind(':');
    if (lastColon == kNpos || text.find_first_of("0123456789") == kNpos) return false;
    std::size_t groups = 0;
    std::string_view head = text;
    if (text.find('.') != kNpos) {
        if (!isIpv4(text.substr(lastColon + 1))) return false;
        groups = 2;
        head = text.substr(0, lastColon + 1);
        if (!head.ends_with("::")) head.remove_suffix(1);
    }
    const std::size_t gap = head.find("::");
    if (gap == kNpos) {
        const auto all = hexGroups(head);
        return all && groups + *all == 8;
    }
    const auto before = hexGroups(head.substr(0, gap));
    const auto after = hexGroups(head.substr(gap + 2));
    return before && after && groups + *before + *after <= 7;
}

// A run of IPv6 characters less a leading or trailing dot or single colon.
Span trimmedRun(std::string_view text, Span run) {
    const auto single = [&](std::size_t at) {
        return text[at] == ':' && (at == 0 || text[at - 1] != ':') &&
               (at + 1 == text.size() || text[at + 1] != ':');
    };
    while (run.begin < run.end && (text[run.begin] == '.' || single(run.begin))) ++run.begin;
    while (run.end > run.begin && (text[run.end - 1] == '.' || single(run.end - 1))) --run.end;
    return run;
}

std::vector<Span> ipv6Addresses(std::string_view text) {
    std::vector<Span> found;
    if (text.find(':') == kNpos) return found;
    for (std::size_t at = 0; at < text.size();) {
        if (!isIpv6Char(text[at])) {
            ++at;
            continue;
        }
        Span run{at, at};
        while (run.end < text.size() && isIpv6Char(text[run.end])) ++run.end;
        at = run.end;
        const Span address = trimmedRun(text, run);
        if (isIpv6(text.substr(address.begin, address.end - address.begin))) {
            found.push_back(address);
        }
    }
    return found;
}

// Which bytes of a text are hidden, and the text as the next search sees it:
// every hidden byte a blank, so that it stands between tokens as the mark
// that replaces it will. Takes memory only once a byte is hidden.
class HiddenBytes {
  public:
    explicit HiddenBytes(std::string_view text) : text_(text) {}

    // The longest stored value that ends at each place, as the finder gives
    // them (by their ends), joined where they overlap.
    void hideStoredValues(const ValueFinder& stored) {
        if (stored.empty()) return;
        std::vector<Span> joined;
        stored.forEachLongest(text_, [&](std::size_t begin, std::size_t end) {
            while (!joined.empty() && joined.back().end >= begin) {
                begin = std::min(begin, joined.back().begin);
                joined.pop_back();
            }
            joined.push_back({begin, end});
        });
        hideAll(joined);
    }

    void hideAll(const std::vector<Span>& spans) {
        for (const Span& span : spans) hide(span);
    }

    std::string_view view() const { return any() ? std::string_view(view_) : text_; }
    bool any() const { return !hidden_.empty(); }

    std::string marked() const {
        std::string out;
        out.reserve(text_.size());
        for (std::size_t at = 0; at < text_.size(); ++at) {
            if (!hidden_[at]) {
                out += text_[at];
            } else if (at == 0 || !hidden_[at - 1]) {
                out += kHiddenMark;
            }
        }
        return out;
    }

  private:
    void hide(Span span) {
        if (!any()) {
            hidden_.resize(text_.size());
            view_ = text_;
        }
        for (std::size_t at = span.begin; at < span.end; ++at) {
            hidden_[at] = true;
            view_[at] = ' ';
        }
    }

    std::string_view text_;
    std::vector<bool> hidden_;  // empty until a byte is hidden
    std::string view_;
};

}  // namespace

AddressMask::AddressMask(const std::vector<std::string>& storedValues)
    : stored_(longEnough(storedValues), foldedBytes()) {}

// Each search looks at what the ones before it left, in an order in which no
// later hiding makes a token of an earlier form appear: a hidden stretch ends
// next to no digit that an IPv4 number could run on from, and an e-mail
// address cut short is still one or none. IPv6 addresses are looked for
// first too, so that one that ends in an IPv4 address is hidden whole.
AddressMask::Masked AddressMask::masked(std::string_view text) const {
    HiddenBytes hidden(text);
    hidden.hideStoredValues(stored_);
    hidden.hideAll(ipv6Addresses(hidden.view()));
    hidden.hideAll(ipv4Addresses(hidden.view()));
    hidden.hideAll(emailAddresses(hidden.view()));
    hidden.hideAll(ipv6Addresses(hidden.view()));
    if (!hidden.any()) return {std::string(text), false};
    return {hidden.marked(), true};
}

bool holdsAddressForm(std::string_view text) {
    return !ipv4Addresses(text).empty() || !emailAddresses(text).empty() ||
           !ipv6Addresses(text).empty();
}

}  // namespace dbmaint
