#include "json_tree.h"

#include <algorithm>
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
    used_ = 0;
    chunks_.clear();
    held_ = nullptr;
    copies_.clear();
    pending_.clear();
    open_.clear();
    keyGiven_ = false;
    membersGiven_ = 0;
    membersRead_ = 0;
}

void JsonTree::forgetReads(JsonValue value) const {
    const std::size_t end = after(value.node_);
    for (std::size_t at = value.node_; at < end; ++at) {
        if (!nodes_[at].read) continue;
        nodes_[at].read = false;
        --membersRead_;
    }
}

void JsonTree::makeRoom() {
    nodes_.resize(std::max<std::size_t>(64, 2 * nodes_.size()));
}

void JsonTree::hold(const SharedChunk& chunk) {
    chunks_.push_back(chunk);
    held_ = chunk.get();
}

std::string_view JsonTree::copied(std::string_view last) {
    pending_.append(last);
    const std::string& copy = *copies_.emplace_back(std::make_unique<std::string>(pending_));
    pending_.clear();
    return copy;
}

}  // namespace dbmaint
