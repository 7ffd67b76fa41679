#include "reading_facts.h"

namespace dbmaint {

namespace {

// The reason for the bytes a note leaves unread, or nothing for a note that
// leaves none.
std::string_view unreadReasonOf(const ReadNote& note) {
    if (note.is<noted::UnknownTag>()) return "unknown_object";
    if (note.is<noted::ObjectCutOff>()) return "cut_off_object";
    if (note.is<noted::TrailingBytes>()) return "beyond_object_count";
    return {};
}

}  // namespace

ReadingFacts readingFacts(std::span<const std::uint8_t> file, const ReadResult& result,
                          const ReadNotes& notes) {
    ReadingFacts facts;
    facts.fileSize = file.size();
    facts.complete = result.outcome == ReadOutcome::Complete;
    // Reading stops at the first such note, so there is one at most.
    for (const ReadNote& note : notes.notes) {
        const std::string_view reason = unreadReasonOf(note);
        if (reason.empty() || note.offset > file.size()) continue;
        facts.unreadReason = reason;
        facts.unreadOffset = note.offset;
        facts.unread = file.subspan(note.offset);
        break;
    }
    return facts;
}

}  // namespace dbmaint
