#pragma once

#include <cstdint>
#include <span>

#include "core/input_file.h"
#include "problem.h"

namespace fuzzing {

// A copy of the bytes, held as the program holds an input database.
dbmaint::InputFile inputHolding(std::span<const std::uint8_t> bytes);

// Any bytes as a save database: read, health-checked, compared with itself
// (no difference) and with changed copies (within a bound), written, read back,
// drawn, reported and cleaned. Writing never invents bytes; what was written
// reads back and writes again to the same bytes; a database that read without
// a finding writes one that reads without a finding; the clean's output reads
// back without a finding. The health check, the picture and the report stay
// within bounds set by the input's size, and the picture is well-formed XML.
Problem checkDatabase(std::span<const std::uint8_t> bytes);

// A database compared with a changed copy of it, either way round: no crash,
// one of the comparison's statuses, an output within its bound; the copy
// compared with itself shows no difference.
Problem checkDiffAgainst(std::span<const std::uint8_t> original,
                         std::span<const std::uint8_t> changed);

// The bytes are the operator's keystrokes at the edit menu over the example
// database, once as from a pipe and once as typed at a UTF-8 terminal. Whatever the editors did,
// the database written afterwards reads back without a finding (so every size word agrees with the
// record it frames) and writes again to the same bytes.
Problem checkEditKeystrokes(std::span<const std::uint8_t> keys);

// The bytes are a ship list, applied to the first ship of the example
// database. The ship, written alone, reads back whole with the same tail and
// writes again to the same bytes.
Problem checkShipList(std::span<const std::uint8_t> list);

}  // namespace fuzzing
