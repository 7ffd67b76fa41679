#pragma once

#include <string_view>

#include "core/save_database.h"
#include "problem.h"

namespace fuzzing {

// What is wrong with a status page written of the database, as what the page
// has: an element the page never writes (a name that opened one), a character
// reference it never writes, a control byte, or in one of the texts and
// attribute values it shows, outside its marks of what it hid, a token of an
// e-mail or IP address's form or a captain's stored e-mail or IP address of
// four bytes or more. The texts the page writes itself (those of the page of
// the same database with its texts emptied) are passed over, as are its
// markup, style and script. Nothing when the page is sound.
Problem pageProblem(std::string_view page, const dbmaint::SaveDatabase& db);

}  // namespace fuzzing
