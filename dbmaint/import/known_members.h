#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

    // Notes a name; a list of that name holds at most `elements`.
    void add(std::string_view name, std::uint64_t elements = 0);

  private:
    struct Entry {
        std::string_view name;
        std::uint64_t elements = 0;
    };
    static constexpr std::size_t kSlots = 1024;

    std::size_t slotOf(std::string_view name) const;

    std::vector<Entry> slots_ = std::vector<Entry>(kSlots);
};

}  // namespace dbmaint
