#pragma once

#include <cstddef>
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
// The JSON document of a database read completely, imported again, gives the
// very bytes an edit that changes nothing writes.
Problem checkDatabase(std::span<const std::uint8_t> bytes);

// Any bytes salvaged: what the salvage writes, if anything, reads completely
// (every object its header declares and nothing after them), writes again to
// the same bytes, and is no larger than the input.
Problem checkSalvage(std::span<const std::uint8_t> bytes);

// A copy of a database with one damage: the bytes of the intact file it
// touches are [from, to); an insertion touches none (from == to).
struct DamagedCopy {
    std::span<const std::uint8_t> intact;
    std::span<const std::uint8_t> damaged;
    std::size_t from = 0;
    std::size_t to = 0;
};

// The salvage of the damaged copy: what it writes reads completely, holds
// every object of the intact file that lies wholly before the damage, byte
// for byte as an edit that changes nothing writes it, and every object that
// lies wholly after it, and no more objects that the intact file does not
// hold than the damage touches (one at least: where bytes are inserted). It writes nothing only
// where the damage touches the fixed records.
Problem checkSalvageOf(const DamagedCopy& copy);

// A database compared with a changed copy of it, either way round: no crash,
// one of the comparison's statuses, an output within its bound; the copy
// compared with itself shows no difference.
Problem checkDiffAgainst(std::span<const std::uint8_t> original,
                         std::span<const std::uint8_t> changed);

// Any bytes as a JSON document for --from-json: no crash; the lines that
// refuse it stay within a bound whatever its size; a database it gives
// reads back completely, writes again to the same bytes, and its own JSON
// document gives those bytes again.
Problem checkJsonDocument(std::span<const std::uint8_t> document);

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
