#include "json_tree.h"

#include <bit>

namespace dbmaint {

JsonValue::Kind JsonValue::kind() const {
    return tree_->node(node_).kind;
}

bool JsonValue::boolValue() const {
    return tree_->node(node_).a != 0;
}

std::int64_t JsonValue::int64Value() const {
    return std::bit_cast<std::int64_t>(tree_->node(node_).a);
}

std::uint64_t JsonValue::uint64Value() const {
    return tree_->node(node_).a;
}

double JsonValue::doubleValue() const {
    return std::bit_cast<double>(tree_->node(node_).a);
}

std::string_view JsonValue::stringValue() const {
    const JsonTree::Node& n = tree_->node(node_);
    return std::string_view(tree_->text_).substr(n.a, n.b);
}

std::size_t JsonValue::size() const {
    return static_cast<std::size_t>(tree_->node(node_).a);
}

std::string_view JsonValue::key() const {
    const JsonTree::Node& n = tree_->node(node_);
    return std::string_view(tree_->text_).substr(n.keyAt, n.keyLength);
}

JsonValue JsonValue::first() const {
    return {tree_, node_ + 1};
}

JsonValue JsonValue::next() const {
    return {tree_, tree_->after(node_)};
}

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

void JsonValue::markRead() const {
    tree_->node(node_).read = true;
}

bool JsonValue::wasRead() const {
    return tree_->node(node_).read;
}

bool JsonValue::superseded() const {
    return tree_->node(node_).superseded;
}

void JsonTree::clear() {
    nodes_.clear();
    text_.clear();
    open_.clear();
    keyBegun_ = false;
    keyGiven_ = false;
}

void JsonTree::endContainer(std::size_t size) {
    Node& container = nodes_[open_.back()];
    open_.pop_back();
    container.a = size;
    container.b = nodes_.size();
}

void JsonTree::keyPart(std::string_view part) {
    if (!keyBegun_) keyAt_ = text_.size();
    keyBegun_ = true;
    text_.append(part);
}

void JsonTree::keyEnd(std::string_view last) {
    keyPart(last);
    keyBegun_ = false;
    keyLength_ = text_.size() - keyAt_;
    keyGiven_ = true;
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

void JsonTree::stringPart(std::string_view part, bool first) {
    appendToString(part, first);
}

void JsonTree::stringEnd(std::string_view last, bool first) {
    appendToString(last, first);
}

void JsonTree::int64(std::int64_t i) {
    add(JsonValue::Kind::Int64, std::bit_cast<std::uint64_t>(i));
}

void JsonTree::number(double d) {
    add(JsonValue::Kind::Double, std::bit_cast<std::uint64_t>(d));
}

void JsonTree::add(JsonValue::Kind kind, std::uint64_t a) {
    Node& added = nodes_.emplace_back();
    added.kind = kind;
    added.a = a;
    if (keyGiven_) {
        added.keyAt = keyAt_;
        added.keyLength = static_cast<std::uint32_t>(keyLength_);
        keyGiven_ = false;
    }
}

void JsonTree::beginContainer(JsonValue::Kind kind) {
    open_.push_back(nodes_.size());
    add(kind, 0);
}

void JsonTree::appendToString(std::string_view part, bool first) {
    if (first) add(JsonValue::Kind::String, text_.size());
    nodes_.back().b += part.size();
    text_.append(part);
}

std::size_t JsonTree::after(std::size_t at) const {
    const Node& n = nodes_[at];
    const bool container = n.kind == JsonValue::Kind::Array || n.kind == JsonValue::Kind::Object;
    return container ? static_cast<std::size_t>(n.b) : at + 1;
}

}  // namespace dbmaint
