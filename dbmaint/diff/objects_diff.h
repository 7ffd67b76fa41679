#pragma once

#include "../core/save_database.h"
#include "diff_report.h"

namespace dbmaint {

// The tagged objects matched by object id, under the heading "Objects":
// removed objects, then added ones, each kind with its count first; then
// every changed object field by field; then ids held by more than one
// object, and how many objects only stand elsewhere in the array.
void diffObjectArrays(const SaveDatabase& before, const SaveDatabase& after, DiffReport& report);

}  // namespace dbmaint
