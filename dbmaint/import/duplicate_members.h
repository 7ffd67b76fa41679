#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "document_problems.h"
#include "json_tree.h"

namespace dbmaint {

// The names of one object's members read so far. Two names that hash alike
// are taken for the same name.
class MemberNames {
  public:
    // Notes `name`; false when the object gave it before.
    bool add(std::string_view name);
    void clear();

  private:
    // A narrow object's names are kept in a table of twice as many slots, a
    // slot in use while it holds the current stamp; a wide one's in a set, so
    // that a document of one endless object is checked in linear time.
    static constexpr std::size_t kNarrowObject = 64;
    static constexpr std::size_t kSlots = 2 * kNarrowObject;

    std::array<std::uint64_t, kSlots> hashes_{};
    std::array<std::uint32_t, kSlots> stamps_{};
    std::uint32_t stamp_ = 1;
    std::size_t count_ = 0;
    std::unordered_set<std::uint64_t> wide_;
};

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
    void givenTwice(JsonValue object, JsonValue member);
    std::string pathOf(std::string_view key) const;

    DocumentProblems& problems_;
    std::vector<Level> levels_;       // from the document down to the value walked
    std::vector<MemberNames> names_;  // one for each depth of objects
};

}  // namespace dbmaint
