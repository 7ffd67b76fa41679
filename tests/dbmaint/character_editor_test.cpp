/*
 * Plays scripted console sessions against the player editor and checks both the exact text it
 * prints and the bytes of the objects it leaves behind. Fixture characters and ships are
 * serialised, read back through the program's reader into a Players object, and edited there by
 * run(). A test then applies the same edits to a fresh fixture and compares its serialised form
 * with the edited slot, so a stray change in that object shows as well. The tests address objects
 * by slot number, which ties them to the order in which Players is filled.
 */
#include "edit/character_editor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/console.h"
#include "ship_edit_fixtures.h"

namespace {

using namespace ship_edit_test;

const std::string kStart =
    "\nEDITING THE PLAYER DATABASE\n"
    "Enter the player name for the character to be modified\n";

// Printed again before each command, also after a refused or unknown one, so a transcript holds as
// many menus as commands read: S alone gives one, and the eight commands of
// StandingAndPlaceCommands give eight.
const std::string kCharacterMenu =
    "Enter H to modify the hex the character is in\n"
    "   or R to modify their race\n"
    "   or G to modify their glicko\n"
    "   or P to modify their current prestige\n"
    "   or L to modify their lifetime prestige\n"
    "   or E to modify their email address\n"
    "   or N to modify their name\n"
    "   or K to modify their rank\n"
    "   or W to modify the hex to treat as their home location\n"
    "   or S to end this segment and move on to the player's ships\n"
    "\n"
    "WARNING: there is no error checking, and no UNDO, so BE CAREFUL!\n";

const std::string kEndSegment = "Ending character modification, moving on to ship modification\n";
const std::string kShipQuestion = "\n\nDo you wish to edit the player's ship(s)? (Y or N)\n";
const std::string kRule = "================================\n";
const std::string kClosing1 = "Finished modifications to ship 1\n";
// Unlike the closing of the first ship, this one stands between two rules. Transcripts append it
// once for each ship visited after the first, even where that ship has no object.
const std::string kClosingLater = kRule + "Finished modifications to ship 2\n" + kRule;

// The values differ from those the ship list test assigns (bpv 125 to 90, hullClass 7 to 3), and
// the text lengths are known, so a summary that was not brought up to date cannot pass.
fixture::ShipSummary summaryOf(std::int32_t shipId) {
    fixture::ShipSummary s;
    s.shipId = shipId;
    s.bpv = 125;
    s.hullClass = 7;
    s.type = "ABCDEFGHIJ";  // 10 characters
    s.name = "Valian";      // 6 characters
    return s;
}

fixture::Character alice() {
    fixture::Character c;
    c.head.objectId = 100;
    c.name = "Alice";  // an AI captain: no human block
    return c;
}

// Shares the beginning "Bob" with the captain in the slot before, which lets the lookup tests tell
// the first match from a longer one.
fixture::Character bobby() {
    fixture::Character c;
    c.head.objectId = 102;
    c.name = "Bobby";
    c.race = c.race3 = 2;
    return c;
}

// A human captain with four ships; the second one does not exist.
fixture::Character bob() {
    fixture::Character c;
    c.head.objectId = 101;
    c.name = "Bob";
    c.layout = fixture::Layout::Build37;
    c.race = c.race3 = 1;
    // Having this block is what gives the captain an email address and a homeworld; the editor
    // refuses to change either for a character without it.
    c.human = fixture::HumanBlock{};
    // Only 700, 702 and 703 get objects in defaults(), so 701 is a summary without a ship. The
    // fourth entry is there to show that a race change stops after the third.
    c.ships = {summaryOf(700), summaryOf(701), summaryOf(702), summaryOf(703)};
    return c;
}

// Type and name repeat those of summaryOf(), so ship and summary agree until a test edits one of
// them. The captain id is Bob's.
fixture::Ship shipOf(std::int32_t id) {
    fixture::Ship s;
    s.head.objectId = id;
    s.captainId = 101;
    s.race = 1;
    s.type = "ABCDEFGHIJ";
    s.name = "Valian";
    return s;
}

// The objects of a small campaign, read through the program's reader, with
// the bytes each one came from.
struct Players {
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    // Runs parallel to db.objects: the same index is the same object, which changedSlots() relies
    // on.
    std::vector<fixture::Bytes> originals;

    // The session is settled before the loop because readEntry() is handed it for each object.
    explicit Players(bool singlePlayer = false, std::vector<fixture::Bytes> objects = defaults()) {
        if (singlePlayer) {
            session.multiplayer = false;
            session.singlePlayerCaptain = "Bob";
        }
        // Equal to Bob's own race, so a test can see whether a race change carried over (5) or not
        // (still 1).
        db.campaign.singlePlayerCaptainRace = 1;
        for (fixture::Bytes& bytes : objects) {
            db.objects.push_back(readEntry(bytes, session));
            // Must follow the read, since the move empties the bytes that readEntry() needs.
            originals.push_back(std::move(bytes));
        }
        // The header counts the three fixed records too (the map has no hexes).
        db.header.objectCount = static_cast<std::int32_t>(db.objects.size() + 3);
    }

    // Slots 0 to 2 are Alice, Bob and Bobby; 3, 4 and 5 are ships 700, 702 and 703. Tests use
    // these numbers directly, so a new object belongs at the end.
    static std::vector<fixture::Bytes> defaults() {
        return {fixture::serialize(alice()),     fixture::serialize(bob()),
                fixture::serialize(bobby()),     fixture::serialize(shipOf(700)),
                fixture::serialize(shipOf(702)), fixture::serialize(shipOf(703))};
    }

    // Plays a whole session from one string. The edits stay in db for later checks; if the input
    // runs out, InputEnded passes through and the text printed so far is lost.
    std::string run(const std::string& input, const dbmaint::ShipListOpener& list = noList()) {
        std::istringstream in(input);
        std::ostringstream out;
        dbmaint::Console console(in, out);
        dbmaint::editPlayer(db, session, console, list);
        return out.str();
    }

    fixture::Bytes bytes(std::size_t slot) const { return framedBytes(db.objects[slot]); }

    // Slots whose bytes differ from what was read.
    std::vector<std::size_t> changedSlots() const {
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < originals.size(); ++i) {
            if (bytes(i) != originals[i]) changed.push_back(i);
        }
        return changed;
    }

    // The slot must hold a ship, as the record pointer is dereferenced straight away: 3 to 5 with
    // the default objects.
    dbmaint::tShip& ship(std::size_t slot) {
        return *dbmaint::recordOf<dbmaint::tShip>(db.objects[slot]);
    }
};

constexpr std::size_t kBobSlot = 1;

// The first database holds no objects. The second holds six while its header says 8, which less
// the three fixed records is 5, so the two counts disagree. Both are refused before anything is
// read: with a usable array, the same empty input ends in InputEnded.
TEST(PlayerEditor, AnUnusableObjectArrayIsRefused) {
    Players empty(false, {});
    EXPECT_EQ(empty.run(""), "UNABLE TO EDIT PLAYER DATABASE\n");
    Players shortOfSlots;
    shortOfSlots.db.header.objectCount = 5 + 3;
    EXPECT_EQ(shortOfSlots.run(""), "UNABLE TO EDIT PLAYER DATABASE\n");
}

struct LookupCase {
    std::string typed;
    std::string found;  // empty: none
};

class PlayerLookup : public ::testing::TestWithParam<LookupCase> {};

// The match is case-sensitive and goes by slot order: "Bo" stops at Bob, "Bobb" passes him and
// reaches Bobby, and empty text fits the first character, Alice. "Bobby " is longer than the name,
// so it finds none. "ABCD" begins the type of the ships, which shows that ships are not searched.
TEST_P(PlayerLookup, TheFirstCharacterWhoseNameBeginsWithTheTypedText) {
    Players players;
    const std::string typed = GetParam().typed;
    const dbmaint::tServCharacter* c = dbmaint::findCharacterByName(players.db, typed);
    EXPECT_EQ(c != nullptr ? c->characterName : "", GetParam().found) << typed;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLookup,
                         ::testing::Values(LookupCase{"Bo", "Bob"}, LookupCase{"Bob", "Bob"},
                                           LookupCase{"Bobb", "Bobby"}, LookupCase{"bob", ""},
                                           LookupCase{"", "Alice"}, LookupCase{"Bobby ", ""},
                                           LookupCase{"Al", "Alice"}, LookupCase{"ABCD", ""}),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, but one typed text is empty and another ends in a
                             // space; hence the helper and the index.
                             return "Typed_" +
                                    testing_support::caseName(info.param.typed, info.index);
                         });

TEST(PlayerEditor, AnUnknownNameIsReported) {
    Players players;
    // The first line is what remains of the command that opened the editor and is dropped whole;
    // the name comes from the next line. That is why the other inputs begin with a line break.
    EXPECT_EQ(players.run("P rest of the command\nbob\n"),
              kStart + "UNABLE TO FIND SPECIFIED CHARACTER IN THE DATABASE\n");
}

TEST(PlayerEditor, EndingAtOnceAndAnsweringNoChangesNothing) {
    Players players;
    EXPECT_EQ(players.run("\nBob\nS\nn\n"), kStart + kCharacterMenu + kEndSegment + kShipQuestion);
    EXPECT_TRUE(players.changedSlots().empty());
}

TEST(PlayerEditor, AnInvalidAnswerToTheShipQuestionIsRepeated) {
    Players players;
    EXPECT_EQ(players.run("\nBob\nS\nX\nN\n"), kStart + kCharacterMenu + kEndSegment +
                                                   kShipQuestion + "Invalid choice entered: X\n" +
                                                   kShipQuestion);
}

// Numbers may follow on lines of their own (H) or on the command's line (G 1600, W 3 4). Rank 9
// lies beyond the list of 0 to 7 and is stored as typed. W asks with the same words as a race
// change but leaves the race alone.
TEST(PlayerEditor, StandingAndPlaceCommands) {
    Players players;
    const std::string out =
        players.run("\nBob\nH\n5\n6\nG 1600\nP 250\nL 1000\nK 9\nW 3 4\nz\nS\nN\n");
    EXPECT_EQ(out, kStart + kCharacterMenu +
                       "Enter the new column (x coord) - currently:0\n"
                       "Enter the new row (y coord) - currently:1\n" +
                       kCharacterMenu + "Enter their new glicko number (currently:1500)\n" +
                       kCharacterMenu + "Enter their new prestige (currently:200)\n" +
                       kCharacterMenu + "Enter their new lifetime prestige (currently:900)\n" +
                       kCharacterMenu +
                       "Enter their new rank (currently:3)\n"
                       "0=Ensn,1=Lt,2=LtCmdr,3=Capt,4=Comm,5=R.Adm,6=Adm,7=Flt.Adm\n" +
                       kCharacterMenu +
                       "In changing races, you must specify the location of their new homeworld\n"
                       "Enter the new homeworld's column (x coord)\n"
                       "Enter the new homewrold's row (y coord)\n" +
                       kCharacterMenu + "Invalid command entered, please try again\n" +
                       kCharacterMenu + kEndSegment + kShipQuestion);
    fixture::Character expected = bob();
    expected.hexColumn = 5;
    expected.hexRow = 6;
    expected.glicko = 1600;
    expected.prestige = 250;
    expected.lifetimePrestige = 1000;
    expected.rank = 9;
    expected.human->homeworldColumn = 3;
    expected.human->homeworldRow = 4;
    EXPECT_EQ(players.bytes(kBobSlot), fixture::serialize(expected));
    EXPECT_EQ(players.changedSlots(), std::vector<std::size_t>{kBobSlot});
}

// Unlike numbers, text is taken from the next line, and "rest" after N is dropped. The name grows
// from 3 to 6 characters and the address shrinks from 18 to 15, so a length or size left at its
// old value would make the bytes differ.
TEST(PlayerEditor, NameAndEmailChangesKeepTheSizeWordsRight) {
    Players players;
    const std::string out = players.run("\nBob\nN rest\nRobert\nE\nbob@example.org\nS\nN\n");
    EXPECT_EQ(out, kStart + kCharacterMenu + "Enter their new character name (currently:Bob)\n" +
                       kCharacterMenu +
                       "Enter their new email address (currently:player@example.org)\n" +
                       kCharacterMenu + kEndSegment + kShipQuestion);
    fixture::Character expected = bob();
    expected.name = "Robert";
    expected.human->email = "bob@example.org";
    EXPECT_EQ(players.bytes(kBobSlot), fixture::serialize(expected));
}

TEST(PlayerEditor, AnAiCaptainHasNoEmailToChange) {
    Players players;
    // The refusal reads nothing more, so the S on the same line is taken as the next command.
    const std::string out = players.run("\nAl\nE S\nN\n");
    EXPECT_EQ(out, kStart + kCharacterMenu + "An AI captain has no email address\n" +
                       kCharacterMenu + kEndSegment + kShipQuestion);
    EXPECT_TRUE(players.changedSlots().empty());
}

// An AI captain's object holds no homeworld: both ways of changing it are
// refused, and a new race still takes.
TEST(PlayerEditor, AnAiCaptainHasNoHomeworldToChange) {
    constexpr std::size_t kAliceSlot = 0;
    struct Case {
        const char* name;
        std::string keys;
        std::string shown;  // between the menu and the menu again
        std::int32_t race;
    };
    // W is refused without reading a number. R first takes the 5 and is refused only when it comes
    // to the homeworld, so in both cases the S that follows is the next command.
    const Case cases[] = {
        {"W", "\nAl\nW S\nN\n", "An AI captain has no homeworld\n", alice().race},
        {"R", "\nAl\nR 5 S\nN\n",
         "Enter their new race (currently:" + std::to_string(alice().race) +
             ")\n"
             "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
             "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
             "(Remember to edit their ship(s) to change the race there also)\n"
             "An AI captain has no homeworld\n",
         5},
    };
    for (const Case& c : cases) {
        Players players;
        const std::string out = players.run(c.keys);
        EXPECT_EQ(out,
                  kStart + kCharacterMenu + c.shown + kCharacterMenu + kEndSegment + kShipQuestion)
            << c.name;
        fixture::Character expected = alice();
        // Both race fields change together. In the W case the value is Alice's own race, so she is
        // expected back unchanged.
        expected.race = expected.race3 = c.race;
        EXPECT_EQ(players.bytes(kAliceSlot), fixture::serialize(expected)) << c.name;
    }
}

// Answering N declines the editing, yet the changed race is still carried to the ships: three
// closings follow with no editing headings, one of them for ship 2, which has no object. Without a
// race change, N ends the session at the question.
TEST(PlayerEditor, ARaceChangeReachesTheFirstThreeShipsAndTheSinglePlayerCampaign) {
    Players players(true);
    const std::string out = players.run("\nBob\nR\n5\n7 8\nS\nN\n");
    EXPECT_EQ(out, kStart + kCharacterMenu +
                       "Enter their new race (currently:1)\n"
                       "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                       "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n"
                       "(Remember to edit their ship(s) to change the race there also)\n"
                       "In changing races, you must specify the location of their new homeworld\n"
                       "Enter the new homeworld's column (x coord)\n"
                       "Enter the new homewrold's row (y coord)\n" +
                       kCharacterMenu + kEndSegment + kShipQuestion + kClosing1 + kClosingLater +
                       kClosingLater);
    fixture::Character expected = bob();
    expected.race = expected.race3 = 5;
    expected.human->homeworldColumn = 7;
    expected.human->homeworldRow = 8;
    EXPECT_EQ(players.bytes(kBobSlot), fixture::serialize(expected));
    EXPECT_EQ(players.ship(3).race, 5);  // ship 1
    EXPECT_EQ(players.ship(4).race, 5);  // ship 3 (ship 2 does not exist)
    EXPECT_EQ(players.ship(5).race, 1);  // ship 4 is never visited
    // Follows the new race because the session is a single-player one whose captain is Bob.
    EXPECT_EQ(players.db.campaign.singlePlayerCaptainRace, 5);
}

// The same race change in a session left at its default: the ship follows, the campaign record
// does not.
TEST(PlayerEditor, AMultiplayerCampaignKeepsItsCaptainRace) {
    Players players(false);
    players.run("\nBob\nR 5 0 0\nS\nN\n");
    EXPECT_EQ(players.ship(3).race, 5);
    EXPECT_EQ(players.db.campaign.singlePlayerCaptainRace, 1);
}

TEST(PlayerEditor, ACharacterWithMoreThanSixShipsKeepsItsShipsAlone) {
    fixture::Character many = bob();
    // Adds 704 to 706 to the four ships Bob has, which makes seven, one over the limit.
    for (std::int32_t id = 704; id < 707; ++id) many.ships.push_back(summaryOf(id));
    Players players(false, {fixture::serialize(alice()), fixture::serialize(many),
                            fixture::serialize(bobby()), fixture::serialize(shipOf(700))});
    // No ship commands follow the Y. Were the ships opened, the input would run out and InputEnded
    // would fail the test.
    const std::string out = players.run("\nBob\nR 5 0 0\nS\nY\n");
    EXPECT_TRUE(out.ends_with(kEndSegment + kShipQuestion)) << out;
    // Ship 700 would have become race 5 with the usual four ships.
    EXPECT_EQ(players.ship(3).race, 1);
}

TEST(PlayerEditor, EditedShipsBringTheSummariesUpToDate) {
    Players players;
    const auto list = listOf(kHeadings + listLine({{3, "ABCDEFGHI"}, {4, "FRIGATE"}, {5, "90"}}));
    // Ship 2 has no object and takes no input, so the commands after the first ship's Q go to ship
    // 3.
    const std::string out = players.run(
        "\nBob\nS\ny\n"
        "T\nABCDEFGHI\nN\nValiant1\nQ\n"  // ship 1: new type (10 to 9) and name (6 to 8)
        "P 3\nQ\n",                       // ship 3: a change the summary does not follow
        list);
    EXPECT_EQ(out, kStart + kCharacterMenu + kEndSegment + kShipQuestion +
                       "\n === NOW EDITING CHARACTERS SHIP(S) ===\n"
                       "\n === Editing ship 1 ===\n" +
                       kShipMenu + "Enter the new ship type (currently:ABCDEFGHIJ)\n" +
                       "(Assuming shiplist.txt is available in this directory)\n"
                       "Attempting to assign ship type ABCDEFGHI from the current shiplist\n" +
                       kShipMenu + "Enter the new ship name (currently:Valian)\n" + kShipMenu +
                       kClosing1 + "\n === Editing ship 2 ===\n" + kClosingLater +
                       "\n === Editing ship 3 ===\n" + kShipMenu +
                       "Enter the new race (currently:1)\n"
                       "0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre\n"
                       "8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho\n" +
                       kShipMenu + kClosingLater);
    // From the list line, 90 becomes the summary's bpv and FRIGATE ends up as hullClass 3. Nothing
    // is expected to change in the summary of ship 3, as it holds no race.
    fixture::Character expected = bob();
    expected.ships[0].type = "ABCDEFGHI";
    expected.ships[0].name = "Valiant1";
    expected.ships[0].bpv = 90;
    expected.ships[0].hullClass = 3;
    EXPECT_EQ(players.bytes(kBobSlot), fixture::serialize(expected));
    EXPECT_EQ(players.ship(4).race, 3);
    // Bob's object changes through the summary of ship 1; slots 3 and 4 are ships 700 and 702
    // themselves.
    EXPECT_EQ(players.changedSlots(), (std::vector<std::size_t>{kBobSlot, 3, 4}));
}

TEST(PlayerEditor, EndOfInputStopsThePlayerEditor) {
    // The inputs run dry at successive points: by the time the name is wanted, at the character
    // menu, at the ship question and at the first ship's menu. The exception must leave the editor
    // each time, rather than a menu repeating without end.
    for (const std::string input : {"", "\n", "\nBob\n", "\nBob\nS\n", "\nBob\nS\nY\n"}) {
        Players players;
        EXPECT_THROW(players.run(input), dbmaint::InputEnded) << input;
    }
}

}  // namespace
