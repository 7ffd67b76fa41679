// dbmaint --diff accounts for every byte: no change of a single byte of a
// shipped example goes unseen. In-process, one comparison per changed copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "diff/database_diff.h"
#include "sds_fixture.h"
#include "support/dbmaint_checks.h"

namespace {

struct Unseen {
    std::size_t offset = 0;
    std::uint8_t mask = 0;
};

// Changes that the comparison of the original with the changed copy calls
// no difference: status 0, or "No differences." at the end.
std::vector<Unseen> unseenChanges(const fixture::Bytes& original,
                                  std::initializer_list<std::uint8_t> masks) {
    const std::string name = "db.sds";
    std::vector<Unseen> unseen;
    fixture::Bytes changed = original;
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
        for (const std::uint8_t mask : masks) {
            changed[offset] ^= mask;
            std::ostringstream out;
            const int status = dbmaint::diffDatabases({name, fuzzing::inputHolding(original)},
                                                      {name, fuzzing::inputHolding(changed)}, out);
            if (status == dbmaint::kExitOk || out.str().ends_with("\nNo differences.\n")) {
                unseen.push_back({offset, mask});
            }
            changed[offset] ^= mask;
        }
    }
    return unseen;
}

std::string listed(const std::vector<Unseen>& unseen) {
    std::string text;
    for (std::size_t i = 0; i < unseen.size() && i < 10; ++i) {
        text += " offset " + std::to_string(unseen[i].offset) + " xor " +
                std::to_string(unseen[i].mask) + ';';
    }
    return text;
}

// The lowest bit changes every count and every size by one; the highest makes
// a zero length or count word negative, which reads as zero.
TEST(DiffEveryByte, NoSingleByteChangeOfTheExampleGoesUnseen) {
    const fixture::Bytes original =
        fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/multiplayer.sds");
    const std::vector<Unseen> unseen = unseenChanges(original, {0x01, 0x80});
    EXPECT_TRUE(unseen.empty()) << unseen.size() << " changes unseen, the first:" << listed(unseen);
}

}  // namespace
