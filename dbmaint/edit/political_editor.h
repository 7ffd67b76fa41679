#pragma once

#include "../core/console.h"
#include "../core/political_object.h"

namespace dbmaint {

// The political tension editor; runs until Q.
void editPolitical(tPoliticalObject& political, Console& console);

}  // namespace dbmaint
