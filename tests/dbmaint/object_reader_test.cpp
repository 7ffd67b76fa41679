// The object reader: size words, warnings, the end of the file, class tags,
// and how a character is judged human or AI.
#include "core/object_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/object_lookup.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace dbmaint {
namespace {

// Holds the visible effects of one read: the result, the text put on the console, the slot filled
// and how far the cursor moved. The last counts the eight bytes of the size words as well.
struct Outcome {
    ObjectReadResult result;
    std::string console;
    ObjectSlot slot;
    std::size_t consumed;
};

Outcome readOne(const fixture::Bytes& bytes, const SessionState& session = {}) {
    ByteCursor in(bytes);
    Outcome o;
    std::ostringstream console;
    // The tests below ask recordOf for a record even when the object would write back exactly as
    // read, so this goes through a helper that leaves the record in the slot. ObjectReader::read
    // may leave just the bytes there.
    o.result = testing_support::readObjectInHand(in, session, console, o.slot);
    o.console = console.str();
    o.consumed = in.position();
    return o;
}

// Writing the slot back closes the circle: the result is compared with the fixture's own bytes, so
// a field lost or moved in reading shows up even if no test names it.
fixture::Bytes written(const ObjectSlot& slot) {
    Bytes out;
    ByteSink sink(out);
    writeObject(sink, slot);
    return out;
}

// A prepared-missions object carries its body as tail bytes, which makes the
// chosen size directly visible in what is read and written.
fixture::Bytes missionsWithSizes(std::int64_t declared, std::int64_t copy, std::size_t bodyBytes) {
    fixture::PreparedMissions p;
    p.body.assign(bodyBytes, 0x33);
    // Both size words are set by hand and need not agree with each other or with the body, so a
    // case can declare 5000 bytes over a body of 10.
    p.frame.declaredSize = declared;
    p.frame.sizeCopy = copy;
    return fixture::serialize(p);
}

// This ends each mismatch report; the line before it, with the two sizes, differs from case to
// case.
const std::string kMismatch = "STAND BY WHILE THIS IS CORRECTED...\n\n";
// Sizes that are too small and sizes that are too large share this ending, which follows the
// chosen size as a signed number.
const std::string kCorrupt = " bytes, \nthe resulting DB may be corrupt\n\n";

struct SizeCase {
    std::string name;
    // The words are wider than the chosen size so that 0xFFFFFFFF can be given as an unsigned word
    // and expected back as -1.
    std::int64_t declared, copy;
    std::int32_t chosen;
    std::string console;
};

// The cases pin the choice between two differing words: the declared size wins unless it is below
// 32 or above 32767, and then the copy is taken. So 12 vs 500 gives 500, 40000 vs 600 gives 600,
// but 20000 vs 600 stays 20000 and draws the warning for large objects after the mismatch report.
class SizeWords : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeWords, ReconcilesAndReportsAsTheReaderSays) {
    const SizeCase& c = GetParam();
    // Enough bytes for the largest chosen size to be read whole.
    const fixture::Bytes bytes = missionsWithSizes(c.declared, c.copy, 40000);
    const Outcome o = readOne(bytes);
    ASSERT_EQ(o.result, ObjectReadResult::Read) << o.console;
    EXPECT_EQ(o.console, c.console);
    const auto* record = recordOf<tPreparedMissions>(o.slot);
    ASSERT_NE(record, nullptr);
    // Despite their names, both fields hold the reconciled size after the read, not the two words
    // found in the input.
    EXPECT_EQ(record->header.declaredSizeAsRead, c.chosen);
    EXPECT_EQ(record->header.sizeCopyAsRead, c.chosen);
    // The object occupies the chosen size; both words are written with it.
    const std::size_t objectBytes = c.chosen < 41 ? 8 + 41 : 8 + static_cast<std::size_t>(c.chosen);
    EXPECT_EQ(o.consumed, objectBytes);
    const fixture::Bytes out = written(o.slot);
    fixture::Bytes expected(bytes.begin(),
                            bytes.begin() + static_cast<std::ptrdiff_t>(objectBytes));
    fixture::Blob sizes;
    sizes.u32(c.chosen).u32(c.chosen);
    // The first eight bytes alone are replaced; everything after them must come out as it was
    // read. For 1234 vs 1240 that changes just the second word.
    std::copy(sizes.bytes().begin(), sizes.bytes().end(), expected.begin());
    EXPECT_EQ(out, expected);
}

// GoogleTest appends the case name to the test name, so names must be unique within the suite and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeWords,
    ::testing::Values(SizeCase{"agreeing", 100, 100, 100, ""},
                      SizeCase{"declared_wins", 1234, 1240, 1234,
                               "SIZE MISMATCH IN OBJECT,1234 vs 1240\n" + kMismatch},
                      SizeCase{"declared_below_32", 12, 500, 500,
                               "SIZE MISMATCH IN OBJECT,12 vs 500\n" + kMismatch},
                      SizeCase{"copy_below_32", 500, 12, 500,
                               "SIZE MISMATCH IN OBJECT,500 vs 12\n" + kMismatch},
                      SizeCase{"declared_above_32767", 40000, 600, 600,
                               "SIZE MISMATCH IN OBJECT,40000 vs 600\n" + kMismatch},
                      SizeCase{"declared_large_but_kept", 20000, 600, 20000,
                               "SIZE MISMATCH IN OBJECT,20000 vs 600\n" + kMismatch +
                                   "DANGEROUSLY LARGE OBJECT DETECTED...20000" + kCorrupt},
                      SizeCase{"all_ones_is_minus_one", 0xFFFFFFFF, 0xFFFFFFFF, -1,
                               "DANGEROUSLY SMALL OBJECT DETECTED...-1" + kCorrupt},
                      SizeCase{"small_agreeing", 20, 20, 20,
                               "DANGEROUSLY SMALL OBJECT DETECTED...20" + kCorrupt}),
    [](const auto& info) { return info.param.name; });

TEST(ObjectReader, EndOfFileInTheSizeWordsIsReportedAtOnce) {
    // One input is empty, the other ends two bytes into the second word. The complete first word
    // of 1 must not draw a size warning, because no size has been chosen yet.
    for (const fixture::Bytes& bytes : {fixture::Bytes{}, fixture::Bytes{1, 0, 0, 0, 2, 0}}) {
        const Outcome o = readOne(bytes);
        EXPECT_EQ(o.result, ObjectReadResult::EndOfFile);
        EXPECT_EQ(o.console, "END OF FILE\n");
    }
}

TEST(ObjectReader, TheFileEndingRightAfterDisagreeingSizeWordsIsReportedAfterTheMismatch) {
    // Both words are complete here, so they are reconciled and reported before the reader finds
    // nothing behind them. The chosen 50 is not small enough for a further warning.
    const Outcome o = readOne(fixture::Bytes{50, 0, 0, 0, 60, 0, 0, 0});
    EXPECT_EQ(o.result, ObjectReadResult::EndOfFile);
    EXPECT_EQ(o.console, "SIZE MISMATCH IN OBJECT,50 vs 60\n" + kMismatch + "END OF FILE\n");
}

TEST(ObjectReader, AnObjectCutOffByTheEndOfTheFileIsDropped) {
    fixture::Ship ship;
    fixture::Bytes bytes = fixture::serialize(ship);
    bytes.resize(bytes.size() - 1);
    const Outcome o = readOne(bytes);
    EXPECT_EQ(o.result, ObjectReadResult::EndOfFile);
    EXPECT_EQ(o.console, "END OF FILE\n");
    // The slot must look untouched: a ship missing its last byte leaves neither its kind nor its
    // id behind, and -1 is the id of a slot without an object.
    EXPECT_EQ(o.slot.kind, ObjectKind::Other);
    EXPECT_EQ(objectId(o.slot), -1);
}

TEST(ObjectReader, ADeclaredSizeBeyondTheFileIsCutOff) {
    // The words agree and 5000 draws no size warning, so the end of the file is the sole message.
    const Outcome o = readOne(missionsWithSizes(5000, 5000, 10));
    EXPECT_EQ(o.result, ObjectReadResult::EndOfFile);
    EXPECT_EQ(o.console, "END OF FILE\n");
}

struct TagCase {
    std::string name;
    std::string tag;
    ObjectKind kind;
};

// The length is compared as well as the text: "##" in place of "@@" still means a ship, but a
// third "@" makes the tag 12 bytes long and no longer one.
class ClassTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ClassTags, DispatchByLengthAndAllButTheLastTwoBytes) {
    EXPECT_EQ(kindOfTag(GetParam().tag), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassTags,
    ::testing::Values(TagCase{"ship", ".?AVtShip@@", ObjectKind::Ship},
                      TagCase{"ship_other_ending", ".?AVtShip##", ObjectKind::Ship},
                      TagCase{"ship_too_long", ".?AVtShip@@@", ObjectKind::Other},
                      TagCase{"zero_byte_inside", std::string(".?AVt\0hip@@", 11),
                              ObjectKind::Other},
                      TagCase{"character", ".?AVtServCharacter@@", ObjectKind::Character},
                      TagCase{"auction", ".?AVtAuctionItem@@", ObjectKind::Auction},
                      TagCase{"news", ".?AVtNewsStory@@", ObjectKind::News},
                      TagCase{"missions", ".?AVtPreparedMissions@@", ObjectKind::PreparedMissions},
                      TagCase{"empty", "", ObjectKind::Other},
                      TagCase{"campaign", ".?AVtCampaignObject@@", ObjectKind::Other}),
    [](const auto& info) { return info.param.name; });

TEST(ObjectReader, ARecognisedTagIsWrittenBackInItsCanonicalForm) {
    fixture::Ship ship;
    // The replaced ending has the same length as the usual one, so the size words stay right and
    // the tag's last two bytes are the whole difference.
    ship.tag = ".?AVtShip!!";
    fixture::Ship canonical;
    const Outcome o = readOne(fixture::serialize(ship));
    ASSERT_EQ(o.result, ObjectReadResult::Read);
    EXPECT_EQ(written(o.slot), fixture::serialize(canonical));
}

TEST(ObjectReader, AnUnknownTagIsNamedAndEndsTheReading) {
    fixture::News news;
    news.tag = ".?AVtMystery@@";
    const Outcome o = readOne(fixture::serialize(news));
    EXPECT_EQ(o.result, ObjectReadResult::UnknownTag);
    EXPECT_EQ(o.console, "***Encountered an unknown object type:.?AVtMystery@@\n");
}

// Human or AI: in a multiplayer campaign by what is left of the object, in a
// single-player one by the captain's name.
struct CaptainCase {
    std::string name;
    fixture::Character character;
    SessionState session;
    bool ai;
    // Counts the bytes left over after the parsed part, which the record keeps unparsed as its
    // tail.
    std::size_t tailBytes;
};

class CaptainKind : public ::testing::TestWithParam<CaptainCase> {};

TEST_P(CaptainKind, IsDecidedAsTheFormatSays) {
    const CaptainCase& c = GetParam();
    const fixture::Bytes bytes = fixture::serialize(c.character);
    const Outcome o = readOne(bytes, c.session);
    ASSERT_EQ(o.result, ObjectReadResult::Read);
    // Whichever way the captain is judged, the whole object must be consumed, or the next read
    // would start in the middle of this one.
    EXPECT_EQ(o.consumed, bytes.size());
    const auto* record = recordOf<tServCharacter>(o.slot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->isAiCaptain, c.ai);
    EXPECT_EQ(record->tail.size(), c.tailBytes);
    if (c.ai) {
        // An AI captain's human fields must keep their defaults, also when an attempt to read a
        // human block was given up halfway.
        EXPECT_EQ(record->human.email, "");
        EXPECT_EQ(record->human.homeworldColumn, 0);
    }
    // Bytes not understood as a human block must survive through the tail, so a judgement of AI
    // loses nothing on writing.
    EXPECT_EQ(written(o.slot), bytes);
}

fixture::Character named(const std::string& name, bool withHumanBlock,
                         fixture::Layout layout = fixture::Layout::Build36) {
    fixture::Character c;
    c.name = name;
    c.layout = layout;
    c.ships = {fixture::ShipSummary{}};
    if (withHumanBlock) c.human = fixture::HumanBlock{};
    return c;
}

// The cases with a default session stand for multiplayer; this one switches to single-player,
// where the name decides.
SessionState captain(const std::string& name) {
    SessionState s;
    s.multiplayer = false;
    s.singlePlayerCaptain = name;
    return s;
}

std::vector<CaptainCase> captainCases() {
    using fixture::Layout;
    fixture::Character short23 = named("Kor", false);
    // Pins the upper edge of what is too short for a human block.
    short23.frame.tail.assign(23, 0);  // 23 bytes after the flags: still AI
    fixture::Character notFitting = named("Kor", false);
    notFitting.frame.tail.assign(30,
                                 0xFF);  // looks human, but its e-mail would run past the object
    // In single-player the cases fit a comparison over the length of the character's own name:
    // "Bo" and the empty name match the start of "Bob" and count as human, while "Bobby" and "Ann"
    // do not.
    return {
        {"multiplayer_ends_after_flags", named("Kor", false), {}, true, 0},
        {"multiplayer_build37_ends_after_flags", named("Kor", false, Layout::Build37), {}, true, 0},
        {"multiplayer_human_block", named("Ann", true), {}, false, 0},
        {"multiplayer_build37_human_block", named("Ann", true, Layout::Build37), {}, false, 0},
        {"multiplayer_23_bytes_left", short23, {}, true, 23},
        {"human_block_not_fitting_reads_as_ai", notFitting, {}, true, 30},
        {"single_player_same_name", named("Bob", true), captain("Bob"), false, 0},
        {"single_player_longer_name", named("Bobby", false), captain("Bob"), true, 0},
        {"single_player_shorter_name", named("Bo", true), captain("Bob"), false, 0},
        {"single_player_empty_name", named("", true), captain("Bob"), false, 0},
        // An AI captain of a single-player campaign keeps its human-looking
        // bytes as its tail.
        {"single_player_other_name_with_bytes",
         [] {
             fixture::Character c = named("Ann", false);
             c.frame.tail.assign(40, 0x61);
             return c;
         }(),
         captain("Bob"), true, 40},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptainKind, ::testing::ValuesIn(captainCases()),
                         [](const auto& info) { return info.param.name; });

// The ids must ascend for the search to work, and both bounds are inclusive, so six objects are
// searched from 0 to 5.
TEST(ObjectLookup, FindsIdsInAscendingArraysAndNeverAWrongOne) {
    ObjectArray objects;
    for (std::int32_t id : {3, 8, 15, 20, 42, 99}) {
        ObjectSlot e;
        e.kind = ObjectKind::News;
        tNewsStory n;
        n.header.objectId = id;
        e.record = n;
        objects.push_back(e);
    }
    // The size is made signed before subtracting, so an empty array would give -1, an empty range,
    // instead of wrapping round.
    const auto last = static_cast<std::int64_t>(objects.size()) - 1;
    for (std::int32_t id : {3, 8, 15, 20, 42, 99}) {
        const ObjectSlot* found = findObject(objects, 0, last, id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(objectId(*found), id);
    }
    // These ids lie before the first, between neighbours and after the last; each must give null
    // and not the nearest object.
    for (std::int32_t id : {0, 4, 21, 100, -1})
        EXPECT_EQ(findObject(objects, 0, last, id), nullptr);
    // The range decides, not the array: id 3 is present, but with a last index of -1 no element
    // may be looked at.
    EXPECT_EQ(findObject(objects, 0, -1, 3), nullptr);
    ObjectArray none;
    EXPECT_EQ(findObject(none, 0, -1, 3), nullptr);
}

}  // namespace
}  // namespace dbmaint
