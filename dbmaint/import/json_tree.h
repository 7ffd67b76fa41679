#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace dbmaint {

class JsonTree;

// Whether a number written with a fraction or an exponent is a whole number,
// as its text says: 200.000 and 2e2 are, 200.5 and 1e-400 are not.
enum class Wholeness : std::uint8_t { NotWhole, Whole, TooLarge };

// A value of a document as the parser read it: a handle on a node of a
// JsonTree, valid while the tree is neither changed nor moved.
class JsonValue {
  public:
    // Skipped: the value of a member no record has, which was not kept.
    enum class Kind : std::uint8_t {
        Null,
        Bool,
        Int64,
        Uint64,
        Double,
        String,
        Array,
        Object,
        Skipped
    };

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
    // Of a double: whether its text is a whole number, and which; the text
    // of one that is not.
    Wholeness wholeness() const;
    std::int64_t wholeValue() const;
    std::string_view numberText() const;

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

  private:
    friend class JsonTree;
    JsonValue(const JsonTree* tree, std::uint64_t node) : tree_(tree), node_(node) {}

    // An element of a packed list is no node: its handle is its place among
    // the tree's packed numbers or texts, marked by these bits.
    static constexpr std::uint64_t kPacked = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kPackedText = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kPackedPlace = kPackedText - 1;
    bool packed() const { return (node_ & kPacked) != 0; }
    std::size_t packedPlace() const { return static_cast<std::size_t>(node_ & kPackedPlace); }

    const JsonTree* tree_ = nullptr;
    std::uint64_t node_ = 0;
};

// The bytes of the document as one read gave them, shared by the trees that
// point into them.
struct DocumentChunk {
    explicit DocumentChunk(std::size_t n)
        : bytes(std::make_unique_for_overwrite<char[]>(n)), size(n) {}
    const char* data() const { return bytes.get(); }

    std::unique_ptr<char[]> bytes;
    std::size_t size;
};
using SharedChunk = std::shared_ptr<const DocumentChunk>;

// The values of one part of a document in a flat list, each container
// followed by its elements in document order. Built in order by the
// parser's events; cleared for the next part without giving up its memory.
// A name or a text the parser gives whole from the chunk it reads points
// into that chunk, which the tree then holds; any other is copied.
// A list of whole numbers of 32 bits only, or of texts only, is packed: its
// elements take no nodes but 4 bytes each (a number, or where a text ends)
// side by side, and a text's bytes are copied beside the others', so that a
// list holds about as much as its record writes. A list is packed until a
// value of another kind comes; its elements then become nodes.
class JsonTree {
  public:
    JsonTree() = default;
    JsonTree(const JsonTree&) = delete;
    JsonTree& operator=(const JsonTree&) = delete;
    JsonTree(JsonTree&&) noexcept = default;
    JsonTree& operator=(JsonTree&&) noexcept = default;

    void clear();
    // The value whose first node is `node`.
    JsonValue at(std::size_t node) const { return {this, node}; }

    // How many nodes it holds: the node the next value begins at.
    std::size_t nodeCount() const { return room_.used; }
    // How many elements of packed lists it holds.
    std::size_t packedCount() const { return numbers_.size() + packedTextEnds_.size(); }
    // The bytes that the elements of its lists of records and of rows write
    // at least, as its reader counted them; and counts more.
    std::uint64_t bytesWritten() const { return bytesWritten_; }
    void countBytesWritten(std::uint64_t bytes) { bytesWritten_ += bytes; }
    // How many members its objects were given, and how many of them a
    // reader has marked as read.
    std::size_t membersGiven() const { return membersGiven_; }
    std::size_t membersRead() const { return membersRead_; }
    // Marks every member within `value` as not read.
    void forgetReads(JsonValue value) const;

    // Each call adds the next value; a value inside an object takes the
    // name the key calls before it gave. A name or a text in parts is given
    // by the part calls, then by the end call with its last part; `chunk`
    // is where the parser reads now.
    void beginObject() { beginContainer(JsonValue::Kind::Object); }
    void beginArray();
    // Closes the innermost object or array, which holds `size` values.
    void endContainer(std::size_t size);
    void keyPart(std::string_view part) { pending_.append(part); }
    void keyEnd(std::string_view last, const SharedChunk& chunk);
    void stringPart(std::string_view part, bool first);
    void stringEnd(std::string_view last, bool first, const SharedChunk& chunk);
    void null() { add(JsonValue::Kind::Null, 0); }
    void boolean(bool b) { add(JsonValue::Kind::Bool, b ? 1 : 0); }
    void int64(std::int64_t i);
    void uint64(std::uint64_t u) { add(JsonValue::Kind::Uint64, u); }
    // A number with a fraction or an exponent, as `text` writes it.
    void number(double d, std::string_view text, const SharedChunk& chunk);
    // A member whose value is not kept.
    void skipped() { add(JsonValue::Kind::Skipped, 0); }
    // Whether the next value is a member's, and the member's name.
    bool keyPending() const { return keyGiven_; }
    std::string_view pendingKey() const { return key_; }

  private:
    friend class JsonValue;

    // How the innermost open container holds its elements.
    enum class Packing : std::uint8_t {
        None,     // in nodes
        Pending,  // a list given no element yet
        Numbers,
        Texts
    };
    // Nodes are made in room that nothing fills before they are added, and
    // are zero (Node{}) when added.
    struct Node {
        const char* key;  // a member's name
        union {
            const char* text;           // a text's bytes
            std::uint64_t firstPacked;  // a packed list: where its elements begin
        };
        // A text: its length. A container: how many values it holds. A
        // scalar: its value's bits.
        std::uint64_t a;
        // A container: the node after its last value. A double: its value
        // when whole, the length of its text otherwise.
        std::uint64_t b;
        std::uint32_t keyLength;
        JsonValue::Kind kind;
        // A double: whether it is whole. A list: how it holds its elements.
        union {
            Wholeness whole;
            Packing packing;
        };
        mutable bool read;
        mutable bool superseded;
    };
    static_assert(std::is_trivially_default_constructible_v<Node>);

    // The nodes, the first `used` of room for `size`; moved, they leave
    // none behind.
    struct Room {
        Room() = default;
        Room(Room&& other) noexcept
            : nodes(std::move(other.nodes)),
              size(std::exchange(other.size, 0)),
              used(std::exchange(other.used, 0)) {}
        Room& operator=(Room&& other) noexcept {
            nodes = std::move(other.nodes);
            size = std::exchange(other.size, 0);
            used = std::exchange(other.used, 0);
            return *this;
        }
        ~Room() = default;
        Room(const Room&) = delete;
        Room& operator=(const Room&) = delete;

        std::unique_ptr<Node[]> nodes;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    void add(JsonValue::Kind kind, std::uint64_t a);
    // Adds a value that no packed list takes; a packed list open is
    // unpacked first.
    void addNode(JsonValue::Kind kind, std::uint64_t a);
    // Doubles the room for nodes.
    void makeRoom();
    void beginContainer(JsonValue::Kind kind);
    // Whether the open list packs a value of that kind, packing it from now
    // on when it is still pending.
    bool packs(Packing kind);
    // Gives the open packed list's elements a node each.
    void unpack();
    void beginText();
    // Gives the text node added last its text.
    static void giveText(Node& added, std::string_view text) {
        added.text = text.data();
        added.a = text.size();
    }
    // Ends a text of a packed list, whose last part is `last`.
    void endPackedText(std::string_view last);
    // The text of a packed list at `place`.
    std::string_view packedText(std::size_t place) const {
        const std::size_t begin = place == 0 ? 0 : packedTextEnds_[place - 1];
        return {packedText_.data() + begin, packedTextEnds_[place] - begin};
    }
    // Where `last` stands once the tree holds it: in `chunk`, or copied
    // after the parts before it.
    std::string_view kept(std::string_view last, const SharedChunk& chunk);
    void hold(const SharedChunk& chunk);
    std::string_view copied(std::string_view last);
    const Node& node(std::size_t at) const { return room_.nodes[at]; }
    std::size_t after(std::size_t at) const {
        const Node& n = room_.nodes[at];
        const bool container =
            n.kind == JsonValue::Kind::Array || n.kind == JsonValue::Kind::Object;
        return container ? static_cast<std::size_t>(n.b) : at + 1;
    }

    Room room_;
    std::vector<SharedChunk> chunks_;      // the chunks its names and texts point into
    const DocumentChunk* held_ = nullptr;  // the last of them
    // The names and texts it copied, each where it stays when the tree moves.
    std::vector<std::unique_ptr<const std::string>> copies_;
    std::string pending_;                // the parts given so far of a name or a text
    std::vector<std::size_t> open_;      // the containers not closed yet
    Packing packing_ = Packing::None;    // the innermost one's
    bool textPacked_ = false;            // the text being given goes to a packed list
    std::vector<std::int32_t> numbers_;  // the elements of packed lists of numbers
    // Those of packed lists of texts: their bytes one after another, and
    // where each ends.
    std::string packedText_;
    std::vector<std::uint32_t> packedTextEnds_;
    std::string_view key_;  // the name the next value takes
    bool keyGiven_ = false;
    std::size_t membersGiven_ = 0;
    mutable std::size_t membersRead_ = 0;
    std::uint64_t bytesWritten_ = 0;
};

inline JsonValue::Kind JsonValue::kind() const {
    if (packed()) return (node_ & kPackedText) != 0 ? Kind::String : Kind::Int64;
    return tree_->node(node_).kind;
}

inline bool JsonValue::boolValue() const {
    return tree_->node(node_).a != 0;
}

inline std::int64_t JsonValue::int64Value() const {
    if (packed()) return tree_->numbers_[packedPlace()];
    return std::bit_cast<std::int64_t>(tree_->node(node_).a);
}

inline std::uint64_t JsonValue::uint64Value() const {
    return tree_->node(node_).a;
}

inline double JsonValue::doubleValue() const {
    return std::bit_cast<double>(tree_->node(node_).a);
}

inline Wholeness JsonValue::wholeness() const {
    return tree_->node(node_).whole;
}

inline std::int64_t JsonValue::wholeValue() const {
    return std::bit_cast<std::int64_t>(tree_->node(node_).b);
}

inline std::string_view JsonValue::numberText() const {
    const JsonTree::Node& n = tree_->node(node_);
    return {n.text, static_cast<std::size_t>(n.b)};
}

inline std::string_view JsonValue::stringValue() const {
    if (packed()) return tree_->packedText(packedPlace());
    const JsonTree::Node& n = tree_->node(node_);
    return {n.text, static_cast<std::size_t>(n.a)};
}

inline std::size_t JsonValue::size() const {
    return packed() ? 0 : static_cast<std::size_t>(tree_->node(node_).a);
}

inline std::string_view JsonValue::key() const {
    if (packed()) return {};
    const JsonTree::Node& n = tree_->node(node_);
    return {n.key, n.keyLength};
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
    if (packed()) return false;
    const JsonTree::Node& n = tree_->node(node_);
    return n.keyLength == name.size() && sameBytes(n.key, name.data(), name.size());
}

inline bool JsonValue::findAmong(std::string_view name, std::size_t& index, std::size_t end,
                                 JsonValue& member) const {
    const JsonTree::Node* nodes = tree_->room_.nodes.get();
    std::size_t at = member.node_;
    for (std::size_t i = index; i < end; ++i) {
        const JsonTree::Node& n = nodes[at];
        if (n.keyLength == name.size() && !n.superseded &&
            sameBytes(n.key, name.data(), name.size())) {
            index = i;
            member.node_ = at;
            return true;
        }
        at = tree_->after(at);
    }
    return false;
}

inline JsonValue JsonValue::first() const {
    const JsonTree::Node& n = tree_->node(node_);
    if (n.kind == Kind::Array && n.packing == JsonTree::Packing::Numbers)
        return {tree_, kPacked | n.firstPacked};
    if (n.kind == Kind::Array && n.packing == JsonTree::Packing::Texts)
        return {tree_, kPacked | kPackedText | n.firstPacked};
    return {tree_, node_ + 1};
}

inline JsonValue JsonValue::next() const {
    if (packed()) return {tree_, node_ + 1};
    return {tree_, tree_->after(node_)};
}

inline void JsonValue::markRead() const {
    if (packed()) return;
    const JsonTree::Node& n = tree_->node(node_);
    if (n.read) return;
    n.read = true;
    ++tree_->membersRead_;
}

// The elements of a packed list are no members: none is read or replaced.
inline bool JsonValue::wasRead() const {
    return packed() || tree_->node(node_).read;
}

inline bool JsonValue::superseded() const {
    return !packed() && tree_->node(node_).superseded;
}

inline void JsonValue::markSuperseded() const {
    if (!packed()) tree_->node(node_).superseded = true;
}

inline void JsonTree::endContainer(std::size_t size) {
    Node& container = room_.nodes[open_.back()];
    open_.pop_back();
    container.a = size;
    container.b = room_.used;
    packing_ = open_.empty() ? Packing::None : room_.nodes[open_.back()].packing;
}

inline std::string_view JsonTree::kept(std::string_view last, const SharedChunk& chunk) {
    const std::less_equal<const char*> notAfter;
    const char* begin = chunk->data();
    if (pending_.empty() && notAfter(begin, last.data()) &&
        notAfter(last.data() + last.size(), begin + chunk->size)) {
        if (chunk.get() != held_) hold(chunk);
        return last;
    }
    return copied(last);
}

inline void JsonTree::keyEnd(std::string_view last, const SharedChunk& chunk) {
    key_ = kept(last, chunk);
    keyGiven_ = true;
    ++membersGiven_;
}

inline void JsonTree::stringPart(std::string_view part, bool first) {
    if (first) beginText();
    pending_.append(part);
}

inline void JsonTree::stringEnd(std::string_view last, bool first, const SharedChunk& chunk) {
    if (first) beginText();
    if (textPacked_) {
        endPackedText(last);
        return;
    }
    giveText(room_.nodes[room_.used - 1], kept(last, chunk));
}

inline void JsonTree::beginText() {
    textPacked_ = packs(Packing::Texts);
    if (!textPacked_) add(JsonValue::Kind::String, 0);
}

inline void JsonTree::int64(std::int64_t i) {
    const bool word = i >= std::numeric_limits<std::int32_t>::min() &&
                      i <= std::numeric_limits<std::int32_t>::max();
    if (word && packs(Packing::Numbers)) {
        numbers_.push_back(static_cast<std::int32_t>(i));
        return;
    }
    add(JsonValue::Kind::Int64, std::bit_cast<std::uint64_t>(i));
}

inline bool JsonTree::packs(Packing kind) {
    if (packing_ == kind) return true;
    if (packing_ != Packing::Pending) return false;
    Node& list = room_.nodes[open_.back()];
    list.packing = packing_ = kind;
    list.firstPacked = kind == Packing::Numbers ? numbers_.size() : packedTextEnds_.size();
    return true;
}

inline void JsonTree::add(JsonValue::Kind kind, std::uint64_t a) {
    if (packing_ != Packing::None) unpack();
    addNode(kind, a);
}

inline void JsonTree::addNode(JsonValue::Kind kind, std::uint64_t a) {
    if (room_.used == room_.size) makeRoom();
    Node& added = room_.nodes[room_.used++];
    added = Node{};
    added.kind = kind;
    added.a = a;
    if (keyGiven_) {
        added.key = key_.data();
        added.keyLength = static_cast<std::uint32_t>(key_.size());
        keyGiven_ = false;
    }
}

inline void JsonTree::beginContainer(JsonValue::Kind kind) {
    add(kind, 0);
    open_.push_back(room_.used - 1);
    packing_ = Packing::None;
}

inline void JsonTree::beginArray() {
    beginContainer(JsonValue::Kind::Array);
    room_.nodes[room_.used - 1].packing = packing_ = Packing::Pending;
}

}  // namespace dbmaint
