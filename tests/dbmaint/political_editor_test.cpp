/*
 * Drives the political tension editor with typed input and checks two results: the exact console
 * text and the edited record. Most tests build a small matrix with politicalOf, pass it with all
 * the answers to run, and read entries back through at. One command is carried out per run: after
 * a pair, swap or ratio command finishes, the editor returns without showing its menu again. The
 * prompt strings below are shared by the transcripts, so a change of wording in the editor must be
 * matched here. Further tests cover a serialized record after an edit and input that stops too
 * early.
 */
#include "edit/political_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/byte_cursor.h"
#include "core/console.h"
#include "core/political_object.h"
#include "sds_fixture.h"

namespace {

using dbmaint::tPoliticalObject;

// A matrix whose entry (i, j) holds 10 * (10 * i + j) with a percent byte
// that disagrees with it, so that untouched entries show.
tPoliticalObject politicalOf(std::int32_t sides) {
    // Entries are pushed row by row, the order that at relies on. With 6 sides, entry (2, 4) holds
    // 240 and (3, 3) holds 330. The matrix is deliberately not symmetric, (0, 1) being 10 and (1,
    // 0) being 100, so a test can tell which half a change was taken from.
    tPoliticalObject p;
    p.sideCount = sides;
    for (std::int32_t i = 0; i < sides; ++i) {
        for (std::int32_t j = 0; j < sides; ++j) {
            p.tensions.push_back({10 * (10 * i + j), 255});
        }
    }
    p.ratios.allyRatio = 30;
    p.ratios.neutralRatio = 60;
    return p;
}

// Row-major lookup: with 6 sides, (2, 5) is element 2 * 6 + 5 = 17. The indexes are not checked,
// so both must be below sideCount.
dbmaint::Tension at(const tPoliticalObject& p, std::int32_t i, std::int32_t j) {
    return p.tensions[static_cast<std::size_t>(i * p.sideCount + j)];
}

struct PoliticalRun {
    std::string transcript;
    tPoliticalObject political;
};

// Takes the record by value and hands the edited copy back, so the caller's own record keeps its
// old values. The input must answer all the prompts up to the end of the command; otherwise
// InputEnded leaves this function and fails the test.
PoliticalRun run(tPoliticalObject political, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    dbmaint::Console console(in, out);
    dbmaint::editPolitical(political, console);
    return {out.str(), std::move(political)};
}

const std::string kHeading = "\nEDITING POLITICAL TENSIONS\n";
const std::string kMenu =
    "Pick what you want to do:\n"
    "   P - to edit the tensions between pairs of races\n"
    "   S - to have one or more races switch sides\n"
    "   T - to change the tension levels at which races are treated as allies/neutral/enemies\n"
    "or Q - to quit\n";
// The list is the same whatever the number of sides in the record, which is why an entry shown
// here can still be refused.
const std::string kSideList =
    "Enter the race whose tension you wish to modify:\n"
    "Enter 0 for Aurelan\n"
    "   or 1 for Drevak\n"
    "   or 2 for Sethari\n"
    "   or 3 for Mauren\n"
    "   or 4 for Pelluvan\n"
    "   or 5 for Vask\n"
    "   or 6 for OKR\n"
    "   or 7 for Brennic\n"
    "   or 8 for Rogue Zephrin\n"
    "   or 9 for Zephrin Cartel\n"
    "   or 10 for Hollen\n"
    "   or 11 for Vantor\n"
    "   or 12 for Quillmark\n"
    "   or 13 for Murkhounds\n"
    "   or 14 for Lattice\n"
    "   or 15 for Stormwell\n"
    "   or 16 for Rhodane\n"
    "   or 17 for Monster\n"
    "   or 18 for Neutral\n";

TEST(PoliticalEditor, MenuRepeatsUntilAKnownCommand) {
    // The blanks separate three answers. x and 1 are unknown and bring the menu back without an
    // error message; q then leaves without printing more, which makes three menus.
    const auto r = run(politicalOf(2), "x 1 q\n");
    EXPECT_EQ(r.transcript, kHeading + kMenu + kMenu + kMenu);
}

TEST(PoliticalEditor, PairTranscript) {
    // Two rounds of the pair command: sides 2 and 5 with 1200, then side 3 with itself and -5.
    // Both levels lie outside 0..1000, so they test the clamping at either end.
    const auto r = run(politicalOf(6), "p\n2\n5\n1200\ny\n3\n3\n-5\nn\n");
    const std::string tension =
        "Now enter the new tension level, 0..1000\n"
        "(0 means allies, 1000 means hated enemies)\n";
    const std::string pair = "\nPick the two races whose relationship is to be modified:\n" +
                             kSideList + "\n" + kSideList + "\n" + tension +
                             "Relationship change completed\n"
                             "Do you wish to edit relations between another pair of races "
                             "(y/n)?\n";
    EXPECT_EQ(r.transcript,
              kHeading + kMenu +
                  "This will allow you to change the tensions between individual pairs of races\n"
                  "\n" +
                  pair + pair);
    // 1200 is clamped to 1000, and the percent is worked out from the clamped value, giving 100
    // and not 120. Both (2, 5) and (5, 2) receive it.
    EXPECT_EQ(at(r.political, 2, 5).tension, 1000);
    EXPECT_EQ(at(r.political, 2, 5).percent, 100);
    EXPECT_EQ(at(r.political, 5, 2).tension, 1000);
    EXPECT_EQ(at(r.political, 5, 2).percent, 100);
    EXPECT_EQ(at(r.political, 3, 3).tension, 0);  // the diagonal, clamped up to 0
    EXPECT_EQ(at(r.political, 3, 3).percent, 0);
    EXPECT_EQ(at(r.political, 2, 4).tension, 240);  // untouched
    EXPECT_EQ(at(r.political, 2, 4).percent, 255);
}

TEST(PoliticalEditor, PercentIsTheTensionTruncated) {
    // 999 / 10 is 99 in whole numbers; rounding would give 100. Answers may also share one line,
    // since blanks separate them.
    const auto r = run(politicalOf(3), "P 0 1 999 n\n");
    EXPECT_EQ(at(r.political, 0, 1).tension, 999);
    EXPECT_EQ(at(r.political, 0, 1).percent, 99);
    EXPECT_EQ(at(r.political, 1, 0).percent, 99);
}

TEST(PoliticalEditor, SidesOutsideTheListOrTheMatrixAreAskedAgain) {
    // With 20 sides, 19 is in the matrix but not in the list; with 4 sides,
    // 4 is in the list but not in the matrix.
    struct Case {
        std::int32_t sides;
        std::string typed;
    };
    const std::vector<Case> cases{{20, "19"}, {20, "23"}, {20, "-1"}, {4, "4"}, {4, "18"}};
    for (const Case& c : cases) {
        // The refused number costs one answer and the first pick is asked again. For "19" the
        // answers are therefore 19 (refused), 1, 0, a level of 500 and n.
        const auto r = run(politicalOf(c.sides), "P " + c.typed + " 1 0 500 n\n");
        const std::string expected =
            "\nPick the two races whose relationship is to be modified:\n" + kSideList +
            "Invalid race selection: " + c.typed + "\n" + kSideList + "\n" + kSideList + "\n";
        // The blank line appears after an accepted pick but not after a refusal, so this text also
        // shows that the second pick was reached with a fresh list.
        EXPECT_NE(r.transcript.find(expected), std::string::npos) << c.typed;
        EXPECT_EQ(at(r.political, 1, 0).tension, 500) << c.typed;
    }
}

TEST(PoliticalEditor, NotANumberShowsTheWholeSideListAgain) {
    // The answer x7 must be dropped whole. If only the x were dropped, 7 would be taken as the
    // level and the next 7 would go to the y/n question.
    const auto r = run(politicalOf(2), "P\none\n0\n1\nx7\n7\nn\n");
    EXPECT_NE(r.transcript.find(kSideList + "Please enter a number\n" + kSideList + "\n"),
              std::string::npos);
    EXPECT_NE(r.transcript.find("(0 means allies, 1000 means hated enemies)\n"
                                "Please enter a number\n"
                                "Now enter the new tension level, 0..1000\n"),
              std::string::npos);
    EXPECT_EQ(at(r.political, 0, 1).tension, 7);
}

TEST(PoliticalEditor, SwapTranscriptAndInversion) {
    // Row 1 gets values that differ from column 1, where (0, 1) is 10, (2, 1) is 210 and (3, 1) is
    // 310. The results then show that the swap reads the side's row and writes the inverse to both
    // halves.
    tPoliticalObject p = politicalOf(4);
    p.tensions[1 * 4 + 0] = {300, 30};
    p.tensions[1 * 4 + 2] = {1500, 150};  // above the range: inverts to 0
    p.tensions[1 * 4 + 3] = {0, 0};
    const auto r = run(p, "s\n1\nY\n3\nn\n");
    const std::string swap = "\nPick the race that will switch sides\n" + kSideList +
                             "Do you wish to have another race swap sides (y/n)?\n";
    EXPECT_EQ(r.transcript, kHeading + kMenu +
                                "This will allow you to have one or more races \"swap sides\"\n" +
                                swap + swap);
    // Side 1 first: its row and column take 1000 - t.
    EXPECT_EQ(at(r.political, 1, 0).tension, 700);
    // 700 is 1000 - 300, taken from (1, 0). Inverting the column's own 10 would have given 990.
    EXPECT_EQ(at(r.political, 0, 1).tension, 700);
    EXPECT_EQ(at(r.political, 0, 1).percent, 70);
    EXPECT_EQ(at(r.political, 1, 2).tension, 0);
    EXPECT_EQ(at(r.political, 2, 1).percent, 0);
    EXPECT_EQ(at(r.political, 1, 1).tension, 110);  // the diagonal stays
    EXPECT_EQ(at(r.political, 1, 1).percent, 255);
    // Then side 3: (1, 3) had become 1000 and returns to 0.
    EXPECT_EQ(at(r.political, 3, 1).tension, 0);
    EXPECT_EQ(at(r.political, 1, 3).tension, 0);
    // Row 3 supplies the value here too: (3, 0) was 300 while (0, 3) was 30, and both end at 700.
    EXPECT_EQ(at(r.political, 3, 0).tension, 1000 - 300);
    EXPECT_EQ(at(r.political, 0, 3).tension, 1000 - 300);
    EXPECT_EQ(at(r.political, 2, 3).tension, 1000 - 320);
    EXPECT_EQ(at(r.political, 3, 3).tension, 330);
    EXPECT_EQ(at(r.political, 0, 2).tension, 20);  // neither side swapped
}

TEST(PoliticalEditor, WithoutSidesPairsAndSwapsPickNothing) {
    for (const std::string command : {"P", "s"}) {
        // No answers follow the command, so a prompt for a side would end in InputEnded. The
        // expected text also shows that the command's introduction is left out.
        const auto r = run(politicalOf(0), command + "\n");
        EXPECT_EQ(r.transcript, kHeading + kMenu + "There are no sides to pick\n");
    }
}

struct RatioCase {
    std::string typed;  // ally then neutral
    int ally;
    int neutral;
};

// The cases below show the ranges kept: the ally ratio ends within 2..96 and the neutral ratio
// within ally + 2..98. At an ally ratio of 96 the only neutral value left is 98.
class Ratios : public ::testing::TestWithParam<RatioCase> {};

TEST_P(Ratios, AreClamped) {
    const RatioCase& c = GetParam();
    const auto r = run(politicalOf(2), "T\n" + c.typed + "\n");
    EXPECT_EQ(r.political.ratios.allyRatio, c.ally);
    EXPECT_EQ(r.political.ratios.neutralRatio, c.neutral);
    // The second prompt quotes the ally ratio after clamping, not as typed: "99 99" shows 96 as
    // its lower number.
    EXPECT_EQ(r.transcript,
              kHeading + kMenu + "This will allow you to change the ratio of allies/enemies\n" +
                  "Enter the new ally ratio (0..100), represents tension percent below which "
                  "races are allies\n" +
                  "Enter the new neutral ratio (" + std::to_string(c.ally) +
                  "..100), roughly represents tension percent above which races are enemies\n");
}

// Wrapping comes before clamping. -65535 becomes 1, which is raised to 2 for ally and to 4 for
// neutral. 70000 becomes 70000 - 65536 = 4464 and is cut to 96, and 2147483647 becomes 65535 and
// is cut to 98.
INSTANTIATE_TEST_SUITE_P(
    Clamps, Ratios,
    ::testing::Values(RatioCase{"1 50", 2, 50}, RatioCase{"99 99", 96, 98},
                      // Negative entries wrap to large unsigned 16-bit values.
                      RatioCase{"-1 -1", 96, 98}, RatioCase{"-65535 -65535", 2, 4},
                      RatioCase{"40 10", 40, 42}, RatioCase{"40 42", 40, 42},
                      RatioCase{"70000 2147483647", 96, 98}, RatioCase{"25 0", 25, 27}),
    [](const auto& info) { return testing_support::caseName(info.param.typed, info.index); });

TEST(PoliticalEditor, RatioPromptAsksAgainAfterANonNumber) {
    // A refused word repeats the prompt it was given to and does not restart the command, so the
    // accepted 40 still stands as the lower number in both neutral prompts.
    const auto r = run(politicalOf(2), "T\nhalf\n40\nsome\n50\n");
    const std::string ally =
        "Enter the new ally ratio (0..100), represents tension percent below which races are "
        "allies\n";
    const std::string neutral =
        "Enter the new neutral ratio (40..100), roughly represents tension percent above which "
        "races are enemies\n";
    EXPECT_EQ(r.transcript, kHeading + kMenu +
                                "This will allow you to change the ratio of allies/enemies\n" +
                                ally + "Please enter a number\n" + ally + neutral +
                                "Please enter a number\n" + neutral);
    EXPECT_EQ(r.political.ratios.neutralRatio, 50);
}

TEST(PoliticalEditor, EditedRecordWritesTheSameSizeWords) {
    // A full round trip: serialize, read, edit, write. The extra tail byte stands for data that
    // the editor knows nothing about and that must come out unchanged.
    fixture::Political f;
    f.sides = 3;
    f.frame.tail = {0x77};
    const fixture::Bytes bytes = fixture::serialize(f);
    dbmaint::ByteCursor in(bytes);
    tPoliticalObject p;
    dbmaint::read(in, p);

    const auto r = run(p, "P 0 2 1000 n\n");
    dbmaint::Bytes written;
    dbmaint::ByteSink sink(written);
    dbmaint::write(sink, r.political);

    fixture::Political expected = f;
    // The matrix is spelled out because two entries have to differ. With 3 sides the edit of (0,
    // 2) changes elements 2 and 6, and the other seven keep 500 and 50.
    expected.tensions.assign(9, {500, 50});
    expected.tensions[0 * 3 + 2] = {1000, 100};
    expected.tensions[2 * 3 + 0] = {1000, 100};
    EXPECT_EQ(written, fixture::serialize(expected));
}

TEST(PoliticalEditor, EndOfInputWhilePickingASideStopsTheEditor) {
    tPoliticalObject p = politicalOf(3);
    // 40 is refused, so the editor asks for the side again and finds no more input. It has to
    // throw at that point instead of repeating the question for ever.
    std::istringstream in("P\n40\n");
    std::ostringstream out;
    dbmaint::Console console(in, out);
    EXPECT_THROW(dbmaint::editPolitical(p, console), dbmaint::InputEnded);
}

}  // namespace
