/*
 * Prompts the operator for a single number and hands it back, with an entry that gives no number
 * turned into 0 instead of being asked for again.
 */
#include "captain_prestige.h"

namespace dbmaint {

std::int32_t askCaptainPrestige(Console& console) {
    console.line();
    console.line();
    console.line("Please enter the prestige needed to reach the rank of Captain,");
    console.line("   (from your Score.gf file, about 11 lines down) E.g. 15000");
    console.line("Otherwise, the empire prestige totals will be inflated by this");
    console.line("   amount per pilot for that race.");
    console.line(">>> ");
    const std::int32_t prestige = console.readNumber().value_or(0);
    console.line();
    return prestige;
}

}  // namespace dbmaint
