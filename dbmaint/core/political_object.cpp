/*
 * Reads and writes the political record, whose tension matrix varies in length between the fixed
 * fields and the ratios. Reading notes the matrix's byte count, from which a later write corrects
 * both size words.
 */
#include "political_object.h"

namespace dbmaint {

namespace {

constexpr std::size_t kTensionBytes = 3;

std::int64_t matrixBytes(const tPoliticalObject& p) {
    return static_cast<std::int64_t>(p.tensions.size() * kTensionBytes);
}

}  // namespace

SizeWords sizeWords(const tPoliticalObject& p) {
    // Going from 3 sides to 4 turns 27 matrix bytes into 48, so both words grow by 21.
    const std::int64_t delta = matrixBytes(p) - p.variableBytesAsRead;
    return {addWrapped(p.header.declaredSizeAsRead, delta),
            addWrapped(p.header.sizeCopyAsRead, delta)};
}

void read(ByteCursor& in, tPoliticalObject& p) {
    const RecordFrame frame = readRecordHeader(in, p.header);
    readFields(in, p);
    if (p.sideCount < 0) p.sideCount = 0;  // a count of 0 or less: no sides
    // Widened before multiplying: 50000 sides make 2500000000 entries, too many for 32 bits.
    const auto entries = static_cast<std::int64_t>(p.sideCount) * p.sideCount;
    // Must precede the resize, or a wild count would claim memory first.
    if (!in.canHold(entries, kTensionBytes)) return;
    p.tensions.resize(static_cast<std::size_t>(entries));
    for (Tension& t : p.tensions) {
        t.tension = in.u16();
        t.percent = in.u8();
    }
    readFields(in, p.ratios);
    p.tail = readTail(in, frame);
    p.variableBytesAsRead = matrixBytes(p);
}

void write(ByteSink& out, const tPoliticalObject& p) {
    writeRecordHeader(out, p.header, sizeWords(p));
    writeFields(out, p);
    for (const Tension& t : p.tensions) {
        out.u16(static_cast<std::uint16_t>(t.tension));
        out.u8(t.percent);
    }
    writeFields(out, p.ratios);
    out.bytes(p.tail);
}

}  // namespace dbmaint
