#pragma once

#include <string>
#include <vector>

#include "../core/save_database.h"
#include "record_bytes.h"

namespace dbmaint {

// How far a database could be read: each part is compared only where both
// databases hold it whole.
enum class ReadExtent { Nothing, Header, Campaign, Map, Hexes, Political, Objects };

// A database read for comparison, with what stopped its reading.
struct ReadForDiff {
    SaveDatabase db;
    ReadExtent extent = ReadExtent::Objects;
    // What keeps the database from being read completely, one line each,
    // with the offset where it applies.
    std::vector<std::string> damage;
    // Bytes after the last object that the header's count does not cover.
    std::span<const std::uint8_t> trailing;
    // Each record read, as its file holds it.
    RecordBytes records;
};

// `bytes` must outlive `read`, which refers to them.
void readForDiff(std::span<const std::uint8_t> bytes, ReadForDiff& read);

}  // namespace dbmaint
