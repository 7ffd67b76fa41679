/*
 * Reads a system's two bytes from a list and words the problem lines that need no template, for
 * the section reader to report at the member concerned.
 */
#include "sections_from_json.h"

namespace dbmaint {

std::optional<std::array<std::uint8_t, 2>> systemPairOf(JsonValue value, const Place& place) {
    const std::optional<JsonValue> pair = listOf(value, place);
    if (!pair) return std::nullopt;
    if (pair->size() != 2) {
        place.problem(shownValue(value) + " is not [total, undamaged]");
        return std::nullopt;
    }
    // Both elements are read before either result is tested, so a bad first one does not keep the
    // second from being checked. The range 0 to 255 keeps the casts below lossless: [12, 7] gives
    // the bytes 12 and 7.
    const auto total = wholeNumberOf(pair->first(), place.element(0), 0, 255);
    const auto undamaged = wholeNumberOf(pair->first().next(), place.element(1), 0, 255);
    if (!total || !undamaged) return std::nullopt;
    return std::array{static_cast<std::uint8_t>(*total), static_cast<std::uint8_t>(*undamaged)};
}

std::string nullableProblem(JsonValue given, std::string_view nullable, bool isNull) {
    const std::string name(nullable);
    return shownValue(given) + " is derived from " + name + ", which is " +
           (isNull ? "null" : "an object") + "; change " + name + " instead";
}

std::string fixedCountProblem(std::size_t given, FixedCount count, std::size_t holds) {
    return "holds " + std::to_string(given) + " " + std::string(count.items) + "; " +
           std::string(count.holder) + " has " + std::to_string(holds);
}

}  // namespace dbmaint
