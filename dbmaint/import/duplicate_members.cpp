#include "duplicate_members.h"

#include <algorithm>
#include <cstring>

namespace dbmaint {

namespace {

// A path is shown whole up to this length; past it, its deeper levels are
// left out.
constexpr std::size_t kPathBytes = 200;

// The name is taken eight bytes at a time, its last few bytes and its length
// in a word of their own.
std::uint64_t hashOf(std::string_view key) {
    constexpr std::uint64_t kPrime = 0x100000001b3U;
    std::uint64_t hash = 0xcbf29ce484222325U;
    const char* at = key.data();
    std::size_t rest = key.size();
    for (; rest >= 8; rest -= 8, at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    std::uint64_t last = key.size();
    if ((rest & 4) != 0) {
        std::uint32_t four = 0;
        std::memcpy(&four, at, 4);
        last = (last << 32) | four;
        at += 4;
    }
    if ((rest & 2) != 0) {
        std::uint16_t two = 0;
        std::memcpy(&two, at, 2);
        last = (last << 16) | two;
        at += 2;
    }
    if ((rest & 1) != 0) last = (last << 8) | static_cast<unsigned char>(*at);
    hash = (hash ^ last) * kPrime;
    return hash ^ (hash >> 29);
}

}  // namespace

bool MemberNames::add(std::string_view name) {
    const std::uint64_t hash = hashOf(name);
    if (count_ >= kNarrowObject) {
        if (wide_.empty()) {
            for (std::size_t slot = 0; slot < kSlots; ++slot) {
                if (stamps_[slot] == stamp_) wide_.insert(hashes_[slot]);
            }
        }
        return wide_.insert(hash).second;
    }
    std::size_t slot = hash % kSlots;
    for (; stamps_[slot] == stamp_; slot = (slot + 1) % kSlots) {
        if (hashes_[slot] == hash) return false;
    }
    stamps_[slot] = stamp_;
    hashes_[slot] = hash;
    ++count_;
    return true;
}

void MemberNames::clear() {
    if (++stamp_ == 0) {
        stamps_ = {};
        stamp_ = 1;
    }
    count_ = 0;
    if (!wide_.empty()) wide_.clear();
}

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
        if (!names_[depth].add(member.key())) givenTwice(object, member);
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

// The later value replaces the earlier ones.
void DuplicateMembers::givenTwice(JsonValue object, JsonValue member) {
    problems_.add(pathOf(member.key()), "given twice");
    for (JsonValue earlier = object.first(); !earlier.isSameNode(member);
         earlier = earlier.next()) {
        if (earlier.key() == member.key()) earlier.markSuperseded();
    }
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
