// What the status page hides of a text: the captains' stored e-mail and IP
// addresses wherever they stand, and every token of an address's form; and
// what it must leave as it is.
#include "page/address_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <random>
#include <string>
#include <vector>

#include "code_page.h"
#include "text/xml_escaping.h"

namespace {

using dbmaint::AddressMask;
using dbmaint::holdsAddressForm;
using dbmaint::kHiddenMark;

struct Case {
    std::string text;
    std::string shown;
};

std::string shownBy(const AddressMask& mask, const std::string& text) {
    return mask.masked(text).text;
}

// The parts of a masked text between its marks.
std::vector<std::string> partsBetweenMarks(std::string text) {
    std::vector<std::string> parts;
    for (std::size_t mark = text.find(kHiddenMark); mark != std::string::npos;
         mark = text.find(kHiddenMark)) {
        parts.push_back(text.substr(0, mark));
        text.erase(0, mark + kHiddenMark.size());
    }
    parts.push_back(text);
    return parts;
}

TEST(AddressMask, HidesEveryTokenOfAnAddressForm) {
    const AddressMask mask({});
    for (const Case& c : std::vector<Case>{
             // e-mail
             {"Contact zed@example.net or 192.0.2.7", "Contact [hidden] or [hidden]"},
             {"mail <ZED.Smith+rim@Mail.Example.NET>.", "mail <[hidden]>."},
             {"mailto:a@b.co, then", "mailto:[hidden], then"},
             {"..zed@example.net...", "..[hidden]..."},
             {"x@y.org.Thanks", "[hidden]"},
             {"first@a.example@b.example", "[hidden]"},
             // IPv4
             {"seller 10.0.0.1", "seller [hidden]"},
             {"ends a sentence: 10.0.0.1.", "ends a sentence: [hidden]."},
             {"host 10.0.0.1:8080 up", "host [hidden]:8080 up"},
             {"IP10.0.0.1/8", "IP[hidden]/8"},
             {"255.255.255.255 and 0.0.0.0", "[hidden] and [hidden]"},
             {"1.2.3.4.5", "[hidden]"},
             // IPv6, whole and compressed
             {"::1 is home", "[hidden] is home"},
             {"from fe80::1%eth0", "from [hidden]%eth0"},
             {"[2001:db8::192.0.2.1]:443", "[[hidden]]:443"},
             {"2001:0db8:0000:0000:0000:ff00:0042:8329", "[hidden]"},
             {"::ffff:192.0.2.1.", "[hidden]."},
             {"1::", "[hidden]"},
             {"IPv6:2001:db8::7", "IPv[hidden]"},
             {"at fe80::1:", "at [hidden]:"},
             // a domain cut short by an address that is hidden is still one
             {"x@y.org-1.2.3.4", "[hidden]"},
             {"1::2:abcde@x.org", "[hidden]:[hidden]"},
         }) {
        EXPECT_EQ(shownBy(mask, c.text), c.shown) << c.text;
        EXPECT_TRUE(holdsAddressForm(c.text)) << c.text;
    }
}

// Times, ratios, versions, prices and words must read as written.
TEST(AddressMask, LeavesTextThatOnlyLooksNumeric) {
    const AddressMask mask({"player@example.org"});
    for (const std::string text : {
             "Battle at 12:30, over by 12:30:45",
             "ratio 3:2, score 2:1:0, odds 1:2:3:4:5:6:7",
             "version 1.2.3 of 2024.05.01, build 1.2.3.456",
             "pi is 3.14159; 1.000.000.000 credits; 01.02.03.04",
             "bid 10@2.50 each, @everyone meet @ noon",
             "x@localhost, a@1.5, team@.org",
             "std::vector and Note:: and cafe::beef",
             "e-mail me, ip: none",
             "1:2:3:4:5:6:7:8:9",
             "2001:db8::1::2",
         }) {
        EXPECT_EQ(shownBy(mask, text), text);
        EXPECT_FALSE(mask.masked(text).hidAny) << text;
        EXPECT_FALSE(holdsAddressForm(text)) << text;
    }
}

TEST(AddressMask, HidesStoredValuesWhereverTheyStand) {
    const AddressMask mask({"player@example.org", "hq-gateway", "Bob", "10.0.0.1",
                            std::string("tab\tname"), "abcdef", "defghi", "", "sHeRs"});
    for (const Case& c : std::vector<Case>{
             {"admin: player@example.org", "admin: [hidden]"},
             {"Fleet at hq-gateway today", "Fleet at [hidden] today"},
             {"Fleet at HQ-GATEWAY2", "Fleet at [hidden]2"},
             {"xxhq-gatewayyy", "xx[hidden]yy"},
             {"10.0.0.1234", "[hidden]234"},
             // a stored value shorter than four bytes is no reason to hide
             {"Bob wins", "Bob wins"},
             // bytes that all show as the replacement character
             {std::string("tab\x01name and tab\nname"), "[hidden] and [hidden]"},
             // values that overlap make one mark
             {"abcdefghi", "[hidden]"},
             {"ushers", "u[hidden]"},
         }) {
        EXPECT_EQ(shownBy(mask, c.text), c.shown) << c.text;
        EXPECT_EQ(mask.masked(c.text).hidAny, c.shown != c.text) << c.text;
    }
}

// The page shows every byte as its character, control bytes and the code
// page's unassigned ones as the replacement character; of them all only the
// soft hyphen is drawn as nothing, and so only it is left out of what is
// searched, in an address of a form and in a stored value alike.
TEST(AddressMask, OfEveryByteOnlyTheSoftHyphenIsDrawnAsNothing) {
    EXPECT_EQ(dbmaint::shownCharacter(0xAD), U'\u00AD');
    const AddressMask mask({"pilothome"});
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if ((c >= '0' && c <= '9') || c == '.') continue;  // these make other numbers
        const bool unseen = byte == 0xAD;
        for (const std::string& text :
             {"192.0" + std::string(1, c) + ".2.7", "pilot" + std::string(1, c) + "home"}) {
            EXPECT_EQ(shownBy(mask, text), unseen ? std::string(kHiddenMark) : text)
                << std::hex << byte;
        }
    }
}

// Text written here in UTF-8, in the code page; a soft hyphen written as
// "\u00AD".
std::string codePage(std::string_view utf8) {
    const sds::text::Windows1252Text converted = sds::text::windows1252FromUtf8(utf8);
    EXPECT_TRUE(converted.refused.empty()) << utf8;
    return converted.text;
}

// What a browser draws of a text is searched: an address broken up by soft
// hyphens (stored or of a form) is hidden whole, with the soft hyphens inside
// it; letters of the code page are letters of an address; a quoted local part
// is one.
TEST(AddressMask, HidesAddressesAsABrowserDrawsThem) {
    const AddressMask mask({"captain@rim.example", codePage("ho\u00ADme-base"),
                            codePage("müllerhaus"), codePage("Škoda-hq")});
    for (const Case& c : std::vector<Case>{
             // soft hyphens inside an address of a form
             {"zed@exam\u00ADple.net", "[hidden]"},
             {"mail z\u00ADed@example.net now", "mail [hidden] now"},
             {"192.0\u00AD.2.7", "[hidden]"},
             {"1\u00AD\u00AD92.0.2.7:80", "[hidden]:80"},
             {"fe\u00AD80::1 and 2001:db8::\u00AD1", "[hidden] and [hidden]"},
             // those at its ends are no part of it
             {"\u00ADzed@example.net\u00AD.", "\u00AD[hidden]\u00AD."},
             {"192.0.2.7\u00AD", "[hidden]\u00AD"},
             // a stored value broken up in the text, or in what is stored
             {"write capt\u00ADain@rim.ex\u00AD\u00ADample", "write [hidden]"},
             {"xcaptain@rim.exa\u00ADmplex", "x[hidden]x"},
             {"at home-base", "at [hidden]"},
             // letters of the code page, its capitals taken for its small letters
             {"zed@exämple.net", "[hidden]"},
             {"Jürgen.Müller@büro.example, ÉLÈVE@ÉCOLE.FR", "[hidden], [hidden]"},
             {"Œuvre@musée.example or šž@x.été", "[hidden] or [hidden]"},
             {"at MÜLLERHAUS and šKODA-HQ", "at [hidden] and [hidden]"},
             // a quoted local part
             {"\"zed\"@example.net", "[hidden]"},
             {"write to \"zed smith\"@example.net.", "write to [hidden]."},
             {R"("a\"b\\"@example.net)", "[hidden]"},
             {R"(\"zed"@example.net)", R"(\[hidden])"},
             {"He said \"hi\" and \"zed\"@example.net", "He said \"hi\" and [hidden]"},
             {"\"\"@example.net", "[hidden]"},
             {"\"z\u00ADed\"@exa\u00ADmple.net, \"Jürgen\"@büro.example", "[hidden], [hidden]"},
             {"x\"a@b.cd\"@example.net", "x[hidden]"},
         }) {
        const std::string text = codePage(c.text);
        EXPECT_EQ(shownBy(mask, text), codePage(c.shown)) << c.text;
        EXPECT_TRUE(mask.masked(text).hidAny) << c.text;
    }
}

// Words of the code page's letters, soft hyphens in words and quotes that
// open no local part must read as written, byte for byte.
TEST(AddressMask, LeavesWordsOfTheCodePageAndTheirSoftHyphens) {
    const AddressMask mask({"player@example.org", "pilothome"});
    for (const std::string_view utf8 : {
             "café crème, Élodie and Renée; Œuvre, škoda",
             "co\u00ADop\u00ADer\u00ADate, pi\u00ADlot, home",
             "é@è, café@home, @équipe",
             "bid 10@2\u00AD.50, ver\u00ADsion 1.2\u00AD.3 at 12:\u00AD30",
             "\"quoted\" @everyone, \"zed\"@localhost, say \"hi\"@ noon",
             "\"zed\n\"@example.net, \"\"",
             "pilot\x01home, pilot home",
         }) {
        const std::string text = codePage(utf8);
        EXPECT_EQ(shownBy(mask, text), text);
        EXPECT_FALSE(mask.masked(text).hidAny) << utf8;
        EXPECT_FALSE(holdsAddressForm(text)) << utf8;
    }
}

// Many captains: each stored value is found among thousands of others,
// including those it begins or ends like.
TEST(AddressMask, FindsEachOfThousandsOfStoredValues) {
    std::vector<std::string> stored(5000);
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = "callsign" + std::to_string(i);
    const AddressMask mask(stored);
    EXPECT_EQ(shownBy(mask, "by callsign4321x, callsign7x and Callsign49999"),
              "by [hidden]x, [hidden]x and [hidden]9");
    EXPECT_EQ(shownBy(mask, "callsig4321"), "callsig4321");
}

// The text as drawn: without its soft hyphens.
std::string drawn(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\xAD'), text.end());
    return text;
}

// Whatever the text, what is left between the marks, as drawn, holds no
// token of an address's form and no stored value: what is hidden first never
// makes a token appear that a later search has passed over. Texts of the
// alphabet, and stored values of the same, are drawn at random and checked
// against a plain search.
void expectNothingToFindBetweenMarks(const std::string& alphabet, unsigned seed) {
    std::mt19937 random(seed);
    const auto draw = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::string> stored(3);
        for (std::string& value : stored) value = draw(3 + random() % 4);
        const AddressMask mask(stored);
        const std::string text = draw(random() % 40);
        const std::string shown = shownBy(mask, text);
        for (const std::string& part : partsBetweenMarks(shown)) {
            ASSERT_FALSE(holdsAddressForm(part)) << text << " -> " << shown;
            for (const std::string& value : stored) {
                if (drawn(value).size() < 4) continue;
                ASSERT_EQ(drawn(part).find(drawn(value)), std::string::npos)
                    << text << " -> " << shown;
            }
        }
    }
}

TEST(AddressMask, LeavesNothingToFindBetweenItsMarks) {
    expectNothingToFindBetweenMarks("0123456789.:@abcfxyz-. ", 29);
}

// The same with soft hyphens, letters of the code page, quotes and
// backslashes among the characters.
TEST(AddressMask, LeavesNothingToFindBetweenItsMarksAsDrawn) {
    expectNothingToFindBetweenMarks("0123456789.:@abcfxyz-. \xAD\xAD\xE4\"\"\\", 31);
}

}  // namespace
