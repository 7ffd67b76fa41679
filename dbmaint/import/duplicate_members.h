#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document_problems.h"
#include "json_tree.h"
#include "member_names.h"

namespace dbmaint {

// Names each member given twice in an object of a part of the document, at
// its path and in the order of the document, and marks its earlier values
// as replaced by the later.
class DuplicateMembers {
  public:
    explicit DuplicateMembers(DocumentProblems& problems) : problems_(problems) {}

    // A member of the document's own object.
    void inMember(std::string_view name, JsonValue value);
    // The element `index` of the object list.
    void inObject(std::size_t index, JsonValue value);

  private:
    struct Level {
        bool element = false;
        std::string_view member;  // of an object
        std::size_t index = 0;    // of a list
    };

    // The objects and lists inside `value`, at `depth` objects deep.
    void walk(JsonValue value, std::size_t depth);
    void walkObject(JsonValue object, std::size_t depth);
    void walkList(JsonValue list, std::size_t depth);
    void givenTwice(JsonValue earlier, JsonValue member);
    std::string pathOf(std::string_view key) const;

    DocumentProblems& problems_;
    std::vector<Level> levels_;  // from the document down to the value walked
    // Of each depth of objects: each name, with the member that gave it last.
    std::vector<MemberNames<JsonValue>> names_;
};

}  // namespace dbmaint
