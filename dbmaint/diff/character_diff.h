#pragma once

#include "../core/serv_character.h"
#include "diff_report.h"

namespace dbmaint {

// A captain's name, kind, standing, race, position, contact, ship list and
// bids, one line per difference, then the bytes no named field explains.
void diffCharacter(const tServCharacter& before, const tServCharacter& after, DiffReport& report);

}  // namespace dbmaint
