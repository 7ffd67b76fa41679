#pragma once

#include "../core/political_object.h"
#include "diff_report.h"
#include "record_bytes.h"

namespace dbmaint {

// Each changed tension as "side A - side B: old -> new" with the sides'
// names, then the two ratios, under the heading "Political tensions", after
// the record's framing; `bytes` are the record's as read.
void diffPolitical(const tPoliticalObject& before, const tPoliticalObject& after,
                   const AsRead& bytes, DiffReport& report);

}  // namespace dbmaint
