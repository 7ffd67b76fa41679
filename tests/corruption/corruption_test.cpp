// Every example database, damaged in every way that can mislead a reader of
// the format, through both tools: cut off at every length, bit 7 flipped in
// every byte (the low or high byte of every size word, string length and list
// count among them), and every 32-bit word set to 0, -1 and 0x7FFFFFFF. Each
// run must keep every property the fuzz targets check: no crash or sanitizer
// report, a documented ending, and an output that reads back. Every damaged
// file is also compared with the intact one.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/dbclean_checks.h"
#include "support/dbmaint_checks.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes exampleBytes(const std::string& name) {
    std::ifstream file(std::string(SDS_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), {}};
}

void setWord(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One way of damaging a file, at each of its places.
struct Damage {
    std::string name;
    // How many places the damage has in a file of this size.
    std::function<std::size_t(std::size_t)> places;
    std::function<Bytes(const Bytes&, std::size_t)> apply;
};

Damage wordSetTo(std::string name, std::uint32_t value) {
    return {std::move(name), [](std::size_t size) { return size < 4 ? 0 : size - 3; },
            [value](const Bytes& intact, std::size_t at) {
                Bytes damaged = intact;
                setWord(damaged, at, value);
                return damaged;
            }};
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"CutOff", [](std::size_t size) { return size; },
         [](const Bytes& intact, std::size_t length) {
             return Bytes(intact.begin(), intact.begin() + static_cast<std::ptrdiff_t>(length));
         }},
        {"Bit7Flipped", [](std::size_t size) { return size; },
         [](const Bytes& intact, std::size_t at) {
             Bytes damaged = intact;
             damaged[at] ^= 0x80;
             return damaged;
         }},
        wordSetTo("WordZero", 0),
        wordSetTo("WordMinusOne", 0xFFFFFFFFu),
        wordSetTo("WordLargest", 0x7FFFFFFFu),
    };
    return all;
}

struct Tool {
    std::string name;
    // The intact file and the damaged one.
    std::function<fuzzing::Problem(std::span<const std::uint8_t>, std::span<const std::uint8_t>)>
        check;
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {"dbmaint", [](auto, auto damaged) { return fuzzing::checkDatabase(damaged); }},
        {"dbmaint_diff", fuzzing::checkDiffAgainst},
        {"dbclean", [](auto, auto damaged) { return fuzzing::checkCleanerRun(damaged); }}};
    return all;
}

struct CorruptionCase {
    std::string example;
    std::size_t damage;
    std::size_t tool;
    std::string name() const {
        const std::string stem = example.substr(0, example.find('.'));
        return stem + "_" + damages()[damage].name + "_" + tools()[tool].name;
    }
};

void PrintTo(const CorruptionCase& c, std::ostream* out) {
    *out << c.name();
}

class EveryDamage : public ::testing::TestWithParam<CorruptionCase> {};

TEST_P(EveryDamage, KeepsEveryProperty) {
    const CorruptionCase& c = GetParam();
    const Bytes intact = exampleBytes(c.example);
    ASSERT_FALSE(intact.empty());
    const Damage& damage = damages()[c.damage];
    const Tool& tool = tools()[c.tool];
    int reported = 0;
    for (std::size_t at = 0; at < damage.places(intact.size()); ++at) {
        const fuzzing::Problem problem = tool.check(intact, damage.apply(intact, at));
        if (problem && ++reported <= 5) ADD_FAILURE() << "at " << at << ": " << *problem;
    }
    EXPECT_EQ(reported, 0) << "damaged places that broke a property";
}

std::vector<CorruptionCase> allCases() {
    std::vector<CorruptionCase> cases;
    for (const char* example : {"multiplayer.sds", "single_player.sds"}) {
        for (std::size_t damage = 0; damage < damages().size(); ++damage) {
            for (std::size_t tool = 0; tool < tools().size(); ++tool) {
                cases.push_back({example, damage, tool});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryDamage, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
