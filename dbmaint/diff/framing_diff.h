#pragma once

#include <cstdint>

#include "diff_report.h"
#include "record_bytes.h"

// What a record's bytes hold beside its fields: the size words and the class
// tag as read, and bytes that read as the same values.
namespace dbmaint {

// The size words ("declared/copy") and the class tag as the two records were
// read, one line each where they differ. Size words that differ only as much
// as their records' lengths do are no difference of their own: the lines of
// the fields that changed the length show it.
// A record whose fields run past its declared size, on either side, is named
// in the words every mode uses; `settled` for a tagged object, whose size is
// the one the object reader settles on.
enum class SizeRead { Declared, Settled };
void diffFraming(const AsRead& bytes, DiffReport& report, SizeRead size = SizeRead::Declared);

// Where the record's bytes differ, when they do although none of the report's
// lines since `differencesBefore` (its count of differences) shows it: such
// bytes read as the same values (a length word below zero reads as 0).
void diffBytesReadAlike(const AsRead& bytes, std::int64_t differencesBefore, DiffReport& report);

}  // namespace dbmaint
