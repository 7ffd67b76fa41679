#include "page_check.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "code_page.h"
#include "core/object_reader.h"
#include "page/address_mask.h"
#include "page/status_page.h"
#include "text/xml_escaping.h"

namespace fuzzing {

namespace {

// Every element and character reference the page writes itself.
constexpr std::array<std::string_view, 40> kElements{
    "!DOCTYPE", "html", "head",    "meta",   "title",   "style",  "body", "header",
    "h1",       "p",    "dl",      "div",    "dt",      "dd",     "main", "section",
    "h2",       "h3",   "table",   "thead",  "tbody",   "tr",     "th",   "td",
    "svg",      "g",    "rect",    "text",   "polygon", "circle", "defs", "pattern",
    "ul",       "li",   "article", "script", "span",    "nav",    "a",    "footer"};
constexpr std::array<std::string_view, 6> kReferences{"&amp;",  "&lt;",   "&gt;",
                                                      "&quot;", "&apos;", "&#10;"};

// The text with the character references the page writes read.
std::string decoded(std::string_view text) {
    constexpr std::array<std::pair<std::string_view, char>, 6> kCharacters{{{"&amp;", '&'},
                                                                            {"&lt;", '<'},
                                                                            {"&gt;", '>'},
                                                                            {"&quot;", '"'},
                                                                            {"&apos;", '\''},
                                                                            {"&#10;", '\n'}}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto* known = kCharacters.end();
        if (text[at] == '&') {
            known = std::find_if(kCharacters.begin(), kCharacters.end(), [&](const auto& r) {
                return text.substr(at).starts_with(r.first);
            });
        }
        if (known == kCharacters.end()) {
            out += text[at];
            continue;
        }
        out += known->second;
        at += known->first.size() - 1;
    }
    return out;
}

bool isElement(std::string_view name) {
    return std::find(kElements.begin(), kElements.end(), name) != kElements.end();
}

Problem markupProblem(std::string_view page) {
    // The style holds no '<' or '&'; the page's one script is passed over.
    bool scriptSeen = false;
    for (std::size_t at = 0; at < page.size(); ++at) {
        if (page.substr(at).starts_with("<script")) {
            if (scriptSeen) return "a second script";
            scriptSeen = true;
            const std::size_t end = page.find("</script>", at);
            if (end == std::string_view::npos) return "a script that does not end";
            at = end;
        }
        const auto byte = static_cast<unsigned char>(page[at]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return "a control byte in the page";
        if (page[at] == '&') {
            const bool known =
                std::any_of(kReferences.begin(), kReferences.end(),
                            [&](std::string_view r) { return page.substr(at).starts_with(r); });
            if (!known) return "a character reference the page never writes";
        } else if (page[at] == '<') {
            std::size_t end = at + 1;
            if (end < page.size() && page[end] == '/') ++end;
            const std::size_t nameStart = end;
            while (end < page.size() && page[end] != ' ' && page[end] != '>' && page[end] != '\n')
                ++end;
            std::string_view name = page.substr(nameStart, end - nameStart);
            if (name.ends_with('/')) name.remove_suffix(1);
            if (!isElement(name)) return "an element the page never writes: <" + std::string(name);
        }
    }
    return std::nullopt;
}

// The page's texts and attribute values, each on its own with its character
// references read: what a reader sees. The markup, the style and the script
// are passed over.
std::vector<std::string> textsOf(std::string_view page) {
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < page.size()) {
        if (page[at] != '<') {
            const std::size_t end = std::min(page.find('<', at), page.size());
            texts.push_back(decoded(page.substr(at, end - at)));
            at = end;
            continue;
        }
        for (const std::string_view code : {"script", "style"}) {
            if (page.substr(at + 1).starts_with(code)) {
                at = std::min(page.find("</" + std::string(code) + ">", at), page.size());
            }
        }
        const std::size_t tagEnd = std::min(page.find('>', at), page.size());
        for (std::size_t quote = page.find('"', at); quote < tagEnd;) {
            const std::size_t close = std::min(page.find('"', quote + 1), page.size());
            texts.push_back(decoded(page.substr(quote + 1, close - quote - 1)));
            quote = page.find('"', close + 1);
        }
        at = tagEnd + 1;
    }
    return texts;
}

// The texts of the page of the same database with every text of the
// database emptied: what the page writes itself (headings, labels, numbers,
// race names, the markup's values), and the note of hidden addresses.
std::set<std::string> ownTextsOf(const dbmaint::SaveDatabase& db) {
    dbmaint::SaveDatabase blank = db;
    blank.campaign.campaignName.clear();
    blank.campaign.description.clear();
    for (dbmaint::ObjectSlot& slot : blank.objects) {
        if (auto* c = dbmaint::edit<dbmaint::tServCharacter>(slot, blank.session)) {
            c->characterName.clear();
        } else if (auto* a = dbmaint::edit<dbmaint::tAuctionItem>(slot, blank.session)) {
            a->shipText.clear();
        } else if (auto* n = dbmaint::edit<dbmaint::tNewsStory>(slot, blank.session)) {
            n->story.clear();
        }
    }
    std::ostringstream page;
    dbmaint::writeStatusPage(blank, page);
    const std::vector<std::string> texts = textsOf(page.str());
    std::set<std::string> own(texts.begin(), texts.end());
    own.emplace(dbmaint::kAddressesHiddenNote);
    return own;
}

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Text of the page as a browser draws it: without its soft hyphens.
std::string drawn(std::string_view utf8) {
    constexpr std::string_view kSoftHyphen = "\u00AD";
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (utf8.substr(at).starts_with(kSoftHyphen)) {
            at += kSoftHyphen.size() - 1;
        } else {
            text += utf8[at];
        }
    }
    return text;
}

// Text of the page in the code page again, as the mask reads it: the
// replacement character as a control byte, which the page shows as one.
std::string inCodePage(std::string_view utf8) {
    constexpr char kSubstitute = '\x1A';
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto next = sds::text::decodeUtf8(utf8);
        const std::size_t length = next ? next->length : 1;
        const auto byte = next ? sds::text::windows1252Of(next->character) : std::nullopt;
        text += byte ? static_cast<char>(*byte) : kSubstitute;
        utf8.remove_prefix(length);
    }
    return text;
}

// Every human captain's e-mail and IP address of four bytes or more as
// drawn, as the page would show it, in lower case.
std::vector<std::string> storedAddressesShown(const dbmaint::SaveDatabase& db) {
    std::vector<std::string> shown;
    for (const dbmaint::ObjectSlot& slot : db.objects) {
        const auto c = dbmaint::load<dbmaint::tServCharacter>(slot, db.session);
        if (!c || c->isAiCaptain) continue;
        for (const std::string& stored : {c->human.email, c->human.ip}) {
            const std::string address = drawn(decoded(dbmaint::xmlEscaped(stored)));
            if (inCodePage(address).size() >= 4) shown.push_back(asciiLower(address));
        }
    }
    return shown;
}

// The parts of a text between the marks of what the page hid.
std::vector<std::string_view> partsBetweenMarks(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t mark = text.find(dbmaint::kHiddenMark); mark != std::string_view::npos;
         mark = text.find(dbmaint::kHiddenMark)) {
        parts.push_back(text.substr(0, mark));
        text.remove_prefix(mark + dbmaint::kHiddenMark.size());
    }
    parts.push_back(text);
    return parts;
}

// Every text of the page that comes of the database is checked whole (a
// tooltip or the title with the words the page sets around the names), as a
// browser draws it: the page hides the addresses in these as a whole.
Problem personalProblem(std::string_view page, const dbmaint::SaveDatabase& db) {
    const std::set<std::string> own = ownTextsOf(db);
    const std::vector<std::string> stored = storedAddressesShown(db);
    for (const std::string& text : textsOf(page)) {
        if (own.contains(text)) continue;
        for (const std::string_view part : partsBetweenMarks(text)) {
            const std::string seen = drawn(part);
            if (dbmaint::holdsAddressForm(inCodePage(seen)))
                return "an e-mail or IP address in one of its texts";
            const std::string lower = asciiLower(seen);
            for (const std::string& address : stored) {
                if (lower.find(address) != std::string::npos) {
                    return "a captain's stored e-mail or IP address in one of its texts";
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Problem pageProblem(std::string_view page, const dbmaint::SaveDatabase& db) {
    if (Problem p = markupProblem(page)) return p;
    return personalProblem(page, db);
}

}  // namespace fuzzing
