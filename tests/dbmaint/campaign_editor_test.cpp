/*
 * Runs the campaign editor on a record read from fixture bytes, with scripted console input, and
 * checks the printed dialogue and the record's bytes afterwards. Most tests go through edit(),
 * which parses a fixture campaign, edits it in place and returns the transcript with the record.
 * The expected record is usually the same fixture campaign with its fields changed and serialized
 * again, so a wrong field or a stale size word shows up as a byte difference. Two tables feed one
 * parameterized test, one command per row; the later tests cover duplicates, size words that
 * disagree, nested runs and unusual input.
 */
#include "edit/campaign_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/byte_cursor.h"
#include "core/campaign_object.h"
#include "core/console.h"
#include "core/session_state.h"
#include "sds_fixture.h"

namespace {

using dbmaint::tCampaignObject;

// The campaign the tests start from; the tail shows that the size words
// keep covering it after lengths change.
fixture::Campaign startingCampaign() {
    fixture::Campaign c;
    // The table rows depend on these lists. Met_10Patrol.scr is the mission that is already
    // present, and Met_30Escort.scr must stay absent for AddMission to add it without a further
    // question.
    c.missions = {"Met_10Patrol.scr", "Met_20Convoy.scr"};
    // Race 8 is the one that AddPresentRace and RemoveRace use, while AddRace needs 5 to be
    // missing and RemoveAbsentRace needs 99 to be missing.
    c.races = {0, 1, 8};
    c.frame.tail = {0xAA, 0xBB, 0xCC};
    return c;
}

// The record comes from the real reader, not from fields set by hand, so the editor works on what
// read() makes of the fixture's bytes.
tCampaignObject readCampaign(const fixture::Campaign& c) {
    const fixture::Bytes bytes = fixture::serialize(c);
    dbmaint::ByteCursor in(bytes);
    tCampaignObject campaign;
    // read() needs a session to be passed; the tests here do not look at what it holds afterwards.
    dbmaint::SessionState session;
    dbmaint::read(in, campaign, session);
    return campaign;
}

// Comparing written bytes covers the stored lengths, the size words and the tail as well as the
// fields, so the tests need no field-by-field comparison.
fixture::Bytes bytesOf(const tCampaignObject& campaign) {
    dbmaint::Bytes out;
    dbmaint::ByteSink sink(out);
    dbmaint::write(sink, campaign);
    return out;
}

struct EditResult {
    std::string transcript;
    tCampaignObject campaign;
};

// Each call parses start afresh, so edits do not carry over from one call to the next. The input
// has to close each run of the editor with its own Q; if it runs out inside a command, InputEnded
// leaves through this function and the test fails.
EditResult edit(const fixture::Campaign& start, const std::string& input) {
    EditResult result{{}, readCampaign(start)};
    std::istringstream in(input);
    std::ostringstream out;
    dbmaint::Console console(in, out);
    dbmaint::editCampaign(result.campaign, console);
    // The text is taken only after the editor has returned, so it holds the whole run. Typed
    // answers are not echoed, which is why transcripts show prompts directly after one another.
    result.transcript = out.str();
    return result;
}

// Printed once on entering a run of the editor and not again between its commands, so in a
// transcript each heading marks a new run.
const std::string kHeading = "\nEDITING MAIN CAMPAIGN DETAILS\n";

// Shown before each command is read, so a run with one command and a Q prints it twice. A new
// command letter in the editor has to be added here as well, or the transcript tests fail.
const std::string kMenu =
    "Enter D to modify the difficulty level\n"
    "   or Y to modify the number of turns per year\n"
    "   or L to modify the length of a turn\n"
    "   or E to modify the start dates for eras\n"
    "   or A to modify the maximum number of accounts\n"
    "   or P to modify the maximum number of people playing\n"
    "   or C to modify the campaign name and description\n"
    "   or V to modify the save game version\n"
    "   or S to modify the single-player captain name\n"
    "   or T to modify the single-player trigger mission/prestige\n"
    "   or R to modify the race list\n"
    "   or M to modify the mission list\n"
    "   or Q to quit this edit menu\n"
    "\n"
    "WARNING: there is no error checking, and no UNDO, so BE CAREFUL!\n";

// Printed for each Q, so nested runs print it once for each level they leave.
const std::string kLeaving = "Leaving campaign modification menu\n";

// The whole dialogue of one command between entering the editor and Q.
std::string oneCommand(const std::string& dialogue) {
    // For the input "A 250", then Q, this gives the heading, the menu, the accounts prompt, the
    // menu again and the leaving line.
    return kHeading + kMenu + dialogue + kMenu + kLeaving;
}

// With no edit made, this shows that reading and writing alone give back the fixture's bytes. The
// other byte comparisons rest on that, so if this test fails too, look at the reader, the writer
// or the fixture before the editor. The lower-case q also shows that command letters work in
// either case.
TEST(CampaignEditor, QuitAtOnceLeavesTheRecordAsItWas) {
    const auto result = edit(startingCampaign(), "q\n");
    EXPECT_EQ(result.transcript, kHeading + kMenu + kLeaving);
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(startingCampaign()));
}

// One command's dialogue and the record it leaves. The expected record is built field by field
// with true size words, so equal bytes mean the editor kept the sizes right too.
struct CommandCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters
    // and digits.
    std::string name;
    // A number may follow the command letter on the same line, as in "A 250", and is taken as the
    // answer although the prompt is still printed. Text answers start on a new line: in "C ignored
    // rest" the words after the letter are dropped.
    std::string input;
    // Only what is printed between the two menus; oneCommand adds the rest.
    std::string dialogue;
    // Changes a fresh startingCampaign into the record the command should leave. An empty body
    // means that the command must change nothing.
    std::function<void(fixture::Campaign&)> expected;
};

class CampaignCommands : public ::testing::TestWithParam<CommandCase> {};

// Both tables run through this body. Each row gets its own record, so rows can be added, removed
// or reordered without touching the others.
TEST_P(CampaignCommands, TranscriptAndRecord) {
    const CommandCase& c = GetParam();
    const auto result = edit(startingCampaign(), c.input);
    EXPECT_EQ(result.transcript, oneCommand(c.dialogue));
    // Starts from the same campaign as the edit, so fields the command should leave alone are
    // checked too. The change is made before serializing, so that the size words fit the new
    // lengths.
    fixture::Campaign expected = startingCampaign();
    c.expected(expected);
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(expected));
}

// Number fields: the prompt, the answer and the field it lands in.
INSTANTIATE_TEST_SUITE_P(
    NumberFields, CampaignCommands,
    ::testing::Values(
        CommandCase{"Accounts", "A 250\nQ\n",
                    "Enter the maximum permissible number of accounts (currently:100)\n",
                    [](fixture::Campaign& c) { c.maxAccounts = 250; }},
        CommandCase{"DifficultyHasNoClosingParenthesis", "d\n-4\nQ\n",
                    "Enter the difficulty level: 0, 1, or 2 (currently:1\n",
                    [](fixture::Campaign& c) { c.difficulty = -4; }},
        CommandCase{"Eras", "E\n7\n15\nQ\n",
                    "Enter the start date for mid era (currently:5)\n"
                    "Enter the start date for late era (currently:12)\n",
                    [](fixture::Campaign& c) {
                        // One E asks for both eras, mid before late, so the input carries two
                        // numbers; a single one would leave the Q to be read as the late date.
                        c.midStart = 7;
                        c.lateStart = 15;
                    }},
        CommandCase{"TurnLength", "l\n30000\nQ\n",
                    "Enter the length of a turn in milliseconds (currently:60000)\n",
                    [](fixture::Campaign& c) { c.turnLength = 30000; }},
        CommandCase{"PeopleOnline", "P\n2147483647\nQ\n",
                    "Enter the maximum number of people allowed on at once (currently:50)\n",
                    [](fixture::Campaign& c) { c.maxOnline = 2147483647; }},
        CommandCase{"TurnsPerYear", "y\n24\nQ\n",
                    "Enter the number of turns per year (currently:12)\n",
                    [](fixture::Campaign& c) { c.turnsPerYear = 24; }},
        // Not a number, then a number too big for 32 bits: the prompt's own
        // line comes back each time, and the rest of the bad line is dropped.
        CommandCase{"NotANumberAsksAgain", "A\nlots more\n4294967296 9\n75\nQ\n",
                    "Enter the maximum permissible number of accounts (currently:100)\n"
                    "Please enter a number\n"
                    "Enter the maximum permissible number of accounts (currently:100)\n"
                    "Please enter a number\n"
                    "Enter the maximum permissible number of accounts (currently:100)\n",
                    [](fixture::Campaign& c) { c.maxAccounts = 75; }}),
    [](const auto& info) { return info.param.name; });

// Text and list commands, which change the record's length.
INSTANTIATE_TEST_SUITE_P(
    TextsAndLists, CampaignCommands,
    ::testing::Values(
        CommandCase{"NameAndDescription", "C ignored rest\nThe Longer Campaign\nShort\nQ\n",
                    "Note that the server name and description also appear in the .info files, so "
                    "those will also be updated\n"
                    "Enter the new campaign name (max 255 characters, currently:Test Campaign)\n"
                    "Enter the new campaign description (max 255 characters, currently:A campaign "
                    "for tests)\n",
                    [](fixture::Campaign& c) {
                        // One answer fills both names. Each grows from 13 to 19 characters, which
                        // is +12, and the description shrinks from 20 to 5, so the record ends 3
                        // bytes shorter.
                        c.name = c.serverName = "The Longer Campaign";
                        c.description = "Short";
                    }},
        CommandCase{"EmptyNameShrinksBothCopies", "c\n\nA campaign for tests\nQ\n",
                    "Note that the server name and description also appear in the .info files, so "
                    "those will also be updated\n"
                    "Enter the new campaign name (max 255 characters, currently:Test Campaign)\n"
                    "Enter the new campaign description (max 255 characters, currently:A campaign "
                    "for tests)\n",
                    [](fixture::Campaign& c) { c.name = c.serverName = ""; }},
        CommandCase{"CaptainName", "S\nAdmiral Vex\nQ\n",
                    "Enter the new single-player captain name (max 255 characters, currently:)\n"
                    "NOTE: you should also go to the character edit section and\n"
                    "      modify the appropriate character information there\n",
                    [](fixture::Campaign& c) { c.spCaptain = "Admiral Vex"; }},
        CommandCase{
            "Trigger", "T\n7500 extra\nMet_99Finale.scr\nQ\n",
            "Enter the prestige level at which the special campaign missions will trigger "
            "(currently:5000)\n"
            "Enter the name for the first mission in the special campaign (currently:)\n"
            "The new trigger mission is Met_99Finale.scr, it will trigger at prestige level "
            "7500\n",
            [](fixture::Campaign& c) {
                // The word after 7500 is dropped with the rest of its line. If it stayed in the
                // input, it would be taken as the mission name asked for next.
                c.specialPrestige = 7500;
                c.specialFirstMission = "Met_99Finale.scr";
            }},
        // 7 to 8 and 7 to 6 characters: the size words end where they began.
        CommandCase{
            "Versions", "V\n1.0.0.10\n1.0.0.\nQ\n",
            "Be sure you know what you're doing before changing the version numbers!\n"
            "Note that the version names also appear in the .info files, so those will also "
            "be updated\n"
            "Enter the new server version number (currently:1.0.0.1)\n"
            "Enter the new client version number (currently:1.0.0.2)\n",
            [](fixture::Campaign& c) {
                // The server version is asked for first; swapped answers would leave the same
                // total size but different bytes.
                c.serverVersion = "1.0.0.10";
                c.clientVersion = "1.0.0.";
            }},
        CommandCase{"AddMission", "M\nMet_30Escort.scr\nx\nA\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n",
                    [](fixture::Campaign& c) { c.missions.push_back("Met_30Escort.scr"); }},
        CommandCase{"AddPresentMissionAnyway", "M\nMet_10Patrol.scr\na\ny\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n"
                    "That mission is already in the mission list\n"
                    "Do you wish to add it anyway? (Y or N)\n",
                    [](fixture::Campaign& c) { c.missions.push_back("Met_10Patrol.scr"); }},
        CommandCase{"DeclineAddingPresentMission", "M\nMet_10Patrol.scr\nA\nn\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n"
                    "That mission is already in the mission list\n"
                    "Do you wish to add it anyway? (Y or N)\n",
                    [](fixture::Campaign&) {}},
        // Only an exact match counts: a prefix of a mission is no match.
        CommandCase{"RemoveMissionNeedsExactName", "M\nMet_10Patrol\nR\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n"
                    "Found 0 instances of the mission\n",
                    [](fixture::Campaign&) {}},
        CommandCase{"RemoveMission", "M\nMet_10Patrol.scr\nr\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n"
                    "Found 1 instances of the mission\n",
                    [](fixture::Campaign& c) { c.missions = {"Met_20Convoy.scr"}; }},
        CommandCase{"CancelMission", "M\nMet_10Patrol.scr\nC\nQ\n",
                    "Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)\n"
                    "Enter A to add the mission to the current list\n"
                    "   or R to remove it from the current list\n"
                    "   or C to cancel this change\n",
                    [](fixture::Campaign&) {}},
        CommandCase{"AddRace", "R\n5\nA\nQ\n",
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Enter A to add the race to the current list (make it playable)\n"
                    "   or R to remove the race from the current list\n"
                    "   or C to cancel this change\n"
                    "Added race to playable list\n",
                    [](fixture::Campaign& c) { c.races.push_back(5); }},
        CommandCase{"AddPresentRace", "R\n8\nA\nQ\n",
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Enter A to add the race to the current list (make it playable)\n"
                    "   or R to remove the race from the current list\n"
                    "   or C to cancel this change\n"
                    "That race was already in the list\n",
                    [](fixture::Campaign&) {}},
        CommandCase{"RemoveRace", "R\n8\nR\nQ\n",
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Enter A to add the race to the current list (make it playable)\n"
                    "   or R to remove the race from the current list\n"
                    "   or C to cancel this change\n"
                    "Removed race Zephrin Cartel\n",
                    [](fixture::Campaign& c) {
                        // The races that stay keep their order.
                        c.races = {0, 1};
                    }},
        CommandCase{"RemoveAbsentRace", "R\n99\nR\nQ\n",
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Enter A to add the race to the current list (make it playable)\n"
                    "   or R to remove the race from the current list\n"
                    "   or C to cancel this change\n"
                    "Could not find race in playable list: ???\n",
                    [](fixture::Campaign&) {}},
        // The whole race question comes back after an entry that is no number.
        CommandCase{"RaceNumberAskedAgain", "R\nseven\n-1\nc\nQ\n",
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Please enter a number\n"
                    "Enter the number of the race you wish to alter\n"
                    "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                    "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                    "Enter A to add the race to the current list (make it playable)\n"
                    "   or R to remove the race from the current list\n"
                    "   or C to cancel this change\n",
                    [](fixture::Campaign&) {}}),
    [](const auto& info) { return info.param.name; });

TEST(CampaignEditor, RemovingAMissionPresentTwiceRemovesBothThenNone) {
    fixture::Campaign start = startingCampaign();
    // The other mission stands between the two copies, so a removal that stopped at the first
    // match, or handled only neighbours, would leave one behind.
    start.missions = {"Met_10Patrol.scr", "Met_20Convoy.scr", "Met_10Patrol.scr"};
    // The same removal is made twice in one run, so the second search works on the list the first
    // one left and must find 0.
    const auto result = edit(start, "M\nMet_10Patrol.scr\nR\nM\nMet_10Patrol.scr\nR\nQ\n");
    EXPECT_NE(result.transcript.find("Found 2 instances of the mission\n"), std::string::npos);
    EXPECT_NE(result.transcript.find("Found 0 instances of the mission\n"), std::string::npos);
    fixture::Campaign expected = start;
    // Each mission takes 20 bytes, a 4-byte length and 16 characters, so the size words must fall
    // by 40.
    expected.missions = {"Met_20Convoy.scr"};
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(expected));
}

TEST(CampaignEditor, RemovingARacePresentTwiceShrinksByBoth) {
    fixture::Campaign start = startingCampaign();
    // The copies stand at both ends, with another race between them.
    start.races = {3, 0, 3};
    const auto result = edit(start, "R\n3\nR\nQ\n");
    fixture::Campaign expected = start;
    expected.races = {0};
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(expected));
    // The byte comparison already covers both size words; this names the pair directly, so a
    // failure here points to a copy that did not follow the declared size.
    EXPECT_EQ(sizeWords(result.campaign).declared, sizeWords(result.campaign).copy);
}

TEST(CampaignEditor, SizeWordsMoveByTheLengthChangeEvenWhenTheyDisagreedBefore) {
    // A name from 13 to 15 characters changes the name and the server name:
    // +4. A mission of 16 characters: +20. The copy follows the declared size.
    fixture::Campaign start = startingCampaign();
    // Setting both words by hand makes them differ from each other from the start, which the
    // starting campaign's own words do not.
    start.frame.declaredSize = 1000;
    start.frame.sizeCopy = 999;
    // C always asks for the description too, so the old one is typed again to keep its length out
    // of the sum.
    const auto result =
        edit(start, "C\nTest Campaign 2\nA campaign for tests\nM\nMet_50Strike.scr\nA\nQ\n");
    // 1000 + 2 + 2 for the two names + 20 for the mission = 1024. Had the copy been moved by the
    // same amount from its own 999, it would be 1023.
    EXPECT_EQ(sizeWords(result.campaign).declared, 1024);
    EXPECT_EQ(sizeWords(result.campaign).copy, 1024);
}

// A removal that finds nothing changes nothing: two size words that differed
// stay as they were.
TEST(CampaignEditor, ARemovalThatFindsNothingLeavesDifferingSizeWordsAlone) {
    fixture::Campaign start = startingCampaign();
    start.frame.declaredSize = 1000;
    // The copy has to differ from the declared size, or a removal that needlessly rewrote it could
    // not be seen.
    start.frame.sizeCopy = 999;
    // One input for each list, since races and missions are removed by separate commands. Neither
    // 99 nor Met_99None.scr is in the starting lists.
    for (const std::string input : {"R\n99\nR\nQ\n", "M\nMet_99None.scr\nR\nQ\n"}) {
        const auto result = edit(start, input);
        EXPECT_EQ(sizeWords(result.campaign).declared, 1000) << input;
        // If the editor set the copy from the declared size even without a match, this would read
        // 1000.
        EXPECT_EQ(sizeWords(result.campaign).copy, 999) << input;
        EXPECT_EQ(result.campaign.playableRaces.size(), start.races.size()) << input;
        EXPECT_EQ(result.campaign.missions.size(), start.missions.size()) << input;
    }
}

TEST(CampaignEditor, ANewNameReplacesAServerNameThatDifferedFromIt) {
    // The server name of 5 characters and the campaign name of 13 both become
    // the 10-character name: the record grows by (10 - 13) + (10 - 5) = 2.
    fixture::Campaign start = startingCampaign();
    // The two names must differ in length here. With equal lengths, counting one name's change
    // twice would give the right size by chance; here it would give -6 instead of +2.
    start.serverName = "Short";
    const auto result = edit(start, "C\nNew Name!!\nA campaign for tests\nQ\n");
    fixture::Campaign expected = start;
    expected.name = "New Name!!";
    expected.serverName = "New Name!!";
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(expected));
}

TEST(CampaignEditor, EachInvalidCommandNeedsItsOwnQuit) {
    // X starts a second run inside the first, and ? starts a third inside that. Three runs are
    // then open, and each Q closes only the innermost one, so three are needed.
    const auto result = edit(startingCampaign(), "X\n?\nQ\nQ\nQ\n");
    const std::string invalid = "Invalid command entered, please try again\n";
    // Coming back from a nested run, the outer one shows its menu again but not its heading, so
    // there are three headings but five menus.
    const std::string expected = kHeading + kMenu + invalid +   // outer run
                                 kHeading + kMenu + invalid +   // first nested run
                                 kHeading + kMenu + kLeaving +  // second nested run
                                 kMenu + kLeaving +             // first nested run
                                 kMenu + kLeaving;              // outer run
    EXPECT_EQ(result.transcript, expected);
}

TEST(CampaignEditor, LongTextAnswerKeepsTheFirst254CharactersAndDropsTheRest) {
    // Of the 300 characters, 254 are kept and 46 must be thrown away up to the end of the line.
    const std::string typed(300, 'n');
    const auto result = edit(startingCampaign(), "S\n" + typed + "\nQ\n");
    EXPECT_EQ(result.campaign.singlePlayerCaptainName, std::string(254, 'n'));
    // The dropped characters are not read as commands: the next one is Q.
    EXPECT_EQ(result.transcript.find("Invalid command"), std::string::npos);
    // The comparison also shows that the stored length and the size words follow the 254
    // characters kept, not the 300 typed.
    fixture::Campaign expected = startingCampaign();
    expected.spCaptain = std::string(254, 'n');
    EXPECT_EQ(bytesOf(result.campaign), fixture::serialize(expected));
}

TEST(CampaignEditor, StringsPrintAsTheirStoredBytes) {
    fixture::Campaign start = startingCampaign();
    // The length of 10 is given because a string made from the bare literal would end at the zero
    // byte. The 0xFF byte is there as one that is not printable ASCII.
    start.name = start.serverName = std::string("Zero\0Byte\xff", 10);
    const auto result = edit(start, "C\nNew\nDesc\nQ\n");
    // 22 is 10 for "currently:", 10 for the name and 2 for the parenthesis and newline. Without
    // it, the search would stop at "Zero" and pass even if the output were cut there.
    EXPECT_NE(result.transcript.find(std::string("currently:Zero\0Byte\xff)\n", 22)),
              std::string::npos);
}

TEST(CampaignEditor, EndOfInputInsideACommandStopsTheEditor) {
    // The record is read outside the EXPECT_THROW, so only an exception from the editor itself can
    // satisfy the check.
    tCampaignObject campaign = readCampaign(startingCampaign());
    // The name is answered but the description is not, so the input ends between two questions of
    // one command.
    std::istringstream in("C\nNew name\n");
    std::ostringstream out;
    dbmaint::Console console(in, out);
    EXPECT_THROW(dbmaint::editCampaign(campaign, console), dbmaint::InputEnded);
}

}  // namespace
