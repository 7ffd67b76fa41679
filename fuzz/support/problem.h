#pragma once

#include <optional>
#include <string>

namespace fuzzing {

// What a check found wrong; nothing when every property held.
using Problem = std::optional<std::string>;

}  // namespace fuzzing
