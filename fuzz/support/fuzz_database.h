#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <span>
#include <vector>

#include "core/object_entry.h"
#include "core/save_database.h"
#include "core/session_state.h"

namespace fuzzing {

// A database read into memory together with the bytes it refers to.
struct HeldDatabase {
    std::vector<std::uint8_t> bytes;
    dbmaint::SessionState session;
    dbmaint::SaveDatabase db;
    dbmaint::ReadNotes notes;
    dbmaint::ReadOutcome outcome = dbmaint::ReadOutcome::Complete;
};

// Reads the bytes as a database, quietly. The result keeps its own copy of
// the bytes, so it can be moved around.
std::unique_ptr<HeldDatabase> readHeld(std::span<const std::uint8_t> bytes);

// The example database the fixed-database targets start from.
std::unique_ptr<HeldDatabase> readExample();

// Stops the run: a property failed. libFuzzer keeps the input that did it.
[[noreturn]] void fail(const char* what);

// What writing the database gives. Checks that it reads back whole, without
// a finding when `findingsAllowed` is false, and that writing what was read
// back gives the same bytes again.
std::vector<std::uint8_t> writeAndCheckRoundTrip(const dbmaint::SaveDatabase& db,
                                                 bool findingsAllowed);

// An output stream that formats everything and keeps nothing.
class DiscardingStream : public std::ostream {
  public:
    DiscardingStream() : std::ostream(&buffer_) {}

  private:
    struct Buffer : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } buffer_;
};

}  // namespace fuzzing
