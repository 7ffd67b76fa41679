#include "read_extent.h"

#include <ostream>

#include "diff_text.h"

namespace dbmaint {

namespace {

// Enough of an unknown class tag to recognise it.
constexpr std::size_t kTagBytesShown = 64;

std::string at(std::size_t offset) {
    return "offset " + std::to_string(offset) + ": ";
}

// The parts read whole before a fixed record that is cut off.
ReadExtent extentBefore(const std::string& record) {
    if (record == "campaign record") return ReadExtent::Header;
    if (record == "map record") return ReadExtent::Campaign;
    if (record == "hex records") return ReadExtent::Map;
    if (record == "political record") return ReadExtent::Hexes;
    return ReadExtent::Nothing;
}

void addDamage(const ReadNote& note, std::span<const std::uint8_t> file, ReadForDiff& read) {
    const std::size_t fileSize = file.size();
    switch (note.kind) {
        case ReadNote::Kind::FixedRecordCutOff:
            read.extent = extentBefore(note.text);
            read.damage.push_back(at(note.offset) + "the " + note.text +
                                  " begins here and is cut off by the end of the file (" +
                                  std::to_string(fileSize) + " bytes)");
            break;
        case ReadNote::Kind::MapTooLarge:
            read.extent = ReadExtent::Map;
            read.damage.push_back(at(note.offset) + "the map declares " +
                                  std::to_string(note.value) + " columns by " +
                                  std::to_string(note.other) +
                                  " rows, more hexes than the file holds");
            break;
        case ReadNote::Kind::ObjectCutOff:
            read.damage.push_back(at(note.offset) +
                                  "an object begins here and is cut off by the end of the file (" +
                                  std::to_string(fileSize) + " bytes)");
            break;
        case ReadNote::Kind::UnknownTag:
            read.damage.push_back(at(note.offset) + "unknown class tag " +
                                  quotedTextShort(note.text, kTagBytesShown) +
                                  "; the rest of the file cannot be read");
            break;
        case ReadNote::Kind::TrailingBytes:
            if (note.offset <= fileSize) read.trailing = file.subspan(note.offset);
            break;
        case ReadNote::Kind::SizeMismatch:
        case ReadNote::Kind::DangerousSize:
            break;  // the object was read; its bytes say the rest
    }
}

}  // namespace

void readForDiff(std::span<const std::uint8_t> bytes, ReadForDiff& read) {
    SessionState session;
    ReadNotes notes;
    std::ostream quiet(nullptr);  // the reading's progress lines are not the comparison's
    readSaveDatabase(bytes, session, quiet, read.db, &notes);
    for (const ReadNote& note : notes.notes) addDamage(note, bytes, read);
    read.records.take(bytes, notes);
}

}  // namespace dbmaint
