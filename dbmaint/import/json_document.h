#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document_problems.h"
#include "json_tree.h"

namespace dbmaint {

// Takes a document's parts as they are read: each member of its object
// whole, but the elements of "objects" one by one, so that a document of any
// size is held one object at a time.
class DocumentParts {
  public:
    DocumentParts() = default;
    DocumentParts(const DocumentParts&) = delete;
    DocumentParts& operator=(const DocumentParts&) = delete;
    virtual ~DocumentParts() = default;

    // A member, in a tree of its own.
    virtual void member(std::string_view name, JsonTree value) = 0;
    virtual void objectListBegins() = 0;
    // An element of "objects", in a tree that is let go after the object is
    // kept. It may be given again before that, once its members given twice
    // are marked: only the last object given before keepObject() counts.
    virtual void object(std::size_t index, JsonValue value) = 0;
    virtual void keepObject() = 0;
    // Whether the parts taken so far already describe more than any save
    // database holds, so that reading the rest is in vain. Asked on the
    // thread that reads while the parts are taken on another.
    virtual bool overflowing() const { return false; }
};

enum class DocumentRead {
    Read,       // the whole document was read (its parts may still hold problems)
    NotJson,    // `syntax` says where and why
    Unreadable  // the file could not be read to its end
};

// Fills `into` with the document's next bytes and says how many; fewer only
// at its end. Nothing when it cannot be read.
using DocumentSource = std::function<std::optional<std::size_t>(std::span<char> into)>;

// Reads the JSON document from `source`, 64 KiB at a time. A member given
// twice in one object is a problem at its place; reading goes on. Reading
// ends early, as though the document ended there, once the parts are
// overflowing.
DocumentRead readJsonDocument(const DocumentSource& source, DocumentParts& parts,
                              DocumentProblems& problems, std::string& syntax);

}  // namespace dbmaint
