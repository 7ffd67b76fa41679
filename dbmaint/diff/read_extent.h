#pragma once

#include <string>
#include <vector>

#include "../core/database_read.h"
#include "record_bytes.h"

namespace dbmaint {

// How far a database could be read: each part is compared only where both
// databases hold it whole.
enum class ReadExtent { Nothing, Header, Campaign, Map, Hexes, Political, Objects };

// A database read for comparison, with what stopped its reading.
struct ReadForDiff {
    explicit ReadForDiff(InputFile input);
    // Stays in place: the record bytes refer to the reading's notes.
    ReadForDiff(const ReadForDiff&) = delete;
    ReadForDiff(ReadForDiff&&) = delete;
    ReadForDiff& operator=(const ReadForDiff&) = delete;
    ReadForDiff& operator=(ReadForDiff&&) = delete;
    ~ReadForDiff() = default;

    const SaveDatabase& db() const { return reading.db(); }

    DatabaseRead reading;
    ReadExtent extent = ReadExtent::Objects;
    // What keeps the database from being read completely, one line each,
    // with the offset where it applies.
    std::vector<std::string> damage;
    // Bytes after the last object that the header's count does not cover.
    std::span<const std::uint8_t> trailing;
    // Each record read, as its file holds it.
    RecordBytes records;
};

}  // namespace dbmaint
