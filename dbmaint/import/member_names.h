#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace dbmaint {

// The names of one object's members read so far, each with a value of the
// reader's (the member that gave it last). A name's hash only finds the
// names to compare it with; the names are kept where the caller keeps them,
// and must stay there until the next clear().
template <typename Value>
class MemberNames {
  public:
    // Notes `name` with `value`; when the object gave the name before, the
    // value it had then, which `value` replaces.
    std::optional<Value> add(std::string_view name, Value value);
    void clear();

  private:
    // A narrow object's names are kept in a table of twice as many slots, a
    // slot in use while it holds the current stamp; a wide one's in a map, so
    // that a document of one endless object is checked in linear time.
    static constexpr std::size_t kNarrowObject = 64;
    static constexpr std::size_t kSlots = 2 * kNarrowObject;

    std::optional<Value> addWide(std::string_view name, Value value);

    struct Hash {
        std::size_t operator()(std::string_view name) const;
    };

    std::array<std::uint64_t, kSlots> hashes_{};
    std::array<std::string_view, kSlots> names_{};
    std::array<Value, kSlots> values_{};
    std::array<std::uint32_t, kSlots> stamps_{};
    std::uint32_t stamp_ = 1;
    std::size_t count_ = 0;
    std::unordered_map<std::string_view, Value, Hash> wide_;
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

template <typename Value>
std::size_t MemberNames<Value>::Hash::operator()(std::string_view name) const {
    return static_cast<std::size_t>(member_hash::hashOf(name));
}

template <typename Value>
std::optional<Value> MemberNames<Value>::add(std::string_view name, Value value) {
    if (count_ >= kNarrowObject) return addWide(name, value);
    const std::uint64_t hash = member_hash::hashOf(name);
    std::size_t slot = hash % kSlots;
    for (; stamps_[slot] == stamp_; slot = (slot + 1) % kSlots) {
        if (hashes_[slot] == hash && names_[slot] == name) {
            return std::exchange(values_[slot], value);
        }
    }
    stamps_[slot] = stamp_;
    hashes_[slot] = hash;
    names_[slot] = name;
    values_[slot] = value;
    ++count_;
    return std::nullopt;
}

template <typename Value>
std::optional<Value> MemberNames<Value>::addWide(std::string_view name, Value value) {
    if (wide_.empty()) {
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            if (stamps_[slot] == stamp_) wide_.emplace(names_[slot], values_[slot]);
        }
    }
    const auto [at, added] = wide_.try_emplace(name, value);
    if (added) return std::nullopt;
    return std::exchange(at->second, value);
}

template <typename Value>
void MemberNames<Value>::clear() {
    if (++stamp_ == 0) {
        stamps_ = {};
        stamp_ = 1;
    }
    count_ = 0;
    if (!wide_.empty()) wide_.clear();
}

}  // namespace dbmaint
