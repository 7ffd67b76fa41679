#pragma once

#include "../core/object_slot.h"
#include "../core/session_state.h"
#include "diff_report.h"
#include "record_bytes.h"

namespace dbmaint {

// One side of a comparison: an object and what its database was read with.
struct SlotOf {
    const ObjectSlot& slot;
    const SessionState& session;
};

// The differences of two objects of one kind whose bytes as read are
// `bytes`: their framing, then field by field, into the report's current
// record.
void diffObjectFields(const SlotOf& before, const SlotOf& after, const AsRead& bytes,
                      DiffReport& report);

}  // namespace dbmaint
