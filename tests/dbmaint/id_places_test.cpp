/*
 * Checks dbmaint::firstPlaceFrom against std::lower_bound, which serves as the reference answer.
 * Each list of ids, hand-picked or random, is turned into sorted places by placesOf and then
 * probed by expectSameAsLowerBound. The lists vary in spacing and repetition, since the two
 * searches must agree whatever the distribution.
 */
#include "core/id_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using dbmaint::IdPlace;

std::vector<IdPlace> placesOf(std::vector<std::int32_t> ids) {
    std::vector<IdPlace> places;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        places.push_back({ids[i], static_cast<std::uint32_t>(i)});
    }
    // std::lower_bound needs sorted input; each id keeps its index from the unsorted list.
    std::sort(places.begin(), places.end());
    return places;
}

// Every id next to one the places hold, and the extremes, is found where
// std::lower_bound finds it.
void expectSameAsLowerBound(const std::vector<IdPlace>& places, const std::string& what) {
    // These fixed probes also give an empty list something to be searched for.
    std::vector<std::int32_t> probes{INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    for (const IdPlace& place : places) {
        for (const std::int64_t near : {-2, -1, 0, 1, 2}) {
            // Added in 64 bits, so INT32_MAX + 2 is dropped by the range check instead of
            // overflowing.
            const std::int64_t id = place.id + near;
            if (id >= INT32_MIN && id <= INT32_MAX) probes.push_back(static_cast<std::int32_t>(id));
        }
    }
    for (const std::int32_t id : probes) {
        const auto expected = static_cast<std::size_t>(
            std::lower_bound(places.begin(), places.end(), IdPlace{id, 0}) - places.begin());
        // A failed ASSERT leaves only this function; the calling test goes on to its next list.
        ASSERT_EQ(dbmaint::firstPlaceFrom(places, id), expected) << what << ", id " << id;
    }
}

TEST(IdPlaces, FoundWhereABinarySearchFindsThem) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> ids;
    };
    std::vector<std::int32_t> dense(1000);
    for (std::size_t i = 0; i < dense.size(); ++i) dense[i] = static_cast<std::int32_t>(i + 1);
    std::vector<std::int32_t> bunched = dense;  // most ids close together, one far away
    bunched.push_back(2'000'000'000);
    std::vector<std::int32_t> shared(50, 7);  // one id held by every object
    // Sorted, the 7s fill positions 2 to 51, so 7 is found at 2, and both 8 and 9 at 52.
    shared.insert(shared.end(), {1, 2, 9, 9, 9, 100});
    for (const Case& c : {
             Case{"none", {}},
             Case{"one", {42}},
             Case{"two equal", {5, 5}},
             Case{"dense", dense},
             Case{"one far away", bunched},
             Case{"shared ids", shared},
             Case{"the extremes", {INT32_MIN, -5, 0, 5, INT32_MAX}},
             Case{"gaps that grow", {1, 2, 4, 8, 16, 1024, 65536, 1 << 24, 1 << 30}},
         }) {
        expectSameAsLowerBound(placesOf(c.ids), c.name);
    }
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::int32_t> ids(random() % 300);
        // Even rounds draw from 2001 values, which makes repeats likely; odd rounds spread over
        // nearly the whole range.
        const std::int32_t spread = round % 2 == 0 ? 1000 : INT32_MAX;
        std::uniform_int_distribution<std::int32_t> idOf(-spread, spread);
        for (std::int32_t& id : ids) id = idOf(random);
        expectSameAsLowerBound(placesOf(ids), "random round " + std::to_string(round));
    }
}

}  // namespace
