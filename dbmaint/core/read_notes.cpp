/*
 * Puts what reading noticed into English text. noteLine visits the note's variant, picks the
 * wording for the alternative it holds and sets the record's offset in front. The smaller
 * functions each word one fact and can be called on their own, so that the same fact reads alike
 * wherever it is told. No state is kept, and the texts end without a line break.
 */
#include "read_notes.h"

#include "object_framing.h"

namespace dbmaint {

namespace {

// Joins the call operators of several lambdas into one overload set, from which std::visit picks
// by the type the variant holds. An alternative that no handler accepts stops the build, so a new
// kind of note needs its lambda in noteLine.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The number in brackets is the size of the whole file, not of the record: "the map record" with
// 5541 gives "the map record begins here and is cut off by the end of the file (5541 bytes)".
std::string cutOff(std::string_view what, std::size_t fileSize) {
    std::string line(what);
    line += " begins here and is ";
    line += kCutOffByTheEnd;
    line += " (";
    line += std::to_string(fileSize);
    line += " bytes)";
    return line;
}

}  // namespace

std::string_view fixedRecordName(FixedRecord record) {
    switch (record) {
        case FixedRecord::Header:
            return "header record";
        case FixedRecord::Campaign:
            return "campaign record";
        case FixedRecord::Map:
            return "map record";
        case FixedRecord::Hexes:
            return "hex records";
        // Leaves the switch for the return below it, which also answers for a value outside the
        // enumeration.
        case FixedRecord::Political:
            break;
    }
    return "political record";
}

std::string mapTooLargeText(const noted::MapTooLarge& note) {
    return "the map declares " + std::to_string(note.columns) + " columns by " +
           std::to_string(note.rows) + " rows, more hexes than the file holds";
}

std::string fieldsPastSizeText(std::int64_t past, std::int32_t size) {
    return "its fields run " + std::to_string(past) + (past == 1 ? " byte" : " bytes") +
           " past its declared size of " + std::to_string(size);
}

std::string endsInsideText(std::string_view file, FixedRecord record) {
    return "the " + std::string(file) + " ends inside the " + std::string(fixedRecordName(record));
}

std::string sizeWordsDifferText(std::string_view record, std::int32_t declared, std::int32_t copy) {
    return "the size words of the " + std::string(record) + " differ (" + std::to_string(declared) +
           " and " + std::to_string(copy) + ")";
}

std::string noteLine(const ReadNote& note, QuotedTag quoted) {
    const std::string at = "offset " + std::to_string(note.offset) + ": ";
    return at +
           std::visit(
               Overloaded{
                   [](const noted::FixedRecordCutOff& n) {
                       return cutOff("the " + std::string(fixedRecordName(n.record)), n.fileSize);
                   },
                   [](const noted::MapTooLarge& n) { return mapTooLargeText(n); },
                   [](const noted::SizeMismatch& n) {
                       return "the object's size words differ (" + std::to_string(n.declared) +
                              " and " + std::to_string(n.copy) + "); reading settles on " +
                              std::to_string(n.settled);
                   },
                   [](const noted::DangerousSize& n) {
                       // Only the lower bound is tested here: a size under kSmallestObjectSize is
                       // called small, and whatever else was noted counts as large.
                       return std::string("dangerously ") +
                              (n.size < kSmallestObjectSize ? "small" : "large") + " object of " +
                              std::to_string(n.size) + " bytes";
                   },
                   [](const noted::ObjectCutOff& n) { return cutOff("an object", n.fileSize); },
                   [quoted](const noted::UnknownTag& n) {
                       return "unknown class tag " + quoted(n.tag) +
                              "; the rest of the file cannot be read";
                   },
                   [](const noted::FieldsPastSize& n) {
                       return n.record + ": " + fieldsPastSizeText(n.past, n.size);
                   },
                   [](const noted::TrailingBytes& n) {
                       return std::to_string(n.count) +
                              " bytes after the last object that the header's count does "
                              "not cover";
                   },
               },
               note.what);
}

}  // namespace dbmaint
