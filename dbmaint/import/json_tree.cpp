#include "json_tree.h"

#include <bit>

namespace dbmaint {

bool JsonValue::find(std::string_view name, JsonValue& member) const {
    JsonValue at = first();
    for (std::size_t i = 0; i < size(); ++i, at = at.next()) {
        if (!at.superseded() && at.key() == name) {
            member = at;
            return true;
        }
    }
    return false;
}

void JsonTree::clear() {
    nodes_.clear();
    text_.clear();
    open_.clear();
    keyBegun_ = false;
    keyGiven_ = false;
    keyGivenTwice_ = false;
    duplicates_ = false;
}

void JsonTree::supersedeEarlier() {
    duplicates_ = true;
    const std::string_view name(text_.data() + keyAt_, keyLength_);
    for (std::size_t at = open_.back() + 1; at < nodes_.size(); at = after(at)) {
        Node& member = nodes_[at];
        if (std::string_view(text_.data() + member.keyAt, member.keyLength) == name) {
            member.superseded = true;
        }
    }
}

}  // namespace dbmaint
