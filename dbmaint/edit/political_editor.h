#pragma once

#include "../core/console.h"
#include "../core/political_object.h"

namespace dbmaint {

// The political tension editor: one kind of change (pairs, side swaps or
// the ratios) per call. The matrix keeps its size.
void editPolitical(tPoliticalObject& political, Console& console);

}  // namespace dbmaint
