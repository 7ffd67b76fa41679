#include "page_check.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/object_reader.h"
#include "report/galaxy_map.h"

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

// The texts the page shows by design, as the page writes them.
std::vector<std::string> shownTexts(const dbmaint::SaveDatabase& db) {
    std::vector<std::string> shown{dbmaint::xmlEscaped(db.campaign.campaignName),
                                   dbmaint::xmlEscaped(db.campaign.description)};
    for (const dbmaint::ObjectSlot& slot : db.objects) {
        if (const auto c = dbmaint::load<dbmaint::tServCharacter>(slot, db.session)) {
            shown.push_back(dbmaint::xmlEscaped(c->characterName));
        } else if (const auto a = dbmaint::load<dbmaint::tAuctionItem>(slot, db.session)) {
            shown.push_back(dbmaint::xmlEscaped(a->shipText));
        } else if (const auto n = dbmaint::load<dbmaint::tNewsStory>(slot, db.session)) {
            shown.push_back(dbmaint::xmlEscaped(n->story));
        }
    }
    return shown;
}

Problem personalProblem(std::string_view page, const dbmaint::SaveDatabase& db) {
    const std::vector<std::string> shown = shownTexts(db);
    for (const dbmaint::ObjectSlot& slot : db.objects) {
        const auto c = dbmaint::load<dbmaint::tServCharacter>(slot, db.session);
        if (!c || c->isAiCaptain) continue;
        for (const std::string& personal : {c->human.email, c->human.ip}) {
            if (personal.size() < 4) continue;
            const std::string written = dbmaint::xmlEscaped(personal);
            if (page.find(written) == std::string_view::npos) continue;
            const bool inShownText = std::any_of(
                shown.begin(), shown.end(),
                [&](const std::string& s) { return s.find(written) != std::string::npos; });
            if (!inShownText) return "the page holds a captain's e-mail or IP address";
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
