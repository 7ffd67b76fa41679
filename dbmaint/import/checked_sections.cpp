/*
 * Words the disagreements between what a document gives and what the record's bytes give.
 */
#include "checked_sections.h"

#include <algorithm>
#include <boost/json/serialize.hpp>

namespace dbmaint {

std::string placesText(const std::vector<std::size_t>& places, std::size_t tableCount) {
    if (places.empty()) return "none";
    // The cut keeps a long list readable: six places 0 to 5 with a table of 4 give "0, 1, 2, 3 and
    // 2 more".
    const std::size_t shown = std::min(places.size(), tableCount);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i)
        text += (text.empty() ? "" : ", ") + std::to_string(places[i]);
    if (shown < places.size()) text += " and " + std::to_string(places.size() - shown) + " more";
    return text;
}

void checkDerivedPair(const Place& place, const std::optional<JsonValue>& given,
                      std::array<std::uint8_t, 2> expected, DerivedFrom from) {
    const boost::json::value pair =
        boost::json::array{std::int64_t{expected[0]}, std::int64_t{expected[1]}};
    // A pair that was not given is no problem here; only one that differs is reported.
    if (!given || sameJson(*given, pair)) return;
    place.problem(shownValue(*given) + " is derived from " + std::string(from.what) + " (" +
                  boost::json::serialize(pair) + "); change those in " + std::string(from.where) +
                  " instead");
}

}  // namespace dbmaint
