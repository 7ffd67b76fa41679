#include "object_matching.h"

#include <algorithm>
#include <span>

#include "../core/id_places.h"

namespace dbmaint {

namespace {

using IdTable = sds::LargeVector<IdPlace>;

// Where the run of entries holding the id at `from` ends.
std::size_t endOfId(const IdTable& entries, std::size_t from) {
    std::size_t end = from;
    while (end < entries.size() && entries[end].id == entries[from].id) ++end;
    return end;
}

// The length of the longest run of pairs, in the older order, whose newer
// indices rise: those kept their order, every other one moved.
// Pairs come in id order; where ids rise through both arrays, as in most
// databases, that order is already the older one and every pair kept it.
std::size_t longestRisingRun(std::span<const MatchedPair> matched) {
    const auto byBefore = [](const MatchedPair& a, const MatchedPair& b) {
        return a.before < b.before;
    };
    const auto byAfter = [](const MatchedPair& a, const MatchedPair& b) {
        return a.after < b.after;
    };
    if (std::is_sorted(matched.begin(), matched.end(), byBefore) &&
        std::is_sorted(matched.begin(), matched.end(), byAfter)) {
        return matched.size();
    }
    sds::LargeVector<MatchedPair> pairs(matched.begin(), matched.end());
    std::sort(pairs.begin(), pairs.end(), byBefore);
    sds::LargeVector<std::size_t> smallestEnd;  // per run length, the smallest last index
    for (const MatchedPair& pair : pairs) {
        const auto place = std::lower_bound(smallestEnd.begin(), smallestEnd.end(), pair.after);
        if (place == smallestEnd.end()) {
            smallestEnd.push_back(pair.after);
        } else {
            *place = pair.after;
        }
    }
    return smallestEnd.size();
}

class Matcher {
  public:
    Matcher(std::span<const ObjectSlot> before, std::span<const ObjectSlot> after)
        : before_(before), after_(after) {}

    ObjectMatch run() {
        const IdTable old = idPlacesOf(before_);
        const IdTable now = idPlacesOf(after_);
        match_.pairs.reserve(std::min(old.size(), now.size()));
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < old.size() || j < now.size()) {
            if (j == now.size() || (i < old.size() && old[i].id < now[j].id)) {
                const std::size_t end = endOfId(old, i);
                matchId(old, i, end, now, j, j);
                i = end;
            } else if (i == old.size() || now[j].id < old[i].id) {
                const std::size_t end = endOfId(now, j);
                matchId(old, i, i, now, j, end);
                j = end;
            } else {
                const std::size_t oldEnd = endOfId(old, i);
                const std::size_t newEnd = endOfId(now, j);
                matchId(old, i, oldEnd, now, j, newEnd);
                i = oldEnd;
                j = newEnd;
            }
        }
        match_.moved =
            static_cast<std::int64_t>(match_.pairs.size() - longestRisingRun(match_.pairs));
        return std::move(match_);
    }

  private:
    // Pairs the holders of one id in file order.
    void matchId(const IdTable& old, std::size_t oldBegin, std::size_t oldEnd, const IdTable& now,
                 std::size_t newBegin, std::size_t newEnd) {
        const std::size_t oldCount = oldEnd - oldBegin;
        const std::size_t newCount = newEnd - newBegin;
        if (oldCount > 1 || newCount > 1) {
            const std::int32_t id = oldCount > 0 ? old[oldBegin].id : now[newBegin].id;
            match_.sharedIds.push_back({id, oldCount, newCount});
        }
        for (std::size_t k = 0; k < std::max(oldCount, newCount); ++k) {
            const bool inOld = k < oldCount;
            const bool inNew = k < newCount;
            if (inOld && inNew &&
                before_[old[oldBegin + k].index].kind == after_[now[newBegin + k].index].kind) {
                match_.pairs.push_back({old[oldBegin + k].index, now[newBegin + k].index});
                continue;
            }
            if (inOld) match_.removed.push_back(old[oldBegin + k].index);
            if (inNew) match_.added.push_back(now[newBegin + k].index);
        }
    }

    std::span<const ObjectSlot> before_;
    std::span<const ObjectSlot> after_;
    ObjectMatch match_;
};

}  // namespace

ObjectMatch matchObjects(std::span<const ObjectSlot> before, std::span<const ObjectSlot> after) {
    return Matcher(before, after).run();
}

}  // namespace dbmaint
