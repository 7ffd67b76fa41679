#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

class JsonTree;

// A value of a document as the parser read it: a handle on a node of a
// JsonTree, valid while the tree is neither changed nor moved.
class JsonValue {
  public:
    enum class Kind : std::uint8_t { Null, Bool, Int64, Uint64, Double, String, Array, Object };

    // A handle on no value, to be given one.
    JsonValue() = default;

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt64() const { return kind() == Kind::Int64; }
    bool isUint64() const { return kind() == Kind::Uint64; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt64() || isUint64() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Each is the value of its kind only.
    bool boolValue() const;
    std::int64_t int64Value() const;
    std::uint64_t uint64Value() const;
    double doubleValue() const;
    std::string_view stringValue() const;

    // Of an array or an object: how many elements or members it holds.
    std::size_t size() const;
    // Of a member of an object: its name, and whether it is `name`.
    std::string_view key() const;
    bool hasKey(std::string_view name) const;
    // The first element or member of an array or an object; next() is the
    // one after it. There are size() of them.
    JsonValue first() const;
    JsonValue next() const;
    // An object's member of that name that no later one replaces; nothing
    // when there is none.
    bool find(std::string_view name, JsonValue& member) const;
    // Of an object: whether one of its members `index` to `end` (not
    // included) has that name and is not replaced, `member` being the one at
    // `index`; both are left at the member found.
    bool findAmong(std::string_view name, std::size_t& index, std::size_t end,
                   JsonValue& member) const;

    // Marks a member as read: a reader names the members it never marked.
    void markRead() const;
    bool wasRead() const;
    // A member that a later one of the same name replaces.
    bool superseded() const;
    void markSuperseded() const;
    bool isSameNode(JsonValue other) const { return tree_ == other.tree_ && node_ == other.node_; }

  private:
    friend class JsonTree;
    JsonValue(const JsonTree* tree, std::size_t node) : tree_(tree), node_(node) {}

    const JsonTree* tree_ = nullptr;
    std::size_t node_ = 0;
};

// The values of one part of a document in a flat list, each container
// followed by its elements in document order, their names and texts in one
// text. Built in order by the parser's events; cleared for the next part
// without giving up its memory.
class JsonTree {
  public:
    JsonTree() = default;

    void clear();
    // The value whose first node is `node` (what begin* and the scalars
    // returned).
    JsonValue at(std::size_t node) const { return {this, node}; }

    // How many nodes it holds: the node the next value begins at.
    std::size_t nodeCount() const { return nodes_.size(); }

    // Each call adds the next value; a value inside an object takes the
    // name the key calls before it gave.
    void beginObject() { beginContainer(JsonValue::Kind::Object); }
    void beginArray() { beginContainer(JsonValue::Kind::Array); }
    // Closes the innermost object or array, which holds `size` values.
    void endContainer(std::size_t size);
    void keyPart(std::string_view part);
    void keyEnd(std::string_view last);
    // A text given in parts: `first` for the call that begins it.
    void stringPart(std::string_view part, bool first);
    void stringEnd(std::string_view last, bool first);
    void null() { add(JsonValue::Kind::Null, 0); }
    void boolean(bool b) { add(JsonValue::Kind::Bool, b ? 1 : 0); }
    void int64(std::int64_t i);
    void uint64(std::uint64_t u) { add(JsonValue::Kind::Uint64, u); }
    void number(double d);

  private:
    friend class JsonValue;

    struct Node {
        std::size_t keyAt = 0;  // a member's name, in the text
        std::uint32_t keyLength = 0;
        JsonValue::Kind kind = JsonValue::Kind::Null;
        mutable bool read = false;
        mutable bool superseded = false;
        // A text: where it begins. A container: how many values it holds. A
        // scalar: its value's bits.
        std::uint64_t a = 0;
        // A text: its length. A container: the node after its last value.
        std::uint64_t b = 0;
    };

    void add(JsonValue::Kind kind, std::uint64_t a);
    void beginContainer(JsonValue::Kind kind);
    void appendToString(std::string_view part, bool first);
    const Node& node(std::size_t at) const { return nodes_[at]; }
    std::size_t after(std::size_t at) const {
        const Node& n = nodes_[at];
        const bool container =
            n.kind == JsonValue::Kind::Array || n.kind == JsonValue::Kind::Object;
        return container ? static_cast<std::size_t>(n.b) : at + 1;
    }

    std::vector<Node> nodes_;
    std::string text_;
    std::vector<std::size_t> open_;  // the containers not closed yet
    std::size_t keyAt_ = 0;          // where the name being given began
    std::size_t keyLength_ = 0;
    bool keyBegun_ = false;  // a part of it was given
    bool keyGiven_ = false;  // the next value takes it
};

inline JsonValue::Kind JsonValue::kind() const {
    return tree_->node(node_).kind;
}

inline bool JsonValue::boolValue() const {
    return tree_->node(node_).a != 0;
}

inline std::int64_t JsonValue::int64Value() const {
    return std::bit_cast<std::int64_t>(tree_->node(node_).a);
}

inline std::uint64_t JsonValue::uint64Value() const {
    return tree_->node(node_).a;
}

inline double JsonValue::doubleValue() const {
    return std::bit_cast<double>(tree_->node(node_).a);
}

inline std::string_view JsonValue::stringValue() const {
    const JsonTree::Node& n = tree_->node(node_);
    return std::string_view(tree_->text_.data() + n.a, n.b);
}

inline std::size_t JsonValue::size() const {
    return static_cast<std::size_t>(tree_->node(node_).a);
}

inline std::string_view JsonValue::key() const {
    const JsonTree::Node& n = tree_->node(node_);
    return std::string_view(tree_->text_.data() + n.keyAt, n.keyLength);
}

// Names are short: they are compared eight bytes at a time in place.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; n -= 8, a += 8, b += 8) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a, 8);
        std::memcpy(&wordB, b, 8);
        if (wordA != wordB) return false;
    }
    for (; n > 0; --n, ++a, ++b) {
        if (*a != *b) return false;
    }
    return true;
}

inline bool JsonValue::hasKey(std::string_view name) const {
    const JsonTree::Node& n = tree_->node(node_);
    return n.keyLength == name.size() &&
           sameBytes(tree_->text_.data() + n.keyAt, name.data(), name.size());
}

inline bool JsonValue::findAmong(std::string_view name, std::size_t& index, std::size_t end,
                                 JsonValue& member) const {
    const JsonTree::Node* nodes = tree_->nodes_.data();
    std::size_t at = member.node_;
    for (std::size_t i = index; i < end; ++i) {
        const JsonTree::Node& n = nodes[at];
        if (n.keyLength == name.size() && !n.superseded &&
            sameBytes(tree_->text_.data() + n.keyAt, name.data(), name.size())) {
            index = i;
            member.node_ = at;
            return true;
        }
        at = tree_->after(at);
    }
    return false;
}

inline JsonValue JsonValue::first() const {
    return {tree_, node_ + 1};
}

inline JsonValue JsonValue::next() const {
    return {tree_, tree_->after(node_)};
}

inline void JsonValue::markRead() const {
    tree_->node(node_).read = true;
}

inline bool JsonValue::wasRead() const {
    return tree_->node(node_).read;
}

inline bool JsonValue::superseded() const {
    return tree_->node(node_).superseded;
}

inline void JsonValue::markSuperseded() const {
    tree_->node(node_).superseded = true;
}

inline void JsonTree::endContainer(std::size_t size) {
    Node& container = nodes_[open_.back()];
    open_.pop_back();
    container.a = size;
    container.b = nodes_.size();
}

inline void JsonTree::keyPart(std::string_view part) {
    if (!keyBegun_) keyAt_ = text_.size();
    keyBegun_ = true;
    text_.append(part);
}

inline void JsonTree::keyEnd(std::string_view last) {
    keyPart(last);
    keyBegun_ = false;
    keyLength_ = text_.size() - keyAt_;
    keyGiven_ = true;
}

inline void JsonTree::stringPart(std::string_view part, bool first) {
    appendToString(part, first);
}

inline void JsonTree::stringEnd(std::string_view last, bool first) {
    appendToString(last, first);
}

inline void JsonTree::int64(std::int64_t i) {
    add(JsonValue::Kind::Int64, std::bit_cast<std::uint64_t>(i));
}

inline void JsonTree::number(double d) {
    add(JsonValue::Kind::Double, std::bit_cast<std::uint64_t>(d));
}

inline void JsonTree::add(JsonValue::Kind kind, std::uint64_t a) {
    Node& added = nodes_.emplace_back();
    added.kind = kind;
    added.a = a;
    if (keyGiven_) {
        added.keyAt = keyAt_;
        added.keyLength = static_cast<std::uint32_t>(keyLength_);
        keyGiven_ = false;
    }
}

inline void JsonTree::beginContainer(JsonValue::Kind kind) {
    open_.push_back(nodes_.size());
    add(kind, 0);
}

inline void JsonTree::appendToString(std::string_view part, bool first) {
    if (first) add(JsonValue::Kind::String, text_.size());
    nodes_.back().b += part.size();
    text_.append(part);
}

}  // namespace dbmaint
