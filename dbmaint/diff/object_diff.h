#pragma once

#include "../core/object_slot.h"
#include "../core/session_state.h"
#include "diff_report.h"

namespace dbmaint {

// One side of a comparison: an object and what its database was read with.
struct SlotOf {
    const ObjectSlot& slot;
    const SessionState& session;
};

// Whether the two objects are written as the same bytes.
bool sameObjectBytes(const ObjectSlot& a, const ObjectSlot& b);

// The differences of two objects of one kind, field by field, into the
// report's current record.
void diffObjectFields(const SlotOf& before, const SlotOf& after, DiffReport& report);

}  // namespace dbmaint
