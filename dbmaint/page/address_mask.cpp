#include "address_mask.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>

#include "../text/xml_escaping.h"

namespace dbmaint {

namespace {

constexpr std::size_t kShortestStoredValue = 4;
constexpr std::size_t kNpos = std::string_view::npos;

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct CharacterRange {
    char32_t first = 0;
    char32_t last = 0;
};

// The characters a browser draws as nothing: Unicode's default ignorable code
// points (the soft hyphen, zero-width spaces and joiners, direction marks and
// variation selectors among them).
constexpr std::array<CharacterRange, 17> kDrawnAsNothing{{
    {0x00AD, 0x00AD},
    {0x034F, 0x034F},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180F},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2060, 0x206F},
    {0x3164, 0x3164},
    {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
}};

constexpr bool isDrawnAsNothing(char32_t character) {
    return std::any_of(kDrawnAsNothing.begin(), kDrawnAsNothing.end(), [&](CharacterRange r) {
        return character >= r.first && character <= r.last;
    });
}

// The bytes that the page shows as a character drawn as nothing.
constexpr std::array<bool, 256> kUnseenBytes = [] {
    std::array<bool, 256> unseen{};
    for (std::size_t byte = 0; byte < unseen.size(); ++byte) {
        unseen[byte] = isDrawnAsNothing(shownCharacter(static_cast<unsigned char>(byte)));
    }
    return unseen;
}();

bool isUnseen(char c) {
    return kUnseenBytes[static_cast<unsigned char>(c)];
}

// The text as a browser draws it, without its unseen bytes: the text itself
// when it has none, else what is put into `copy`.
std::string_view drawnText(std::string_view text, std::string& copy) {
    const auto first = std::find_if(text.begin(), text.end(), isUnseen);
    if (first == text.end()) return text;
    copy.assign(text.begin(), first);
    std::copy_if(first, text.end(), std::back_inserter(copy), [](char c) { return !isUnseen(c); });
    return copy;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return sds::text::isWindows1252Letter(static_cast<unsigned char>(c));
}
bool isControl(char c) {
    return sds::text::isControlByte(static_cast<unsigned char>(c));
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
// the code page's letters in lower case, and every byte that the page shows
// as the replacement character as one and the same byte.
ValueFinder::ByteMap foldedBytes() {
    ValueFinder::ByteMap map{};
    for (std::size_t byte = 0; byte < map.size(); ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        map[byte] = shownCharacter(b) == sds::text::kReplacementCharacter
                        ? 0
                        : sds::text::windows1252LowerCase(b);
    }
    return map;
}

// The stored values as drawn, those of four bytes or more.
std::vector<std::string> drawnValuesLongEnough(const std::vector<std::string>& values) {
    std::vector<std::string> kept;
    for (const std::string& value : values) {
        std::string drawnCopy;
        const std::string_view drawn = drawnText(value, drawnCopy);
        if (drawn.size() >= kShortestStoredValue) kept.emplace_back(drawn);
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

// How many backslashes stand right before `at`.
std::size_t backslashesBefore(std::string_view text, std::size_t at) {
    std::size_t count = 0;
    while (count < at && text[at - 1 - count] == '\\') ++count;
    return count;
}

// Where the quoted local part that the quote at `close` ends begins: the
// farthest quote from which the bytes up to `close` read as one quoted string
// (no control byte; a backslash takes the byte after it, a quote too); npos
// when there is none. A quote after an even number of backslashes would end
// any quoted string it stood in, so the search stops at the first such one.
std::size_t quotedLocalPartBegin(std::string_view text, std::size_t close) {
    if (backslashesBefore(text, close) % 2 == 1) return kNpos;
    std::size_t begin = kNpos;
    for (std::size_t at = close; at > 0 && !isControl(text[at - 1]);) {
        if (text[--at] != '"') continue;
        begin = at;
        if (backslashesBefore(text, at) % 2 == 0) break;
    }
    return begin;
}

// Where the local part of an e-mail address that ends at the "@" at `at`
// begins: a quoted string, or a run of its characters less leading dots;
// `at` when there is none.
std::size_t localPartBegin(std::string_view text, std::size_t at) {
    if (at > 0 && text[at - 1] == '"') {
        const std::size_t quoted = quotedLocalPartBegin(text, at - 1);
        return quoted == kNpos ? at : quoted;
    }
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

// Which bytes of a drawn text are hidden, and the text as the next search
// sees it: every hidden byte a blank, so that it stands between tokens as the
// mark that replaces it will. Takes memory only once a byte is hidden.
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

    // The text the drawn one is of, with each hidden stretch replaced by the
    // mark: an unseen byte inside a stretch goes with it.
    std::string marked(std::string_view text) const {
        std::string out;
        out.reserve(text.size());
        std::size_t drawn = 0;  // the drawn byte that the text's next seen byte is
        for (const char c : text) {
            if (isUnseen(c)) {
                if (!hiddenBefore(drawn) || !hiddenAt(drawn)) out += c;
                continue;
            }
            if (!hidden_[drawn]) {
                out += c;
            } else if (!hiddenBefore(drawn)) {
                out += kHiddenMark;
            }
            ++drawn;
        }
        return out;
    }

  private:
    bool hiddenAt(std::size_t at) const { return at < hidden_.size() && hidden_[at]; }
    bool hiddenBefore(std::size_t at) const { return at > 0 && hidden_[at - 1]; }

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
    : stored_(drawnValuesLongEnough(storedValues), foldedBytes()) {}

// Each search looks at what the ones before it left of the drawn text, in an
// order in which no later hiding makes a token of an earlier form appear: a
// hidden stretch ends next to no digit that an IPv4 number could run on from,
// and an e-mail address cut short is still one or none. IPv6 addresses are
// looked for first too, so that one that ends in an IPv4 address is hidden
// whole.
AddressMask::Masked AddressMask::masked(std::string_view text) const {
    std::string drawnCopy;
    HiddenBytes hidden(drawnText(text, drawnCopy));
    hidden.hideStoredValues(stored_);
    hidden.hideAll(ipv6Addresses(hidden.view()));
    hidden.hideAll(ipv4Addresses(hidden.view()));
    hidden.hideAll(emailAddresses(hidden.view()));
    hidden.hideAll(ipv6Addresses(hidden.view()));
    if (!hidden.any()) return {std::string(text), false};
    return {hidden.marked(text), true};
}

bool holdsAddressForm(std::string_view text) {
    std::string drawnCopy;
    const std::string_view drawn = drawnText(text, drawnCopy);
    return !ipv4Addresses(drawn).empty() || !emailAddresses(drawn).empty() ||
           !ipv6Addresses(drawn).empty();
}

}  // namespace dbmaint
