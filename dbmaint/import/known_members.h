#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "json_tree.h"

namespace dbmaint {

// The members of the document's own object.
inline constexpr std::array<std::string_view, 7> kDocumentMembers{
    "schema_version", "reading", "header", "campaign", "map", "political", "objects"};

// Every name a member of any part of the document may have, each with the
// most elements a list of that name can hold in any record (none for a name
// that never names a list). The reader skips the value of a member no record
// has, and refuses a list longer than its record could hold, as it reads
// them.
class KnownMembers {
  public:
    // The one table, made on first use and never changed.
    static const KnownMembers& table();

    // The most elements a list of that name holds; nothing for a name no
    // record has.
    std::optional<std::uint64_t> longestList(std::string_view name) const;

    // The slot that holds the name, or the empty one where it would be.
    std::size_t slotOf(std::string_view name) const;
    // Whether the slot holds that name.
    bool holds(std::size_t slot, std::string_view name) const;
    // Of a slot that holds a name: the most elements a list of it holds, and
    // the fewest bytes each of its elements writes, given only for the lists
    // whose elements are records or rows (the others are packed).
    std::optional<std::uint64_t> longestListAt(std::size_t slot) const;
    std::uint64_t elementBytesAt(std::size_t slot) const { return slots_[slot].elementBytes; }
    static constexpr std::size_t slots() { return kSlots; }

    // Notes a name; a list of that name holds at most `elements`, of at least
    // `elementBytes` each where they are records or rows.
    void add(std::string_view name, std::uint64_t elements = 0, std::uint64_t elementBytes = 0);

  private:
    struct Entry {
        std::uint64_t hash = 0;
        std::string_view name;
        std::uint64_t elements = 0;
        std::uint64_t elementBytes = 0;
    };
    // Few enough names for each to have a slot of its own, mostly: a name
    // is found at the slot its hash's high bits give.
    static constexpr int kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    std::size_t slotOf(std::string_view name, std::uint64_t hash) const;

    std::vector<Entry> slots_ = std::vector<Entry>(kSlots);
};

inline bool KnownMembers::holds(std::size_t slot, std::string_view name) const {
    const Entry& entry = slots_[slot];
    return !entry.name.empty() && entry.name.size() == name.size() &&
           sameBytes(entry.name.data(), name.data(), name.size());
}

inline std::optional<std::uint64_t> KnownMembers::longestListAt(std::size_t slot) const {
    const Entry& entry = slots_[slot];
    if (entry.name.empty()) return std::nullopt;
    return entry.elements;
}

// Looks names up in the table as a reader meets them. The records' members
// come in the same order, object after object, so the name after a name is
// looked for first where it was the last time.
class MemberLookup {
  public:
    MemberLookup() = default;

    std::optional<std::uint64_t> longestList(std::string_view name) {
        const std::size_t guess = next_[last_];
        if (known_.holds(guess, name)) {
            last_ = guess;
        } else {
            const std::size_t found = known_.slotOf(name);
            next_[last_] = static_cast<std::uint16_t>(found);
            last_ = found;
        }
        return known_.longestListAt(last_);
    }
    // Of the name looked up last: the fewest bytes each element of its list
    // writes, where they are records or rows.
    std::uint64_t elementBytes() const { return known_.elementBytesAt(last_); }

  private:
    const KnownMembers& known_ = KnownMembers::table();
    std::vector<std::uint16_t> next_ = std::vector<std::uint16_t>(KnownMembers::slots());
    std::size_t last_ = 0;
};

}  // namespace dbmaint
