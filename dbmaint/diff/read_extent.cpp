#include "read_extent.h"

#include <utility>
#include <variant>

#include "diff_text.h"

namespace dbmaint {

namespace {

// Enough of an unknown class tag to recognise it.
constexpr std::size_t kTagBytesShown = 64;

std::string quotedTag(std::string_view tag) {
    return quotedTextShort(tag, kTagBytesShown);
}

// The parts read whole before a fixed record that is cut off.
ReadExtent extentBefore(FixedRecord record) {
    switch (record) {
        case FixedRecord::Header:
            return ReadExtent::Nothing;
        case FixedRecord::Campaign:
            return ReadExtent::Header;
        case FixedRecord::Map:
            return ReadExtent::Campaign;
        case FixedRecord::Hexes:
            return ReadExtent::Map;
        case FixedRecord::Political:
            break;
    }
    return ReadExtent::Hexes;
}

// A note that keeps the database from being read completely limits how far
// it is compared; the other notes concern objects read whole, whose bytes
// say the rest.
void addDamage(const ReadNote& note, std::span<const std::uint8_t> file, ReadForDiff& read) {
    if (const auto* cut = std::get_if<noted::FixedRecordCutOff>(&note.what)) {
        read.extent = extentBefore(cut->record);
    } else if (note.is<noted::MapTooLarge>()) {
        read.extent = ReadExtent::Map;
    } else if (note.is<noted::TrailingBytes>()) {
        if (note.offset <= file.size()) read.trailing = file.subspan(note.offset);
        return;
    } else if (!note.is<noted::ObjectCutOff>() && !note.is<noted::UnknownTag>()) {
        return;
    }
    read.damage.push_back(noteLine(note, quotedTag));
}

}  // namespace

ReadForDiff::ReadForDiff(InputFile input)
    : reading(std::move(input)), records(reading.bytes(), reading.notes()) {
    for (const ReadNote& note : reading.notes().notes) addDamage(note, reading.bytes(), *this);
}

}  // namespace dbmaint
