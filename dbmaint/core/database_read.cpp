/*
 * Moves the input into the object before parsing, so the slots refer to bytes it owns.
 */
#include "database_read.h"

#include <ostream>
#include <utility>

namespace dbmaint {

DatabaseRead::DatabaseRead(InputFile input, const ObjectWatcher* watcher)
    : input_(std::move(input)) {
    SessionState session;
    // With a null buffer the stream discards whatever is written to it.
    std::ostream quiet(nullptr);
    result_ = readSaveDatabase(input_.bytes(), session, quiet, db_, &notes_, watcher);
}

DatabaseRead::DatabaseRead(InputFile input, SessionState& session, std::ostream& console)
    : input_(std::move(input)) {
    result_ = readSaveDatabase(input_.bytes(), session, console, db_);
}

}  // namespace dbmaint
