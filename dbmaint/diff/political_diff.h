#pragma once

#include "../core/political_object.h"
#include "diff_report.h"

namespace dbmaint {

// Each changed tension as "side A - side B: old -> new" with the sides'
// names, then the two ratios, under the heading "Political tensions".
void diffPolitical(const tPoliticalObject& before, const tPoliticalObject& after,
                   DiffReport& report);

}  // namespace dbmaint
