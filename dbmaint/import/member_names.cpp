#include "member_names.h"

#include <cstring>

namespace dbmaint {

namespace {

std::uint64_t load8(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    return word;
}

std::uint64_t load4(const char* at) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, 4);
    return word;
}

// Names are short: one of up to 16 bytes is taken as two words that may
// overlap, a longer one eight bytes at a time; its length is mixed in.
std::uint64_t hashOf(std::string_view key) {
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

}  // namespace dbmaint
