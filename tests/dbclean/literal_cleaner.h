#pragma once

// A deliberately plain second cleaner for differential tests. It follows the cleaner's
// step-by-step description as directly as possible: every byte becomes a three-character
// token, searches compare tokens window by window, removal writes "OUT" over tokens, and every
// identifier comparison is a nested loop over two tables. It is quadratic and only meant for
// small databases. It depends on nothing but the standard library, so that the fuzz target
// can use it as an oracle too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbclean::testing {

using Bytes = std::vector<std::uint8_t>;

struct LiteralRun {
    int status = 0;
    // Everything printed to the console, the final key prompt included.
    std::string transcript;
    // "Qrv7Spd.out" as the run leaves it; none when the run never wrote it.
    std::optional<Bytes> output;
};

// One whole run on the bytes of "Qrv7Spd.sds" (none: the file cannot be read) in the folder
// `folder`. Every write of the output succeeds.
LiteralRun runLiteralCleaner(const std::optional<Bytes>& input,
                             const std::string& folder = "/memory");

}  // namespace dbclean::testing
