#pragma once

#include <string>

#include "../core/byte_cursor.h"
#include "diff_report.h"
#include "diff_text.h"

namespace dbmaint {

// The bytes of a record that no named field explains: the record as written
// is compared with the newer one given every named field (and the sizes that
// follow from them) of the older. What still differs lies in bytes the reader
// keeps unparsed, and is shown as offsets from the record's first byte.
template <typename Record, typename AdoptNamedFields>
void compareUnparsedBytes(const Record& before, const Record& after, AdoptNamedFields adopt,
                          DiffReport& report) {
    Record aligned = after;
    adopt(before, aligned);
    Bytes old;
    Bytes now;
    ByteSink oldSink(old);
    ByteSink nowSink(now);
    write(oldSink, before);
    write(nowSink, aligned);
    if (old == now) return;
    std::string line = "unparsed bytes differ at offsets " + differingOffsets(old, now);
    if (old.size() != now.size()) {
        line += " (" + std::to_string(old.size()) + " -> " + std::to_string(now.size()) + " bytes)";
    }
    report.difference(line);
}

// The size words and the class tag as the older record was read: the
// framing has lines of its own.
template <typename Record>
void adoptFraming(const Record& from, Record& into) {
    into.header.declaredSizeAsRead = from.header.declaredSizeAsRead;
    into.header.sizeCopyAsRead = from.header.sizeCopyAsRead;
    into.header.classTag = from.header.classTag;
}

}  // namespace dbmaint
