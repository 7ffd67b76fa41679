// Readers and writers of the three records that are only carried through:
// auction bids, news stories and prepared missions.
#include "auction_item.h"
#include "news_story.h"
#include "prepared_missions.h"

namespace dbmaint {

void read(ByteCursor& in, const RecordFrame& frame, tAuctionItem& a) {
    readHeaderAfterTag(in, a.header);
    in.bytes(a.unnamedBytes1);
    a.shipText = in.dbString();
    in.bytes(a.unnamedBytes2);
    a.shipId = in.u32();
    a.bpv = in.u32();
    in.u32s(a.unnamedWords1);
    a.turn = in.u32();
    a.closingTurn = in.u32();
    a.amount = in.u32();
    in.bytes(a.unnamedBytes3);
    a.bidder = in.u32();
    in.u32s(a.unnamedWords2);
    a.tail = readTail(in, frame);
}

void write(ByteSink& out, const tAuctionItem& a) {
    writeRecordHeader(out, a.header);
    out.bytes(a.unnamedBytes1);
    out.dbString(a.shipText);
    out.bytes(a.unnamedBytes2);
    out.u32(a.shipId);
    out.u32(a.bpv);
    out.u32s(a.unnamedWords1);
    out.u32(a.turn);
    out.u32(a.closingTurn);
    out.u32(a.amount);
    out.bytes(a.unnamedBytes3);
    out.u32(a.bidder);
    out.u32s(a.unnamedWords2);
    out.bytes(a.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tNewsStory& n) {
    readHeaderAfterTag(in, n.header);
    n.unnamedWord = in.u32();
    in.bytes(n.unnamedBytes);
    n.story = in.dbString();
    n.tail = readTail(in, frame);
}

void write(ByteSink& out, const tNewsStory& n) {
    writeRecordHeader(out, n.header);
    out.u32(n.unnamedWord);
    out.bytes(n.unnamedBytes);
    out.dbString(n.story);
    out.bytes(n.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tPreparedMissions& p) {
    readHeaderAfterTag(in, p.header);
    p.tail = readTail(in, frame);
}

void write(ByteSink& out, const tPreparedMissions& p) {
    writeRecordHeader(out, p.header);
    out.bytes(p.tail);
}

}  // namespace dbmaint
