#include "json_document.h"

#include <array>
#include <boost/json/basic_parser_impl.hpp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "known_members.h"
#include "parts_pipeline.h"
#include "record_layout.h"

namespace dbmaint {

namespace {

namespace json = boost::json;

constexpr std::size_t kChunk = std::size_t{64} << 10;
// No document of a save database is larger: every byte of the largest
// database as two hexadecimal digits, with the names of its fields. An
// endless input ends here.
constexpr std::uint64_t kLargestDocument = 16 * sds::layout::kLargestDatabase;
// No member of any record has a longer name: an endless name ends here.
constexpr std::size_t kLongestName = 1024;
// No text holds more: every byte of the largest database as two hexadecimal
// digits. An endless text ends here.
constexpr std::uint64_t kLongestText = 2 * sds::layout::kLargestDatabase;

// No record has more members than this, each given twice: a wider object
// is refused as it is read.
constexpr std::uint64_t kMostMembers = 512;
// A tree of parts holds at most this many nodes (2.5 MB) beyond one for
// each byte that the records and rows of its lists write at least: no
// record holds more, and a part that does is refused as it is read.
constexpr std::uint64_t kFreeNodes = std::uint64_t{1} << 16;

// An object or an array open in the document.
struct Open {
    bool isArray = false;
    bool isObjectList = false;  // the document's "objects"
    std::size_t elements = 0;   // arrays: elements begun so far
    std::string key;            // the document's object: the member being read
};

// A container open inside a part: how many values it holds so far, and how
// many it may.
struct Room {
    std::uint64_t values = 0;
    std::uint64_t most = 0;
    bool isObject = false;
    std::uint64_t elementBytes = 0;  // what each of its elements writes at least
};

// Builds each part of the document as a tree while the parser reads it. The
// value of a member no record has is skipped, its member kept without it.
class PartsHandler {
  public:
    // The names are those Boost.JSON's parser calls.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();

    explicit PartsHandler(PartsPipeline& parts) : parts_(parts) {}

    bool notAnObject() const { return notAnObject_; }
    // The chunk of the document the parser is given next.
    void reading(SharedChunk chunk) { chunk_ = std::move(chunk); }
    // What was longer than any save database's document holds, or nothing.
    std::string_view tooLong() const { return tooLong_; }
    // What no record could hold, or nothing.
    std::string_view tooMany() const { return tooMany_; }

    bool on_document_begin(json::error_code& /*ec*/) { return true; }
    bool on_document_end(json::error_code& /*ec*/) { return true; }

    // Inside a part, each event only adds to the part's tree.
    bool on_object_begin(json::error_code& ec) {
        if (skipDepth_ != 0) {
            ++skipDepth_;
            return true;
        }
        if (capturing_) {
            if (!admit(ec)) return false;
            if (skipsMember()) return beginSkipping();
            tree_->beginObject();
            rooms_.push_back({0, kMostMembers, true});
            ++depth_;
            return true;
        }
        return documentObjectBegins(ec);
    }
    bool on_object_end(std::size_t n, json::error_code& /*ec*/) {
        if (skipDepth_ != 0) return endSkipped();
        --depth_;
        if (capturing_) {
            tree_->endContainer(n);
            rooms_.pop_back();
        }
        // A container inside a part ends no part.
        if (!insidePart()) endValue();
        return true;
    }
    bool on_array_begin(json::error_code& ec) {
        if (skipDepth_ != 0) {
            ++skipDepth_;
            return true;
        }
        if (capturing_) {
            if (!admit(ec)) return false;
            // A list holds as many elements as a list of its name may; a
            // list in a list, as many as the list it is in.
            std::uint64_t most = rooms_.back().most;
            std::uint64_t elementBytes = rooms_.back().elementBytes;
            if (tree_->keyPending()) {
                const std::optional<std::uint64_t> longest =
                    known_.longestList(tree_->pendingKey());
                if (!longest) return beginSkipping();
                most = *longest;
                elementBytes = known_.elementBytes();
            }
            beginList(most, elementBytes);
            ++depth_;
            return true;
        }
        return documentArrayBegins(ec);
    }
    bool on_array_end(std::size_t n, json::error_code& /*ec*/) {
        if (skipDepth_ != 0) return endSkipped();
        const bool objectList = !capturing_ && top().isObjectList;
        --depth_;
        if (objectList) {
            top().key.clear();
            return true;
        }
        if (capturing_) {
            tree_->endContainer(n);
            rooms_.pop_back();
        }
        if (!insidePart()) endValue();
        return true;
    }
    // A member given twice inside a part is found with the part, on the
    // thread that takes it.
    bool on_key_part(json::string_view s, std::size_t n, json::error_code& ec) {
        if (skipDepth_ != 0) return true;
        if (n > kLongestName) return refuseLength(ec, "a member's name");
        if (capturing_) {
            tree_->keyPart({s.data(), s.size()});
        } else {
            top().key.append(s.data(), s.size());
        }
        return true;
    }
    bool on_key(json::string_view s, std::size_t n, json::error_code& ec) {
        if (skipDepth_ != 0) return true;
        if (capturing_ && n <= kLongestName) {
            tree_->keyEnd({s.data(), s.size()}, chunk_);
            return true;
        }
        return documentKey(s, n, ec);
    }
    bool on_string_part(json::string_view s, std::size_t n, json::error_code& ec) {
        if (skipDepth_ != 0 || skipString_) return true;
        if (n > kLongestText) return refuseLength(ec, "a text");
        if (insidePart()) {
            if (!inString_) {
                if (!admit(ec)) return false;
                // A long text of a member no record has is not kept.
                if (skipsMember()) {
                    tree_->skipped();
                    skipString_ = true;
                    return true;
                }
            }
            tree_->stringPart({s.data(), s.size()}, !inString_);
            inString_ = true;
            return true;
        }
        if (depth_ == 0) return refuseRoot(ec);
        const bool first = !inString_;
        if (first && beginValue() == Value::Skipped) {
            skipString_ = true;
            return true;
        }
        inString_ = true;
        tree_->stringPart({s.data(), s.size()}, first);
        return true;
    }
    bool on_string(json::string_view s, std::size_t /*n*/, json::error_code& ec) {
        if (skipDepth_ != 0) return true;
        if (skipString_) {
            skipString_ = false;
            if (!insidePart()) endValue();
            return true;
        }
        if (insidePart()) {
            if (!inString_ && !admit(ec)) return false;
            tree_->stringEnd({s.data(), s.size()}, !inString_, chunk_);
            inString_ = false;
            return true;
        }
        if (depth_ == 0) return refuseRoot(ec);
        const bool first = !inString_;
        if (!first || beginValue() == Value::Kept) {
            tree_->stringEnd({s.data(), s.size()}, first, chunk_);
        }
        inString_ = false;
        endValue();
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code& /*ec*/) {
        if (skipDepth_ == 0) numberText_.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view /*s*/, json::error_code& ec) {
        numberText_.clear();
        return scalar(ec, [&] { tree_->int64(i); });
    }
    bool on_uint64(std::uint64_t u, json::string_view /*s*/, json::error_code& ec) {
        numberText_.clear();
        return scalar(ec, [&] { tree_->uint64(u); });
    }
    bool on_double(double d, json::string_view s, json::error_code& ec) {
        if (!numberText_.empty()) {
            numberText_.append(s.data(), s.size());
            s = numberText_;
        }
        const bool kept = scalar(ec, [&] { tree_->number(d, {s.data(), s.size()}, chunk_); });
        numberText_.clear();
        return kept;
    }
    bool on_bool(bool b, json::error_code& ec) {
        return scalar(ec, [&] { tree_->boolean(b); });
    }
    bool on_null(json::error_code& ec) {
        return scalar(ec, [&] { tree_->null(); });
    }
    bool on_comment_part(json::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    bool on_comment(json::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    // NOLINTEND(readability-identifier-naming)

  private:
    enum class Value { Kept, Skipped };

    // In a part's object or list: the part began before.
    bool insidePart() const { return capturing_ && depth_ > partDepth_; }

    template <typename Push>
    bool scalar(json::error_code& ec, Push push) {
        if (skipDepth_ != 0) return true;
        if (insidePart()) {
            if (!admit(ec)) return false;
            push();
            return true;
        }
        return documentScalar(ec, push);
    }

    // Counts a value of the container open in the part; one more than it
    // could hold is refused, and so is a value past the nodes that the
    // records written so far pay for.
    bool admit(json::error_code& ec) {
        Room& room = rooms_.back();
        if (++room.values > room.most) {
            tooMany_ = room.isObject ? "an object with more members than any record has"
                                     : "a list longer than its record could hold";
            ec = json::error::syntax;
            return false;
        }
        tree_->countBytesWritten(room.elementBytes);
        if (tree_->nodeCount() <= kFreeNodes + tree_->bytesWritten()) return true;
        tooMany_ = "more values than the records they describe could hold";
        ec = json::error::syntax;
        return false;
    }

    // The value about to begin is a member's that no record has.
    bool skipsMember() { return tree_->keyPending() && !known_.longestList(tree_->pendingKey()); }

    void beginList(std::uint64_t most, std::uint64_t elementBytes) {
        tree_->beginArray();
        rooms_.push_back({0, most, false, elementBytes});
    }

    // The member's object or list is read through without being kept.
    bool beginSkipping() {
        tree_->skipped();
        skipDepth_ = 1;
        return true;
    }
    bool endSkipped() {
        if (--skipDepth_ == 0 && !insidePart()) endValue();
        return true;
    }

    // What happens outside the parts is kept out of the calls made inside
    // them, which are made for every value of the document.
    template <typename Push>
    [[gnu::noinline]] bool documentScalar(json::error_code& ec, Push push) {
        if (depth_ == 0) return refuseRoot(ec);
        if (beginValue() == Value::Kept) push();
        endValue();
        return true;
    }
    [[gnu::noinline]] bool documentObjectBegins(json::error_code& ec) {
        if (depth_ == 0 && rootSeen_) return refuseRoot(ec);
        rootSeen_ = true;
        if (beginValue() == Value::Skipped) {
            skipDepth_ = 1;
            return true;
        }
        if (capturing_) {
            tree_->beginObject();
            rooms_.push_back({0, kMostMembers, true});
        }
        push(false, false);
        return true;
    }
    [[gnu::noinline]] bool documentArrayBegins(json::error_code& ec) {
        if (depth_ == 0) return refuseRoot(ec);
        const bool objectList = !capturing_ && depth_ == 1 && top().key == "objects";
        if (objectList) {
            parts_.objectListBegins();
        } else {
            if (beginValue() == Value::Skipped) {
                skipDepth_ = 1;
                return true;
            }
            // No member of the document's object is a list.
            if (capturing_) beginList(0, 0);
        }
        push(true, objectList);
        return true;
    }
    [[gnu::noinline]] bool documentKey(json::string_view s, std::size_t n, json::error_code& ec) {
        if (n > kLongestName) return refuseLength(ec, "a member's name");
        std::string& key = top().key;
        key.append(s.data(), s.size());
        // A member no record has is named as such each time it is given.
        for (std::size_t i = 0; i < kDocumentMembers.size(); ++i) {
            if (kDocumentMembers[i] != key) continue;
            if (documentMembersGiven_[i]) parts_.problem(pathMember(key), "given twice");
            documentMembersGiven_[i] = true;
        }
        return true;
    }

    bool refuseLength(json::error_code& ec, std::string_view what) {
        tooLong_ = what;
        ec = json::error::syntax;
        return false;
    }

    bool refuseRoot(json::error_code& ec) {
        notAnObject_ = true;
        ec = json::error::syntax;
        return false;
    }

    // A part begins where a value stands in the document's object or in its
    // object list, and nothing is being built yet.
    bool atPart() const {
        return !capturing_ && (depth_ == 1 || (depth_ == 2 && frames_[1].isObjectList));
    }

    Open& top() { return frames_[depth_ - 1]; }

    // Opens an object or an array; the frames are kept for the next one, so
    // that reading allocates nothing once they have grown.
    void push(bool isArray, bool isObjectList) {
        if (depth_ == frames_.size()) frames_.emplace_back();
        Open& open = frames_[depth_++];
        open.isArray = isArray;
        open.isObjectList = isObjectList;
        open.elements = 0;
        open.key.clear();
    }

    // An object of the object list is built in a tree it shares with a few
    // others, every other part in a tree of its own. A member of the
    // document's object that no document has is a part of one skipped value.
    Value beginValue() {
        if (depth_ != 0 && top().isArray) ++top().elements;
        if (!atPart()) return Value::Kept;
        if (depth_ == 2) {
            tree_ = &parts_.objectTree();
        } else {
            memberTree_.clear();
            tree_ = &memberTree_;
        }
        partRoot_ = tree_->nodeCount();
        partMembersBefore_ = tree_->membersGiven();
        capturing_ = true;
        partDepth_ = depth_;
        rooms_.clear();
        if (depth_ == 1 && !isDocumentMember(top().key)) {
            tree_->skipped();
            return Value::Skipped;
        }
        return Value::Kept;
    }

    static bool isDocumentMember(std::string_view name) {
        for (const std::string_view known : kDocumentMembers) {
            if (known == name) return true;
        }
        return false;
    }

    void endValue() {
        if (!capturing_ || depth_ != partDepth_) {
            // Outside the parts only the document's object names members.
            if (depth_ == 1) top().key.clear();
            return;
        }
        capturing_ = false;
        if (depth_ == 1) {
            parts_.member(top().key, std::move(memberTree_));
            top().key.clear();
        } else {
            parts_.object(top().elements - 1, partRoot_,
                          tree_->membersGiven() - partMembersBefore_);
        }
    }

    PartsPipeline& parts_;
    MemberLookup known_;
    SharedChunk chunk_;
    // Which members of the document's own object were given.
    std::array<bool, kDocumentMembers.size()> documentMembersGiven_{};
    JsonTree* tree_ = nullptr;  // the tree of the part being read
    JsonTree memberTree_;
    std::size_t partRoot_ = 0;           // its first node there
    std::size_t partMembersBefore_ = 0;  // how many members the tree held before it
    std::vector<Open> frames_;
    std::vector<Room> rooms_;  // the containers open inside the part
    std::size_t depth_ = 0;
    bool capturing_ = false;
    std::size_t partDepth_ = 0;
    std::size_t skipDepth_ = 0;  // containers open in a value being skipped
    bool skipString_ = false;    // the text being read is skipped
    bool inString_ = false;      // its first part was read
    std::string numberText_;     // a number's parts before its last
    bool rootSeen_ = false;
    bool notAnObject_ = false;
    std::string_view tooLong_;
    std::string_view tooMany_;
};

// Where the parser stands in the document: its line, and its column
// counted in bytes.
struct Position {
    std::uint64_t line = 1;
    std::uint64_t column = 1;

    void advance(const char* bytes, std::size_t n) {
        const char* end = bytes + n;
        const char* lineStart = nullptr;
        for (const char* at = bytes;;) {
            const void* newline = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
            if (newline == nullptr) break;
            ++line;
            at = lineStart = static_cast<const char*>(newline) + 1;
        }
        column =
            lineStart == nullptr ? column + n : 1 + static_cast<std::uint64_t>(end - lineStart);
    }
};

std::string syntaxProblem(const json::error_code& ec, const Position& at,
                          const PartsHandler& handler) {
    const std::string where =
        "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
    if (handler.notAnObject()) return "it does not begin with an object ({), at " + where;
    if (!handler.tooMany().empty()) return std::string(handler.tooMany()) + ", at " + where;
    if (!handler.tooLong().empty()) {
        return std::string(handler.tooLong()) +
               " longer than any in the document of a save database, at " + where;
    }
    return ec.message() + " at " + where;
}

}  // namespace

DocumentRead readJsonDocument(const DocumentSource& source, DocumentParts& parts,
                              DocumentProblems& problems, std::string& syntax) {
    json::parse_options options;
    options.max_depth = 64;
    PartsPipeline pipeline(parts, problems);
    json::basic_parser<PartsHandler> parser(options, pipeline);
    Position position;
    std::uint64_t total = 0;
    json::error_code ec;
    for (;;) {
        // Each read goes into a chunk of its own, which the parts that point
        // into it hold until they are taken.
        const auto chunk = std::make_shared<DocumentChunk>(kChunk);
        const std::optional<std::size_t> read = source({chunk->bytes.get(), chunk->size});
        if (!read) return DocumentRead::Unreadable;
        parser.handler().reading(chunk);
        const std::size_t got = *read;
        total += got;
        if (total > kLargestDocument) {
            syntax = "it is larger than the document of any save database";
            return DocumentRead::NotJson;
        }
        const bool more = got == chunk->size;
        const std::size_t used = parser.write_some(more, chunk->data(), got, ec);
        if (!ec && !more && used < got) ec = json::error::extra_data;
        if (ec) {
            position.advance(chunk->data(), used);
            syntax = syntaxProblem(ec, position, parser.handler());
            return DocumentRead::NotJson;
        }
        position.advance(chunk->data(), got);
        if (!more || parts.overflowing()) {
            pipeline.finish();
            return DocumentRead::Read;
        }
    }
}

}  // namespace dbmaint
