/*
 * Writes database text and bytes as JSON strings, ending the separator's room before the append
 * functions ask for theirs, then marks a comma as due.
 */
#include "json_writer.h"

#include "json_text.h"

namespace dbmaint {

JsonWriter& JsonWriter::text(std::string_view codePageText) {
    out_.endAt(separate(out_.room(kMostSeparator)));
    appendJsonString(codePageText, out_);
    place_ = Place::AfterValue;
    return *this;
}

JsonWriter& JsonWriter::hex(std::span<const std::uint8_t> bytes) {
    out_.endAt(separate(out_.room(kMostSeparator)));
    appendHexString(bytes, out_);
    place_ = Place::AfterValue;
    return *this;
}

}  // namespace dbmaint
