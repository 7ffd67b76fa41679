#include "member_names.h"

#include <cstring>

namespace dbmaint {

namespace {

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

}  // namespace dbmaint
