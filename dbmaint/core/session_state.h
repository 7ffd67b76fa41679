#pragma once

#include <cstdint>
#include <string>

namespace dbmaint {

enum class Mode { None, Clean, Edit, Report };

// What holds for the whole run. The campaign reader sets the campaign kind and
// the era; the character reader uses them to tell human from AI captains.
struct SessionState {
    Mode mode = Mode::None;
    bool multiplayer = true;
    std::string singlePlayerCaptain;  // empty in a multiplayer campaign
    std::int32_t currentEra = 0;      // 0 to 3
};

}  // namespace dbmaint
