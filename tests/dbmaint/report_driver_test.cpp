/*
 * Runs the whole report over a small database built in memory, with string streams standing in for
 * keyboard, screen and report file. The number typed at the prompt goes from askCaptainPrestige
 * into writeReport, and a run hands back the report, the console text and the rest of the input
 * line. The tests then cut one section out of the report or search it for a longer stretch of
 * text. A test that needs other data alters its own copy of the database before the run.
 */
#include "report/report_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/captain_prestige.h"
#include "core/console.h"

namespace {

using namespace dbmaint;

// Humans and AI captains get the same race and figures, so an AI captain counted by mistake would
// show in the totals. With 15000 typed in, the lifetime prestige of 15500 leaves 500.
tServCharacter captain(std::int32_t id, const char* name, bool ai) {
    tServCharacter c;
    c.header.objectId = id;
    c.characterName = name;
    c.lifetimePrestige = 15500;
    c.missions = 3;
    c.race = 2;
    c.isAiCaptain = ai;
    if (!ai) {
        c.human.email = "e@x";
        c.human.ip = "1.2.3.4";
    }
    return c;
}

// A slot that holds its record, as one made in memory does.
template <typename Record>
ObjectSlot entryOf(ObjectKind kind, Record record) {
    ObjectSlot entry;
    // Kind and record are set independently, so the caller has to pass a kind that fits the
    // record's type.
    entry.kind = kind;
    entry.record = std::move(record);
    return entry;
}

ObjectSlot entryOf(tServCharacter c) {
    // With two arguments this call goes to the template above and not back to this overload.
    return entryOf(ObjectKind::Character, std::move(c));
}

tNewsStory story(const char* text) {
    tNewsStory n;
    n.story = text;
    return n;
}

// A database of two human captains, an AI captain and a news story.
SaveDatabase smallDatabase() {
    SaveDatabase db;
    db.header.saveVersion = {'S', 'D', '3', '7'};
    // The count is stored, not derived from the list: here it is the four objects below and 3
    // more. A test that wants another number has to set it.
    db.header.objectCount = 7;
    // Tests reach these slots by position: Alice 0, Kor 1, Bea 2 and the story 3.
    db.objects.push_back(entryOf(captain(100, "Alice", false)));
    db.objects.push_back(entryOf(captain(101, "Kor", true)));
    db.objects.push_back(entryOf(captain(102, "Bea", false)));
    db.objects.push_back(entryOf(ObjectKind::News, story("Calm.")));
    return db;
}

struct ReportRun {
    std::string report;
    std::string console;
    // The unread rest of the current input line once the report is written.
    std::string inputLeft;
};

ReportRun runReport(const SaveDatabase& db, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream report;
    Console console(in, out);
    // The prompt is answered before writeReport starts, because its result is an argument. If it
    // throws, nothing has been written to the report.
    writeReport(db, askCaptainPrestige(console), report);
    ReportRun run{report.str(), out.str(), {}};
    // A number leaves its own line end unread, so this gives an empty string after "15000" and not
    // the next line.
    std::getline(in, run.inputLeft);
    return run;
}

// The text from a heading line up to the next empty line.
std::string section(const std::string& report, const std::string& heading) {
    // The line end belongs to the search, so text that merely begins with the heading is not taken
    // for it.
    const std::size_t start = report.find(heading + "\n");
    // A missing heading comes back as text, so the failed comparison names it.
    if (start == std::string::npos) return "(no " + heading + ")";
    const std::size_t end = report.find("\n\n", start);
    // Adding 1 keeps the line end of the last line and drops the empty line after it. Without an
    // empty line the section runs to the end of the report.
    return report.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

const std::string kPrompt =
    "\n"
    "\n"
    "Please enter the prestige needed to reach the rank of Captain,\n"
    "   (from your Score.gf file, about 11 lines down) E.g. 15000\n"
    "Otherwise, the empire prestige totals will be inflated by this\n"
    "   amount per pilot for that race.\n"
    ">>> \n";

struct PrestigeCase {
    const char* what;
    std::string input;
    std::string playerLines;
    std::string inputLeft;
};

// The typed number is taken off 15500: 15000 leaves 500, -500 gives 16000, and a line that starts
// with no number counts as 0 and leaves 15500. Leading blanks are skipped and text after a number
// stays unread, while a line without one is consumed whole.
TEST(ReportDriver, CaptainPrestigeFromTheConsole) {
    const std::vector<PrestigeCase> cases = {
        {"a number", "15000\nnext\n",
         "    100 (Set) Alice              e@x                             1.2.3.4         PP:    "
         "500, missions:    3\n"
         "    102 (Set) Bea                e@x                             1.2.3.4         PP:    "
         "500, missions:    3\n",
         ""},
        {"a negative number before more text", "  -500 rest\n",
         "    100 (Set) Alice              e@x                             1.2.3.4         PP:  "
         "16000, missions:    3\n"
         "    102 (Set) Bea                e@x                             1.2.3.4         PP:  "
         "16000, missions:    3\n",
         " rest"},
        {"not a number: 0, and the rest of the line is gone", "abc 15000\nnext\n",
         "    100 (Set) Alice              e@x                             1.2.3.4         PP:  "
         "15500, missions:    3\n"
         "    102 (Set) Bea                e@x                             1.2.3.4         PP:  "
         "15500, missions:    3\n",
         "next"},
    };
    for (const PrestigeCase& c : cases) {
        const ReportRun run = runReport(smallDatabase(), c.input);
        // One more line end follows the answer on the console, whatever was typed.
        EXPECT_EQ(run.console, kPrompt + "\n") << c.what;
        EXPECT_EQ(section(run.report, "Player List"), "Player List\n===========\n" + c.playerLines)
            << c.what;
        EXPECT_EQ(run.inputLeft, c.inputLeft) << c.what;
        // The report is complete whatever was typed.
        const std::string ending = "News story: Calm.\n\n\n\n";
        // Sizes are unsigned, so with a shorter report the subtraction below would wrap round and
        // substr would throw.
        ASSERT_GE(run.report.size(), ending.size());
        EXPECT_EQ(run.report.substr(run.report.size() - ending.size()), ending) << c.what;
    }
}

// The end of the input at the prestige prompt stops the run: no report is
// finished, whatever blanks came before it.
TEST(ReportDriver, EndOfInputAtThePrestigePromptStopsTheReport) {
    // The second input shows that blank lines are passed over in search of an answer and do not
    // count as 0.
    for (const std::string input : {"", " \n \n"}) {
        EXPECT_THROW(runReport(smallDatabase(), input), InputEnded) << input;
    }
}

// Alice and Bea give 2 pilots, 2 x 500 = 1000 prestige and 2 x 3 = 6 missions. With Kor, who is
// Sethari too, it would be 3, 1500 and 9.
TEST(ReportDriver, RaceTotalsCountTheListedHumans) {
    const ReportRun run = runReport(smallDatabase(), "15000\n");
    EXPECT_NE(run.report.find("Player List\n===========\n    100"), std::string::npos);
    EXPECT_NE(
        run.report.find("missions:    3\n\n\nRace, Pilots, Total Prestige, and Total "
                        "Missions Flown\n======================================================\n"
                        "     Sethari:  2        1000     6\n\nMap Hexes\n"),
        std::string::npos)
        << run.report;
}

TEST(ReportDriver, WithoutHumanCaptainsThePlayerListAndTotalsAreHeadingsOnly) {
    SaveDatabase db = smallDatabase();
    // Bea goes first, because erasing Alice would move her from position 2 to 1. Kor and the story
    // remain.
    db.objects.erase(db.objects.begin() + 2);
    db.objects.erase(db.objects.begin());
    const ReportRun run = runReport(db, "0\n");
    EXPECT_NE(run.report.find("\nPlayer List\n===========\n\n\n"
                              "Race, Pilots, Total Prestige, and Total Missions Flown\n"
                              "======================================================\n"
                              "\nMap Hexes\n=========\n"),
              std::string::npos)
        << run.report;
}

TEST(ReportDriver, DeletedObjectsAreLeftOutAndCounted) {
    SaveDatabase db = smallDatabase();
    // The total in the deleted line is this header count, so deleted objects stay part of it: 2 of
    // 9.
    db.header.objectCount = 4 + 2 + 3;  // with two hexes
    db.objects[0].removed = true;
    db.objects[3].removed = true;
    const ReportRun run = runReport(db, "15000\n");
    EXPECT_EQ(
        section(run.report, "Player List"),
        "Player List\n===========\n"
        "    102 (Set) Bea                e@x                             1.2.3.4         PP:    "
        "500, missions:    3\n");
    const std::size_t objects = run.report.find("Human/AI Characters, ships, etc\n");
    ASSERT_NE(objects, std::string::npos);
    // Compares everything up to the end of the report, which also shows that neither Alice nor the
    // story left a trace, not even an empty line.
    EXPECT_EQ(run.report.substr(objects),
              "Human/AI Characters, ships, etc\n"
              "===============================\n"
              "AI 101: Ensign Kor (Sethari) in hex (0,0), glicko 0, prestige 0, lifetime 500, "
              "missions 3, "
              "bids in on 0 ships, homeworld (0,0)\n"
              "Medals: 0, Flags: \n"
              "\n"
              "Human 102: Ensign Bea (Sethari) in hex (0,0), glicko 0, prestige 0, lifetime 500, "
              "missions "
              "3, bids in on 0 ships, email e@x, IP 1.2.3.4, homeworld (0,0)\n"
              "Medals: 0, Flags: \n"
              "\n"
              "\n"
              "TOTAL DELETED OBJECTS: 2 of 9\n"
              "\n"
              "\n");
}

// With nothing deleted the line is left out altogether; it does not appear with a 0.
TEST(ReportDriver, WithoutDeletionsThereIsNoDeletedLine) {
    const ReportRun run = runReport(smallDatabase(), "1\n");
    EXPECT_EQ(run.report.find("TOTAL DELETED"), std::string::npos);
}

}  // namespace
