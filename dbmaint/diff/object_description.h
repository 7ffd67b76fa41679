#pragma once

#include <cstdint>
#include <string>

#include "../core/object_slot.h"
#include "../core/session_state.h"

namespace dbmaint {

// "captain", "ship", ... as a count of them: "1 ship", "3 news stories".
std::string countOfKind(ObjectKind kind, std::int64_t count);

// What an object is, in one line: its kind, its id and its name or a short
// description, such as `captain 104 "Kor" (AI, Drevak)`.
std::string describeObject(const ObjectSlot& slot, const SessionState& session);

// The heading of a changed object: its kind, its id and its name.
std::string objectHeading(const ObjectSlot& slot, const SessionState& session);

}  // namespace dbmaint
