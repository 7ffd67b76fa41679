#include "duplicate_members.h"

namespace dbmaint {

namespace {

// A path is shown whole up to this length; past it, its deeper levels are
// left out.
constexpr std::size_t kPathBytes = 200;

}  // namespace

void DuplicateMembers::inMember(std::string_view name, JsonValue value) {
    levels_.assign({{false, name, 0}});
    walk(value, 0);
}

void DuplicateMembers::inObject(std::size_t index, JsonValue value) {
    levels_.assign({{false, "objects", 0}, {true, {}, index}});
    walk(value, 0);
}

void DuplicateMembers::walk(JsonValue value, std::size_t depth) {
    if (value.isObject()) walkObject(value, depth);
    if (value.isArray()) walkList(value, depth);
}

void DuplicateMembers::walkObject(JsonValue object, std::size_t depth) {
    if (names_.size() == depth) names_.emplace_back();
    names_[depth].clear();
    levels_.push_back({});
    JsonValue member = object.first();
    for (std::size_t i = 0; i < object.size(); ++i, member = member.next()) {
        // A deeper object may add to names_, which moves its elements.
        if (const auto earlier = names_[depth].add(member.key(), member)) {
            givenTwice(*earlier, member);
        }
        if (member.isObject() || member.isArray()) {
            levels_.back().member = member.key();
            walk(member, depth + 1);
        }
    }
    levels_.pop_back();
}

void DuplicateMembers::walkList(JsonValue list, std::size_t depth) {
    levels_.push_back({true, {}, 0});
    JsonValue element = list.first();
    for (std::size_t i = 0; i < list.size(); ++i, element = element.next()) {
        if (element.isObject() || element.isArray()) {
            levels_.back().index = i;
            walk(element, depth);
        }
    }
    levels_.pop_back();
}

// The later value replaces the earlier one, which replaced any before it.
void DuplicateMembers::givenTwice(JsonValue earlier, JsonValue member) {
    problems_.add(pathOf(member.key()), "given twice");
    earlier.markSuperseded();
}

// The levels after the first few are left out ("...") once the path is long,
// so that a deep document gives a short line.
std::string DuplicateMembers::pathOf(std::string_view key) const {
    std::string path;
    for (std::size_t level = 0; level + 1 < levels_.size(); ++level) {
        if (path.size() > kPathBytes) return path + "..." + pathMember(key);
        const Level& outer = levels_[level];
        if (outer.element) {
            path += '[' + std::to_string(outer.index) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += pathMember(outer.member);
        }
    }
    if (!path.empty()) path += '.';
    return path + pathMember(key);
}

}  // namespace dbmaint
