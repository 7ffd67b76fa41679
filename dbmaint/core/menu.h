#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.h"

namespace dbmaint {

// What a menu does once a choice has been carried out.
enum class AfterChoice { ShowAgain, Leave };

// One line of a menu, in the order shown: a choice offered by its letters,
// or a line of text alone (no letters, no action).
struct MenuItem {
    std::string keys;  // the letters that pick it; empty for text alone
    std::string line;  // the line shown; an unlisted choice shows none
    bool listed = true;
    std::function<AfterChoice()> action;
};

inline MenuItem menuText(std::string_view line) {
    return MenuItem{{}, std::string(line), true, {}};
}
inline MenuItem menuChoice(std::string keys, std::string line,
                           std::function<AfterChoice()> action) {
    return MenuItem{std::move(keys), std::move(line), true, std::move(action)};
}
// A choice that works but that the menu does not show.
inline MenuItem unlistedChoice(std::string keys, std::function<AfterChoice()> action) {
    return MenuItem{std::move(keys), {}, false, std::move(action)};
}

// Actions that do their work and then show the menu again, or leave it.
template <class Work>
std::function<AfterChoice()> andShowAgain(Work work) {
    return [work] {
        work();
        return AfterChoice::ShowAgain;
    };
}
template <class Work>
std::function<AfterChoice()> andLeave(Work work) {
    return [work] {
        work();
        return AfterChoice::Leave;
    };
}
inline AfterChoice leave() {
    return AfterChoice::Leave;
}
inline AfterChoice showAgain() {
    return AfterChoice::ShowAgain;
}

// What an unknown letter does in most menus: one line, and the menu again.
// The line is kept by value: the action outlives the call.
inline std::function<AfterChoice(char)> sayAndShowAgain(Console& console, std::string line) {
    return [&console, line = std::move(line)](char) {
        console.line(line);
        return AfterChoice::ShowAgain;
    };
}

struct Menu {
    std::vector<MenuItem> items;
    // Most menus take a letter in either case and list their keys in upper
    // case; some give a lower-case letter a meaning of its own.
    bool caseMatters = false;
    // What a letter no choice has does; the typed character is passed on.
    // Without one, such a letter shows the menu again.
    std::function<AfterChoice(char)> otherLetter;
};

// Shows the menu, reads one letter and carries out its choice, until a
// choice (or another letter) says to leave.
void runMenu(Console& console, const Menu& menu);

}  // namespace dbmaint
