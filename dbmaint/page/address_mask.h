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

// Texts are of the code page; the forms are ASCII, and every other byte
// (control bytes, 0x80 to 0xFF) stands between tokens, as a blank does:
// - an e-mail address: a local part of letters, digits and
//   !#$%&'*+-/=?^_`{|}~. (leading dots left out), "@", and a domain of two
//   labels or more (letters, digits, hyphens), the last with a letter; the
//   longest such domain is taken (so "10@2.50" is no address);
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
    // Hides each of these stored values of four bytes or more wherever it
    // stands, ASCII letters in either case and every byte that shows as the
    // replacement character (control bytes, the code page's unassigned ones)
    // taken for any other such byte; and every token of an address's form.
    explicit AddressMask(const std::vector<std::string>& storedValues);

    struct Masked {
        std::string text;
        bool hidAny = false;
    };
    // The text with each stretch of hidden bytes replaced by kHiddenMark. The
    // mark stands between tokens, and what is left holds no token of an
    // address's form and no stored value.
    Masked masked(std::string_view text) const;

  private:
    ValueFinder stored_;
};

// Whether the text holds a token of the form of an e-mail, IPv4 or IPv6
// address, as the mask takes them.
bool holdsAddressForm(std::string_view text);

}  // namespace dbmaint
