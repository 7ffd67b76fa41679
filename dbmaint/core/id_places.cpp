#include "id_places.h"

#include <algorithm>

namespace dbmaint {

sds::LargeVector<IdPlace> idPlacesOf(std::span<const ObjectSlot> objects) {
    sds::LargeVector<IdPlace> places;
    places.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        places.push_back({objectId(objects[i]), static_cast<std::uint32_t>(i)});
    // An array read from a database normally stands in id order already.
    if (!std::is_sorted(places.begin(), places.end())) std::sort(places.begin(), places.end());
    return places;
}

// The search starts where the id would stand if the ids were spread evenly,
// as a game numbers its objects, and widens its window from there until the
// window holds the answer: one or two reads where a binary search of a large
// database makes twenty.
std::size_t firstPlaceFrom(std::span<const IdPlace> places, std::int32_t id) {
    if (places.empty() || id <= places.front().id) return 0;
    if (id > places.back().id) return places.size();
    const double lowest = places.front().id;
    const double share = (id - lowest) / (places.back().id - lowest);
    const std::size_t last = places.size() - 1;
    const std::size_t guess =
        std::min(static_cast<std::size_t>(share * static_cast<double>(last)), last);
    std::size_t lo = guess;  // widened until places[lo] holds a smaller id
    for (std::size_t step = 1; lo > 0 && places[lo].id >= id; step *= 2) lo -= std::min(step, lo);
    std::size_t hi = guess;  // widened until places[hi] holds the id or a larger one
    for (std::size_t step = 1; hi < places.size() && places[hi].id < id; step *= 2) {
        hi += std::min(step, places.size() - hi);
    }
    const auto from = places.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto to = places.begin() + static_cast<std::ptrdiff_t>(hi);
    return static_cast<std::size_t>(std::lower_bound(from, to, IdPlace{id, 0}) - places.begin());
}

}  // namespace dbmaint
