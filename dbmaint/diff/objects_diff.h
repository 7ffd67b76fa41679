#pragma once

#include "diff_report.h"
#include "read_extent.h"

namespace dbmaint {

// The tagged objects matched by object id, under the heading "Objects":
// removed objects, then added ones, each kind with its count first; then
// every object whose bytes changed, its framing and then field by field;
// then ids held by more than one object, and how many objects only stand
// elsewhere in the array.
void diffObjectArrays(const ReadForDiff& before, const ReadForDiff& after, DiffReport& report);

}  // namespace dbmaint
