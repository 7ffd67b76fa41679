#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value_finder.h"

// What the status page hides of the texts it shows: the captains' stored
// e-mail and IP addresses, and anything that has the form of an address.
namespace dbmaint {

// What the page shows in place of what it hides.
inline constexpr std::string_view kHiddenMark = "[hidden]";

// Texts are of the code page and are searched as a browser draws them: the
// bytes that the page shows as a character drawn as nothing (the soft hyphen)
// are left out, and a hidden stretch takes those inside it with it. The
// forms' letters are the code page's (ASCII's, Š, š, ž, œ, À to ÿ and the
// others), their other characters ASCII, and every other byte (control
// bytes, blanks, the rest of 0x80 to 0xFF) stands between tokens, as a blank
// does:
// - an e-mail address: a local part, "@", and a domain of two labels or more
//   (letters, digits, hyphens), the last with a letter; the longest such
//   domain is taken (so "10@2.50" is no address). The local part is a run of
//   letters, digits and !#$%&'*+-/=?^_`{|}~. (leading dots left out), or a
//   quoted string: from a quote to the quote before the "@", of any bytes but
//   control bytes, a backslash taking the byte after it (the longest such);
// - an IPv4 address: four whole numbers of one to three digits, 0 to 255
//   without a leading zero, joined by single dots ("1.2.3.4.5" holds two,
//   "1.2.3" and "12:30" none);
// - an IPv6 address: a run of hexadecimal digits, colons and dots, less a
//   leading or trailing dot or single colon, that is eight groups of one to
//   four hexadecimal digits or fewer around one "::", the last two possibly
//   an IPv4 address, and that holds a decimal digit (so "fe80::1", "::1" and
//   "::ffff:192.0.2.1", but not words joined by "::").
class AddressMask {
  public:
    // Hides each of these stored values of four bytes or more as drawn
    // wherever it stands, the code page's letters in either case and every
    // byte that shows as the replacement character (control bytes, the code
    // page's unassigned ones) taken for any other such byte; and every token
    // of an address's form.
    explicit AddressMask(const std::vector<std::string>& storedValues);

    struct Masked {
        std::string text;
        bool hidAny = false;
    };
    // The text with each stretch of hidden bytes replaced by kHiddenMark. The
    // mark stands between tokens, and what is left, as drawn, holds no token
    // of an address's form and no stored value.
    Masked masked(std::string_view text) const;

  private:
    ValueFinder stored_;
};

// Whether the text, as drawn, holds a token of the form of an e-mail, IPv4 or
// IPv6 address, as the mask takes them.
bool holdsAddressForm(std::string_view text);

}  // namespace dbmaint
