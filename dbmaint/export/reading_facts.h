#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "../core/read_notes.h"
#include "../core/save_database.h"

namespace dbmaint {

// What reading a file told beside its records: its size, whether the object
// array was read to its end, and the bytes no record holds, from where
// reading stopped to the end of the file.
struct ReadingFacts {
    std::size_t fileSize = 0;
    bool complete = true;
    // Why bytes were left unread ("unknown_object", "cut_off_object",
    // "beyond_object_count"); empty when every byte is in a record.
    std::string_view unreadReason;
    std::size_t unreadOffset = 0;
    std::span<const std::uint8_t> unread;
};

// The facts of a file read with `notes`; a reading without notes cannot tell
// which bytes it left.
ReadingFacts readingFacts(std::span<const std::uint8_t> file, const ReadResult& result,
                          const ReadNotes& notes);

}  // namespace dbmaint
