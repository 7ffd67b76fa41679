/*
 * Finds and removes texts by value, each in one pass from front to back.
 */
#include "text_list.h"

#include <algorithm>

namespace dbmaint {

bool TextList::contains(std::string_view text) const {
    return std::find(begin(), end(), text) != end();
}

std::size_t TextList::eraseAll(std::string_view text) {
    TextList kept;
    kept.reserve(size(), textBytes());
    for (const std::string_view item : *this) {
        if (item != text) kept.push_back(item);
    }
    const std::size_t removed = size() - kept.size();
    // Without a match the list stays untouched, so views into it remain valid.
    if (removed > 0) *this = std::move(kept);
    return removed;
}

}  // namespace dbmaint
