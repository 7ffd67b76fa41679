#pragma once

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../core/byte_cursor.h"
#include "document_problems.h"
#include "json_tree.h"

namespace dbmaint {

// Where a value stands in the document, and where its problems go: a chain
// of member names and element indexes that is put into words
// ("objects[3].prestige") only for a problem. A place refers to the place it
// is in, which must outlive it.
class Place {
  public:
    // The document itself.
    explicit Place(DocumentProblems& problems) : problems_(&problems) {}

    Place member(std::string_view name) const { return {this, name, 0, false}; }
    Place element(std::size_t index) const { return {this, {}, index, true}; }
    void problem(std::string_view what) const;
    std::string path() const;
    DocumentProblems& problems() const { return *problems_; }

  private:
    Place(const Place* outer, std::string_view name, std::size_t index, bool element)
        : outer_(outer),
          name_(name),
          index_(index),
          element_(element),
          problems_(outer->problems_) {}

    const Place* outer_ = nullptr;
    std::string_view name_;
    std::size_t index_ = 0;
    bool element_ = false;
    DocumentProblems* problems_;
};

// A value as a problem line shows it: a text quoted, a number as written,
// an object or a list by its brackets.
std::string shownValue(JsonValue value);

// Whether the document's value is `expected`, as JSON values compare: of
// the same kind and equal, a whole number of either sign with one of the
// other, lists and objects by their elements.
bool sameJson(JsonValue given, const boost::json::value& expected);

// The value as each kind of field takes it; nothing, and a problem at the
// value's place, when it cannot be.
std::optional<std::int64_t> wholeNumberOf(JsonValue value, const Place& place, std::int64_t lowest,
                                          std::int64_t highest);
std::optional<bool> flagOf(JsonValue value, const Place& place);
// A text in the game's code page.
std::optional<DbString> textOf(JsonValue value, const Place& place);
// Bytes as hexadecimal digits: exactly `into.size()` of them when `into` is
// given, any number otherwise.
bool hexInto(JsonValue value, const Place& place, std::span<std::uint8_t> into);
std::optional<Bytes> hexOf(JsonValue value, const Place& place);
// The value when it is a list.
std::optional<JsonValue> listOf(JsonValue value, const Place& place);

// The members of one object of the document. Each member a reader asks for
// is marked as known; `finish` names every other one as a problem. A reader
// asks for each name once: asked again, it could be given a second member
// of that name, and then neither is left unread to show the name given twice.
class Members {
  public:
    // A value that is no object is a problem; its members are then all
    // missing, quietly.
    Members(JsonValue value, const Place& place);

    const Place& place() const { return place_; }
    bool isObject() const { return isObject_; }

    // The member, or nothing with a problem "missing".
    std::optional<JsonValue> required(std::string_view name);
    // The member when it is there, quietly nothing otherwise.
    std::optional<JsonValue> optional(std::string_view name);

    std::optional<std::int64_t> wholeNumber(std::string_view name, std::int64_t lowest,
                                            std::int64_t highest);
    std::optional<std::int32_t> word(std::string_view name);
    std::optional<std::uint8_t> byte(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    std::optional<DbString> text(std::string_view name);
    bool hex(std::string_view name, std::span<std::uint8_t> into);
    std::optional<Bytes> hexBytes(std::string_view name);
    // A member the program itself names (a kind, a layout): its UTF-8 text.
    std::optional<std::string_view> choice(std::string_view name,
                                           std::span<const std::string_view> known);
    std::optional<JsonValue> list(std::string_view name);

    // Names every member no reader asked for.
    void finish();

  private:
    std::optional<JsonValue> find(std::string_view name, bool required);
    // The member looked for past the one after the last found.
    std::optional<JsonValue> search(std::string_view name, bool required);

    void found(JsonValue member, std::size_t index);

    JsonValue object_;
    bool isObject_ = false;
    std::size_t size_ = 0;
    Place place_;
    // A document lists a record's members in the order they are asked for,
    // so the next one is looked for after the last one found.
    JsonValue next_;
    std::size_t nextIndex_ = 0;
    std::size_t foundCount_ = 0;
};

// Mostly the member after the last one found.
inline std::optional<JsonValue> Members::find(std::string_view name, bool required) {
    if (nextIndex_ < size_ && next_.hasKey(name) && !next_.superseded()) {
        const JsonValue member = next_;
        found(member, nextIndex_);
        return member;
    }
    return search(name, required);
}

// Notes the member at `index` as read; the one after it is looked at first.
inline void Members::found(JsonValue member, std::size_t index) {
    nextIndex_ = index + 1;
    if (nextIndex_ < size_) next_ = member.next();
    if (member.wasRead()) return;
    member.markRead();
    ++foundCount_;
}

}  // namespace dbmaint
