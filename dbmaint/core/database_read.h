#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

#include "input_file.h"
#include "read_notes.h"
#include "save_database.h"

namespace dbmaint {

// A database read from the input it holds: its slots cannot outlive the
// bytes they refer to. Moving it leaves the bytes where they are.
class DatabaseRead {
  public:
    // Reads quietly (no progress lines), gathering what reading noticed;
    // `watcher` is told of every object as it is read.
    explicit DatabaseRead(InputFile input, const ObjectWatcher* watcher = nullptr);
    // Reads with the progress lines on `console` and the session's answers
    // (which reading completes); gathers no notes.
    DatabaseRead(InputFile input, SessionState& session, std::ostream& console);

    std::span<const std::uint8_t> bytes() const { return input_.bytes(); }
    const SaveDatabase& db() const { return db_; }
    SaveDatabase& db() { return db_; }
    const ReadResult& result() const { return result_; }
    const ReadNotes& notes() const { return notes_; }

  private:
    InputFile input_;
    SaveDatabase db_;
    ReadNotes notes_;
    ReadResult result_;
};

}  // namespace dbmaint
