#pragma once

#include <cstdint>
#include <span>

#include "input_file.h"
#include "read_notes.h"
#include "save_database.h"

namespace dbmaint {

// A database read quietly (no progress lines) from the input it holds, with
// what reading noticed: its slots cannot outlive the bytes they refer to.
// Moving it leaves the bytes where they are.
class DatabaseRead {
  public:
    explicit DatabaseRead(InputFile input);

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
