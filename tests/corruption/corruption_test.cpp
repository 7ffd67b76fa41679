// Every example database, damaged in every way that can mislead a reader of
// the format, through both tools: cut off at every length, bit 7 flipped in
// every byte (the low or high byte of every size word, string length and list
// count among them), and every 32-bit word set to 0, -1 and 0x7FFFFFFF. Each
// run must keep every property the fuzz targets check: no crash or sanitizer
// report, a documented ending, and an output that reads back. Every damaged
// file is also compared with the intact one, and salvaged; the salvage also
// meets a run of garbage inserted at every place and every object turned
// into one of an unknown kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_database.h"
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

// A damaged copy, and the bytes of the intact file the damage touches:
// [from, to), none for an insertion.
struct Damaged {
    Bytes bytes;
    std::size_t from = 0;
    std::size_t to = 0;
};

// One way of damaging a file, at each of its places.
struct Damage {
    std::string name;
    // How many places the damage has in the file.
    std::function<std::size_t(const Bytes&)> places;
    std::function<Damaged(const Bytes&, std::size_t)> apply;
    // Only the salvage meets it.
    bool salvageOnly = false;
};

Damage wordSetTo(std::string name, std::uint32_t value) {
    return {std::move(name),
            [](const Bytes& intact) { return intact.size() < 4 ? 0 : intact.size() - 3; },
            [value](const Bytes& intact, std::size_t at) {
                Damaged damaged{intact, at, at + 4};
                setWord(damaged.bytes, at, value);
                return damaged;
            }};
}

// Garbage that frames like an object at first sight: agreeing size words and
// a ship's class tag, with too few bytes after it to hold a ship.
Bytes garbageRun() {
    Bytes run = {40, 0, 0, 0, 40, 0, 0, 0, 11, 0, 0, 0};
    for (const char c : std::string(".?AVtShip@@")) run.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b = 0xF0; b != 0; ++b) run.push_back(b);
    return run;
}

// Where each object of the intact file begins.
std::vector<std::size_t> objectOffsets(const Bytes& intact) {
    dbmaint::SessionState session;
    dbmaint::SaveDatabase db;
    dbmaint::ReadNotes notes;
    std::ostream quiet(nullptr);
    dbmaint::readSaveDatabase(intact, session, quiet, db, &notes);
    return {notes.objectOffsets.begin(), notes.objectOffsets.end()};
}

// The object's class tag with its first letter after ".?AVt" changed: a tag
// of the same length that names no kind.
Damaged unknownKind(const Bytes& intact, std::size_t object) {
    const std::size_t tag = objectOffsets(intact)[object] + 8 + 4;
    Damaged damaged{intact, tag, tag + 5 + 1};
    damaged.bytes[tag + 5] = 'X';
    return damaged;
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"CutOff", [](const Bytes& intact) { return intact.size(); },
         [](const Bytes& intact, std::size_t length) {
             return Damaged{
                 Bytes(intact.begin(), intact.begin() + static_cast<std::ptrdiff_t>(length)),
                 length, intact.size()};
         }},
        {"Bit7Flipped", [](const Bytes& intact) { return intact.size(); },
         [](const Bytes& intact, std::size_t at) {
             Damaged damaged{intact, at, at + 1};
             damaged.bytes[at] ^= 0x80;
             return damaged;
         }},
        wordSetTo("WordZero", 0),
        wordSetTo("WordMinusOne", 0xFFFFFFFFu),
        wordSetTo("WordLargest", 0x7FFFFFFFu),
        {"GarbageInserted", [](const Bytes& intact) { return intact.size() + 1; },
         [](const Bytes& intact, std::size_t at) {
             static const Bytes garbage = garbageRun();
             Damaged damaged{intact, at, at};
             damaged.bytes.insert(damaged.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                  garbage.begin(), garbage.end());
             return damaged;
         },
         true},
        {"UnknownKind", [](const Bytes& intact) { return objectOffsets(intact).size(); },
         unknownKind, true},
    };
    return all;
}

struct Tool {
    std::string name;
    std::function<fuzzing::Problem(std::span<const std::uint8_t>, const Damaged&)> check;
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {"dbmaint",
         [](auto, const Damaged& damaged) { return fuzzing::checkDatabase(damaged.bytes); }},
        {"dbmaint_diff",
         [](auto intact, const Damaged& damaged) {
             return fuzzing::checkDiffAgainst(intact, damaged.bytes);
         }},
        {"dbclean",
         [](auto, const Damaged& damaged) { return fuzzing::checkCleanerRun(damaged.bytes); }},
        {"dbmaint_salvage", [](auto intact, const Damaged& damaged) {
             return fuzzing::checkSalvageOf({intact, damaged.bytes, damaged.from, damaged.to});
         }}};
    return all;
}

// The one tool that meets every damage.
constexpr std::string_view kSalvageTool = "dbmaint_salvage";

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
    const std::size_t places = damage.places(intact);
    for (std::size_t at = 0; at < places; ++at) {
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
                if (damages()[damage].salvageOnly && tools()[tool].name != kSalvageTool) continue;
                cases.push_back({example, damage, tool});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryDamage, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
