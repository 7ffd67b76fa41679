#pragma once

#include <string_view>

#include "core/save_database.h"
#include "problem.h"

namespace fuzzing {

// What is wrong with a status page written of the database: an element the
// page never writes (a name that opened one), a character reference it never
// writes, a control byte, or the text of a captain's e-mail or IP address of
// four bytes or more that no name, description, story or auction text shown
// on the page holds. Nothing when the page is sound.
Problem pageProblem(std::string_view page, const dbmaint::SaveDatabase& db);

}  // namespace fuzzing
