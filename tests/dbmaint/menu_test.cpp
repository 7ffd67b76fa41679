// The one menu loop under every editor: which letter picks which choice, what
// an unknown letter does, and that the menu ends with its input.
#include "core/menu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace dbmaint {
namespace {

// A menu that records the choices it carried out; X leaves.
Menu recordingMenu(std::string& done, bool caseMatters) {
    auto note = [&done](char c) { return andShowAgain([&done, c] { done += c; }); };
    return Menu{{menuText("Pick:"), menuChoice("A", "  A", note('A')),
                 menuChoice("d", "  d", note('d')), menuChoice("D", "  D", note('D')),
                 unlistedChoice("O", note('O')), menuChoice("Xx", "  X", leave)},
                caseMatters,
                [&done](char typed) {
                    done += '?';
                    done += typed;
                    return AfterChoice::ShowAgain;
                }};
}

struct MenuCase {
    std::string name;
    bool caseMatters;
    std::string keys;
    std::string done;  // choices carried out, '?' before a letter no choice has
    int showings;
};

class MenuLetters : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuLetters, PickTheirChoiceUntilOneLeaves) {
    const MenuCase& c = GetParam();
    std::istringstream in(c.keys);
    std::ostringstream out;
    Console console(in, out);
    std::string done;
    runMenu(console, recordingMenu(done, c.caseMatters));
    EXPECT_EQ(done, c.done);

    std::string shown;
    for (int i = 0; i < c.showings; ++i) shown += "Pick:\n  A\n  d\n  D\n  X\n";
    EXPECT_EQ(out.str(), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLetters,
                         ::testing::Values(
                             // Without case: a typed letter is taken in upper case, so the first of
                             // d and D to offer D wins and a lower-case key is never reached.
                             MenuCase{"any_case", false, "a\nd D\no x\n", "ADDO", 5},
                             MenuCase{"case_matters", true, "A a d D O X\n", "A?adDO", 6},
                             MenuCase{"unknown_letters_show_again", false, "zq\nX", "?z?q", 3},
                             MenuCase{"leave_at_once", true, "x", "", 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Menu, WithoutAnActionForOtherLettersAnUnknownLetterShowsTheMenuAgain) {
    std::istringstream in("zX");
    std::ostringstream out;
    Console console(in, out);
    runMenu(console, Menu{{menuText("Pick:"), menuChoice("X", "  X", leave)}, false, {}});
    EXPECT_EQ(out.str(), "Pick:\n  X\nPick:\n  X\n");
}

TEST(Menu, SayAndShowAgainKeepsItsOwnLine) {
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out);
    // A temporary longer than any short-string buffer, gone before the action runs.
    const auto action =
        sayAndShowAgain(console, std::string("Invalid letter, ") + "please try again");
    EXPECT_EQ(action('z'), AfterChoice::ShowAgain);
    EXPECT_EQ(out.str(), "Invalid letter, please try again\n");
}

TEST(Menu, EndOfInputAtTheMenuEndsTheRun) {
    std::istringstream in("A\n");
    std::ostringstream out;
    Console console(in, out);
    std::string done;
    EXPECT_THROW(runMenu(console, recordingMenu(done, false)), InputEnded);
    EXPECT_EQ(done, "A");
}

}  // namespace
}  // namespace dbmaint
