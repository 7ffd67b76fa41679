/*
 * Runs a menu as a loop: it shows the listed items, reads one character, looks up the item it
 * picks, and lets that item's action decide between another round and the return.
 */
#include "menu.h"

#include <cctype>

namespace dbmaint {

namespace {

void showMenu(Console& console, const Menu& menu) {
    for (const MenuItem& item : menu.items) {
        if (item.listed) console.line(item.line);
    }
}

const MenuItem* chosenItem(const Menu& menu, char typed) {
    // Only the typed letter is folded, so a key listed in lower case can't be reached unless
    // caseMatters is set. The cast to unsigned char is needed because toupper() is undefined for
    // most negative values.
    const char key = menu.caseMatters
                         ? typed
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (const MenuItem& item : menu.items) {
        // Items without an action are passed over, unlisted ones are not; when two items share a
        // key, the earlier one wins.
        if (item.action && item.keys.find(key) != std::string::npos) return &item;
    }
    return nullptr;
}

AfterChoice answer(Console& console, const Menu& menu) {
    const char typed = console.readChar();
    if (const MenuItem* item = chosenItem(menu, typed)) return item->action();
    if (!menu.otherLetter) return AfterChoice::ShowAgain;
    return menu.otherLetter(typed);
}

}  // namespace

void runMenu(Console& console, const Menu& menu) {
    for (;;) {
        showMenu(console, menu);
        if (answer(console, menu) == AfterChoice::Leave) return;
    }
}

}  // namespace dbmaint
