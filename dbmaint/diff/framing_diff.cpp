#include "framing_diff.h"

#include <string>
#include <string_view>

#include "../core/byte_cursor.h"
#include "diff_text.h"

namespace dbmaint {

namespace {

// Enough of a class tag to recognise it.
constexpr std::size_t kTagBytesShown = 64;

struct Framing {
    std::int32_t declared = 0;
    std::int32_t copy = 0;
    std::string_view tag;
};

Framing framingOf(std::span<const std::uint8_t> record) {
    ByteCursor in(record);
    Framing framing;
    framing.declared = in.i32();
    framing.copy = in.i32();
    framing.tag = in.dbStringView();
    return framing;
}

// A size word against the length of its record as read.
std::int64_t beyondLength(std::int32_t word, std::span<const std::uint8_t> record) {
    return std::int64_t{word} - static_cast<std::int64_t>(record.size());
}

// Size words that changed only as their record's length did, as any longer
// or shorter text makes them, say nothing of their own.
bool sizeWordsDiffer(const Framing& before, const Framing& after, const AsRead& bytes) {
    if (before.declared == after.declared && before.copy == after.copy) return false;
    return beyondLength(before.declared, bytes.before) !=
               beyondLength(after.declared, bytes.after) ||
           beyondLength(before.copy, bytes.before) != beyondLength(after.copy, bytes.after);
}

std::string sizeWordsText(const Framing& framing) {
    std::string text = std::to_string(framing.declared);
    text += '/';
    text += std::to_string(framing.copy);
    return text;
}

}  // namespace

void diffFraming(const AsRead& bytes, DiffReport& report) {
    const Framing before = framingOf(bytes.before);
    const Framing after = framingOf(bytes.after);
    if (sizeWordsDiffer(before, after, bytes)) {
        report.difference(changeLine("size words", sizeWordsText(before), sizeWordsText(after)));
    }
    if (before.tag != after.tag) {
        report.difference(changeLine("class tag", quotedTextShort(before.tag, kTagBytesShown),
                                     quotedTextShort(after.tag, kTagBytesShown)));
    }
}

void diffBytesReadAlike(const AsRead& bytes, std::int64_t differencesBefore, DiffReport& report) {
    if (report.counts().total() != differencesBefore || bytes.same()) return;
    report.difference("bytes that read as the same values differ at offsets " +
                      differingOffsets(bytes.before, bytes.after));
}

}  // namespace dbmaint
