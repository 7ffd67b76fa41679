#include "json_document.h"

#include <algorithm>
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "record_layout.h"

namespace dbmaint {

namespace {

namespace json = boost::json;

constexpr std::size_t kChunk = std::size_t{64} << 10;
// A path is shown whole up to this length; past it, its deeper levels are
// left out.
constexpr std::size_t kPathBytes = 200;
// No document of a save database is larger: every byte of the largest
// database as two hexadecimal digits, with the names of its fields. An
// endless input ends here.
constexpr std::uint64_t kLargestDocument = 16 * sds::layout::kLargestDatabase;

// An object or an array open in the document.
struct Open {
    bool isArray = false;
    bool isObjectList = false;             // the document's "objects"
    std::size_t elements = 0;              // arrays: elements begun so far
    std::string key;                       // objects: the member being read
    std::unordered_set<std::string> keys;  // so that a wide object is checked quickly
};

// Builds each part of the document as a value while the parser reads it.
class PartsHandler {
  public:
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();

    PartsHandler(DocumentParts& parts, DocumentProblems& problems)
        : parts_(parts), problems_(problems) {}

    bool notAnObject() const { return notAnObject_; }

    bool on_document_begin(json::error_code& /*ec*/) { return true; }
    bool on_document_end(json::error_code& /*ec*/) { return true; }

    bool on_object_begin(json::error_code& ec) {
        if (open_.empty() && rootSeen_) return refuseRoot(ec);
        rootSeen_ = true;
        beginValue();
        open_.push_back(Open{});
        return true;
    }
    bool on_object_end(std::size_t n, json::error_code& /*ec*/) {
        open_.pop_back();
        if (capturing_) stack_.push_object(n);
        endValue();
        return true;
    }
    bool on_array_begin(json::error_code& ec) {
        if (open_.empty()) return refuseRoot(ec);
        const bool objectList = !capturing_ && open_.size() == 1 && open_.back().key == "objects";
        if (!objectList) beginValue();
        if (objectList) parts_.objectListBegins();
        open_.push_back(Open{true, objectList, 0, {}, {}});
        return true;
    }
    bool on_array_end(std::size_t n, json::error_code& /*ec*/) {
        const bool objectList = open_.back().isObjectList;
        open_.pop_back();
        if (objectList) {
            open_.back().key.clear();
            return true;
        }
        if (capturing_) stack_.push_array(n);
        endValue();
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t /*n*/, json::error_code& /*ec*/) {
        open_.back().key.append(s.data(), s.size());
        if (capturing_) stack_.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t /*n*/, json::error_code& /*ec*/) {
        Open& object = open_.back();
        object.key.append(s.data(), s.size());
        noteKey(object);
        if (capturing_) stack_.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t /*n*/, json::error_code& ec) {
        if (open_.empty()) return refuseRoot(ec);
        if (!inString_) beginValue();
        inString_ = true;
        stack_.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t /*n*/, json::error_code& ec) {
        if (open_.empty()) return refuseRoot(ec);
        if (!inString_) beginValue();
        inString_ = false;
        stack_.push_string(s);
        endValue();
        return true;
    }
    bool on_number_part(json::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    bool on_int64(std::int64_t i, json::string_view /*s*/, json::error_code& ec) {
        return scalar(ec, [&] { stack_.push_int64(i); });
    }
    bool on_uint64(std::uint64_t u, json::string_view /*s*/, json::error_code& ec) {
        return scalar(ec, [&] { stack_.push_uint64(u); });
    }
    bool on_double(double d, json::string_view /*s*/, json::error_code& ec) {
        return scalar(ec, [&] { stack_.push_double(d); });
    }
    bool on_bool(bool b, json::error_code& ec) {
        return scalar(ec, [&] { stack_.push_bool(b); });
    }
    bool on_null(json::error_code& ec) {
        return scalar(ec, [&] { stack_.push_null(); });
    }
    bool on_comment_part(json::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    bool on_comment(json::string_view /*s*/, json::error_code& /*ec*/) { return true; }

  private:
    template <typename Push>
    bool scalar(json::error_code& ec, Push push) {
        if (open_.empty()) return refuseRoot(ec);
        beginValue();
        push();
        endValue();
        return true;
    }

    bool refuseRoot(json::error_code& ec) {
        notAnObject_ = true;
        ec = json::error::syntax;
        return false;
    }

    // A part begins where a value stands in the document's object or in its
    // object list, and nothing is being built yet.
    bool atPart() const {
        return !capturing_ && (open_.size() == 1 || (open_.size() == 2 && open_[1].isObjectList));
    }

    void beginValue() {
        if (!open_.empty() && open_.back().isArray) ++open_.back().elements;
        if (!atPart()) return;
        stack_.reset();
        capturing_ = true;
        partDepth_ = open_.size();
    }

    void endValue() {
        if (!capturing_ || open_.size() != partDepth_) {
            if (!open_.empty() && !open_.back().isArray) open_.back().key.clear();
            return;
        }
        capturing_ = false;
        json::value value = stack_.release();
        if (open_.size() == 1) {
            parts_.member(open_.back().key, std::move(value));
            open_.back().key.clear();
        } else {
            parts_.object(open_.back().elements - 1, std::move(value));
        }
    }

    void noteKey(Open& object) {
        if (!object.keys.insert(object.key).second)
            problems_.add(pathOf(object.key), "given twice");
    }

    // The path of member `key` of the innermost object open. The levels
    // after the first few are left out ("...") once it is long, so that a
    // deep document gives a short line.
    std::string pathOf(std::string_view key) const {
        std::string path;
        for (std::size_t level = 1; level < open_.size(); ++level) {
            if (path.size() > kPathBytes) return path + "..." + pathMember(key);
            const Open& outer = open_[level - 1];
            if (outer.isArray) {
                path += '[' + std::to_string(outer.elements - 1) + ']';
            } else {
                if (!path.empty()) path += '.';
                path += pathMember(outer.key);
            }
        }
        if (!path.empty()) path += '.';
        return path + pathMember(key);
    }

    DocumentParts& parts_;
    DocumentProblems& problems_;
    json::value_stack stack_;
    std::vector<Open> open_;
    bool capturing_ = false;
    std::size_t partDepth_ = 0;
    bool inString_ = false;  // its first part was read
    bool rootSeen_ = false;
    bool notAnObject_ = false;
};

// Where the parser stands in the document: its line, and its column
// counted in bytes.
struct Position {
    std::uint64_t line = 1;
    std::uint64_t column = 1;

    void advance(const char* bytes, std::size_t n) {
        const char* end = bytes + n;
        const auto lines = static_cast<std::uint64_t>(std::count(bytes, end, '\n'));
        if (lines == 0) {
            column += n;
            return;
        }
        line += lines;
        const char* lastLineEnd = end;
        while (*(lastLineEnd - 1) != '\n') --lastLineEnd;
        column = 1 + static_cast<std::uint64_t>(end - lastLineEnd);
    }
};

std::string syntaxProblem(const json::error_code& ec, const Position& at, bool notAnObject) {
    const std::string where =
        "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
    if (notAnObject) return "it does not begin with an object ({), at " + where;
    return ec.message() + " at " + where;
}

}  // namespace

DocumentRead readJsonDocument(const DocumentSource& source, DocumentParts& parts,
                              DocumentProblems& problems, std::string& syntax) {
    json::parse_options options;
    options.max_depth = 64;
    json::basic_parser<PartsHandler> parser(options, parts, problems);
    std::vector<char> chunk(kChunk);
    Position position;
    std::uint64_t total = 0;
    json::error_code ec;
    for (;;) {
        const std::optional<std::size_t> read = source(chunk);
        if (!read) return DocumentRead::Unreadable;
        const std::size_t got = *read;
        total += got;
        if (total > kLargestDocument) {
            syntax = "it is larger than the document of any save database";
            return DocumentRead::NotJson;
        }
        const bool more = got == chunk.size();
        const std::size_t used = parser.write_some(more, chunk.data(), got, ec);
        if (!ec && !more && used < got) ec = json::error::extra_data;
        if (ec) {
            position.advance(chunk.data(), used);
            syntax = syntaxProblem(ec, position, parser.handler().notAnObject());
            return DocumentRead::NotJson;
        }
        position.advance(chunk.data(), got);
        if (!more) return DocumentRead::Read;
    }
}

}  // namespace dbmaint
