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

}  // namespace dbmaint
