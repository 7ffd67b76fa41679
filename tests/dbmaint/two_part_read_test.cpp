// A large object array is read in two parts side by side. Whatever the bytes,
// the result must be that of reading every object in turn: the same objects,
// console lines, notes and outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "core/db_writer.h"
#include "core/save_database.h"
#include "sds_fixture.h"

namespace dbmaint {
namespace {

struct Reading {
    SessionState session;
    SaveDatabase db;
    ReadNotes notes;
    ReadResult result;
    std::string console;
};

Reading readWith(const fixture::Bytes& bytes, std::size_t twoPartsFrom) {
    Reading r;
    std::ostringstream console;
    r.result = readSaveDatabase(bytes, r.session, console, r.db, &r.notes, {twoPartsFrom});
    r.console = console.str();
    return r;
}

fixture::News newsStory(std::int32_t id) {
    fixture::News news;
    news.head.objectId = id;
    news.story = "Story " + std::to_string(id) + " of the campaign.";
    return news;
}

// A news story whose size words say 53 bytes while its fields take 109: read
// in turn it ends after its story. Following the size words instead lands 8
// bytes into the story, where a made-up pair of size words leads on to the
// real next object, so that the size words count one object more than there
// is before every later boundary.
fixture::News storyLongerThanItsSizeWords() {
    fixture::News news = newsStory(500);
    fixture::Blob story;
    story.raw(std::string(8, 'a')).u32(48).u32(48).raw(std::string(48, 'b'));
    news.story.assign(story.bytes().begin(), story.bytes().end());
    news.frame.declaredSize = 53;
    news.frame.sizeCopy = 53;
    return news;
}

struct TwoPartCase {
    std::string name;
    fixture::Database database;
};

fixture::Database manyStories(std::int32_t count) {
    fixture::Database db;
    for (std::int32_t id = 100; id < 100 + count; ++id) db.add(newsStory(id));
    return db;
}

std::vector<TwoPartCase> twoPartCases() {
    std::vector<TwoPartCase> cases;
    cases.push_back({"healthy", manyStories(40)});

    fixture::Database overrun;
    overrun.add(storyLongerThanItsSizeWords());
    for (std::int32_t id = 100; id < 140; ++id) overrun.add(newsStory(id));
    cases.push_back({"object_longer_than_its_size_words", overrun});

    fixture::Database unknownLate = manyStories(40);
    fixture::News mystery = newsStory(900);
    mystery.tag = ".?AVtMystery@@";
    unknownLate.objects[30] = fixture::serialize(mystery);
    cases.push_back({"unknown_tag_in_the_second_half", unknownLate});

    fixture::Database unknownEarly = manyStories(40);
    unknownEarly.objects[3] = fixture::serialize(mystery);
    cases.push_back({"unknown_tag_in_the_first_half", unknownEarly});

    fixture::Database mismatched = manyStories(40);
    fixture::News warned = newsStory(777);
    warned.frame.sizeCopy = 5;  // a size mismatch warning in the second half
    mismatched.objects[33] = fixture::serialize(warned);
    cases.push_back({"warning_in_the_second_half", mismatched});

    fixture::Database countTooHigh = manyStories(40);
    countTooHigh.objectCount = 400;  // the file ends before the count is reached
    cases.push_back({"file_ends_before_the_count", countTooHigh});
    return cases;
}

class ReadingInTwoParts : public ::testing::TestWithParam<TwoPartCase> {};

TEST_P(ReadingInTwoParts, TellsWhatReadingInTurnTells) {
    const fixture::Bytes bytes = GetParam().database.build();
    const Reading inTurn = readWith(bytes, SIZE_MAX);
    const Reading inTwoParts = readWith(bytes, 0);

    EXPECT_EQ(inTwoParts.result.outcome, inTurn.result.outcome);
    EXPECT_EQ(inTwoParts.console, inTurn.console);
    EXPECT_EQ(inTwoParts.notes.objectOffsets, inTurn.notes.objectOffsets);
    ASSERT_EQ(inTwoParts.notes.notes.size(), inTurn.notes.notes.size());
    for (std::size_t i = 0; i < inTurn.notes.notes.size(); ++i) {
        EXPECT_EQ(inTwoParts.notes.notes[i].kind, inTurn.notes.notes[i].kind);
        EXPECT_EQ(inTwoParts.notes.notes[i].offset, inTurn.notes.notes[i].offset);
    }
    ASSERT_EQ(objectsRead(inTwoParts.db), objectsRead(inTurn.db));
    EXPECT_EQ(encodeDatabase(inTwoParts.db).bytes, encodeDatabase(inTurn.db).bytes);
}

INSTANTIATE_TEST_SUITE_P(Databases, ReadingInTwoParts, ::testing::ValuesIn(twoPartCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dbmaint
