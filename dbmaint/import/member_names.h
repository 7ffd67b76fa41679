#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>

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

}  // namespace dbmaint
