#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../core/console.h"

// What the editors share at the console.
namespace dbmaint {

// The longest text answer the editors take from the console.
inline constexpr std::size_t kTextLimit = 254;

// The last line of the menus that change a record on the spot.
inline constexpr std::string_view kNoUndoWarning =
    "WARNING: there is no error checking, and no UNDO, so BE CAREFUL!";

// Letters typed as answers are compared in upper case.
char upper(char c);

// Shows the one-line prompt and reads a number, asking again after an entry
// that is not one.
std::int32_t askValue(Console& console, const std::string& prompt);

// The two lines that list the race codes 0 to 15 under a race question.
void showRaceCodes(Console& console);

}  // namespace dbmaint
