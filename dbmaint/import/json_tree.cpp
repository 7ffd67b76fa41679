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
}

void JsonTree::supersedeEarlier() {
    if (open_.empty() || !keyGiven_) return;
    const std::string_view name = std::string_view(text_).substr(keyAt_, keyLength_);
    const std::size_t object = open_.back();
    for (std::size_t at = object + 1; at < nodes_.size(); at = after(at)) {
        Node& member = nodes_[at];
        if (std::string_view(text_).substr(member.keyAt, member.keyLength) == name)
            member.superseded = true;
    }
}

}  // namespace dbmaint
