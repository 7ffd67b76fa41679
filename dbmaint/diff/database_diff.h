#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "../core/exit_status.h"
#include "../core/input_file.h"

namespace dbmaint {

// A database to compare: the name it is shown by and its bytes.
struct DiffInput {
    const std::string& name;
    InputFile input;
};

// Reads both databases as every mode does and prints what differs: header,
// campaign settings, map and hexes, political tensions, tagged objects by
// object id, each record with its framing as read, and a summary before and
// after the details. Every byte is accounted for: only equal files have no
// differences. Damage in either database is named, and what could be read is
// still compared. Writes nothing but `out`. Returns kExitOk for equal files,
// kExitDatabaseUnreadable when either is damaged, else kExitDatabasesDiffer.
int diffDatabases(DiffInput before, DiffInput after, std::ostream& out);

}  // namespace dbmaint
