#include "framing_diff.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "../core/byte_cursor.h"
#include "../core/object_framing.h"
#include "../core/read_notes.h"
#include "diff_text.h"
#include "record_layout.h"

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

// How many bytes the record's fields take past the size reading used.
struct PastSize {
    std::int32_t size = 0;
    std::int64_t past = 0;

    std::string text() const {
        return past > 0 ? fieldsPastSizeText(past, size)
                        : "its fields lie within its declared size";
    }
};

PastSize pastSizeOf(const Framing& framing, std::span<const std::uint8_t> record, SizeRead read) {
    const std::int32_t size = read == SizeRead::Declared || framing.declared == framing.copy
                                  ? framing.declared
                                  : reconcileObjectSizes(framing.declared, framing.copy);
    const std::size_t taken = record.size() - std::min(record.size(), sds::layout::kSizeWordsBytes);
    return {size, bytesPastSize(size, taken)};
}

// Fields past the size on one side only, or past sizes that differ of their
// own: fields that run further only as the record grew say nothing new.
void diffPastSize(const PastSize& before, const PastSize& after, bool sizeWordsShown,
                  DiffReport& report) {
    const bool pastBefore = before.past > 0;
    const bool pastAfter = after.past > 0;
    if (pastBefore == pastAfter && (!pastBefore || !sizeWordsShown)) return;
    report.difference(changeLine("framing", before.text(), after.text()));
}

}  // namespace

void diffFraming(const AsRead& bytes, DiffReport& report, SizeRead size) {
    const Framing before = framingOf(bytes.before);
    const Framing after = framingOf(bytes.after);
    const bool sizeWordsShown = sizeWordsDiffer(before, after, bytes);
    if (sizeWordsShown) {
        report.difference(changeLine("size words", sizeWordsText(before), sizeWordsText(after)));
    }
    diffPastSize(pastSizeOf(before, bytes.before, size), pastSizeOf(after, bytes.after, size),
                 sizeWordsShown, report);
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
