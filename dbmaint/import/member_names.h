#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    bool addWide(std::uint64_t hash);
};

namespace member_hash {

inline std::uint64_t load8(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    return word;
}

inline std::uint64_t load4(const char* at) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, 4);
    return word;
}

// Names are short: one of up to 16 bytes is taken as two words that may
// overlap, a longer one eight bytes at a time; its length is mixed in.
inline std::uint64_t hashOf(std::string_view key) {
    constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15U;
    const char* at = key.data();
    const std::size_t n = key.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (n >= 8) {
        std::size_t done = 0;
        for (; n - done > 16; done += 8) first = (first ^ load8(at + done)) * kPrime;
        first ^= load8(at + done);
        last = load8(at + n - 8);
    } else if (n >= 4) {
        first = load4(at);
        last = load4(at + n - 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            first = (first << 8) | static_cast<unsigned char>(at[i]);
    }
    std::uint64_t hash = (first * kPrime) ^ ((last + n) * (kPrime >> 1 | 1));
    hash ^= hash >> 31;
    return hash * kPrime;
}

}  // namespace member_hash

inline bool MemberNames::add(std::string_view name) {
    const std::uint64_t hash = member_hash::hashOf(name);
    if (count_ >= kNarrowObject) return addWide(hash);
    std::size_t slot = hash % kSlots;
    for (; stamps_[slot] == stamp_; slot = (slot + 1) % kSlots) {
        if (hashes_[slot] == hash) return false;
    }
    stamps_[slot] = stamp_;
    hashes_[slot] = hash;
    ++count_;
    return true;
}

}  // namespace dbmaint
