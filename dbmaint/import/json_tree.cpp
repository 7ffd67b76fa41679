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
    room_.used = 0;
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
        if (!room_.nodes[at].read) continue;
        room_.nodes[at].read = false;
        --membersRead_;
    }
}

void JsonTree::makeRoom() {
    const std::size_t size = std::max<std::size_t>(64, 2 * room_.size);
    std::unique_ptr<Node[]> more = std::make_unique_for_overwrite<Node[]>(size);
    if (room_.used != 0) std::copy_n(room_.nodes.get(), room_.used, more.get());
    room_.nodes = std::move(more);
    room_.size = size;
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
