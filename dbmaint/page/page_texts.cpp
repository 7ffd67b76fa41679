/*
 * Hides addresses in the database's texts and then escapes them for the page. The mask is built
 * once, from the human captains' stored addresses, before any text is shown.
 */
#include "page_texts.h"

#include <vector>

#include "../text/xml_escaping.h"

namespace dbmaint {

namespace {

// The e-mail and IP address stored for every human captain.
std::vector<std::string> storedAddresses(const SaveDatabase& db) {
    std::vector<std::string> stored;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Character) continue;
        const auto captain = load<tServCharacter>(slot, db.session);
        if (!captain || captain->isAiCaptain) continue;
        stored.push_back(captain->human.email);
        stored.push_back(captain->human.ip);
    }
    return stored;
}

}  // namespace

PageTexts::PageTexts(const SaveDatabase& db) : mask_(storedAddresses(db)) {}

std::string PageTexts::masked(std::string_view text) {
    AddressMask::Masked shown = mask_.masked(text);
    // Once set, the flag stays set, whatever later texts hold.
    hidAny_ = hidAny_ || shown.hidAny;
    return std::move(shown.text);
}

std::string PageTexts::line(std::string_view text) {
    // Masked before escaping: an address may hold an ampersand, which escaping would rewrite so
    // that the stored value no longer matched.
    return xmlEscaped(masked(text));
}

std::string PageTexts::lines(std::string_view text) {
    return xmlEscapedLines(masked(text));
}

}  // namespace dbmaint
