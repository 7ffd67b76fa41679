/*
 * Gathers a wide object's hashes in a set, first moving over those in slots with the current
 * stamp, and forgets them by changing the stamp.
 */
#include "member_names.h"

namespace dbmaint {

bool MemberNames::addWide(std::uint64_t hash) {
    if (wide_.empty()) {
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            if (stamps_[slot] == stamp_) wide_.insert(hashes_[slot]);
        }
    }
    return wide_.insert(hash).second;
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
