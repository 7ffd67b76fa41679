// Readers and writers of the three records that are only carried through:
// auction bids, news stories and prepared missions.
#include "auction_item.h"
#include "news_story.h"
#include "prepared_missions.h"

namespace dbmaint {

void read(ByteCursor& in, const RecordFrame& frame, tAuctionItem& auction) {
    readHeaderAfterTag(in, auction.header);
    in.bytes(auction.unnamedBytes1);
    in.dbString(auction.shipText);
    in.bytes(auction.unnamedBytes2);
    auction.shipId = in.i32();
    auction.bpv = in.i32();
    in.i32s(auction.unnamedWords1);
    auction.turn = in.i32();
    auction.closingTurn = in.i32();
    auction.amount = in.i32();
    in.bytes(auction.unnamedBytes3);
    auction.bidder = in.i32();
    in.i32s(auction.unnamedWords2);
    auction.tail = readTail(in, frame);
}

void write(ByteSink& out, const tAuctionItem& auction) {
    writeRecordHeader(out, auction.header);
    out.bytes(auction.unnamedBytes1);
    out.dbString(auction.shipText);
    out.bytes(auction.unnamedBytes2);
    out.i32(auction.shipId);
    out.i32(auction.bpv);
    out.i32s(auction.unnamedWords1);
    out.i32(auction.turn);
    out.i32(auction.closingTurn);
    out.i32(auction.amount);
    out.bytes(auction.unnamedBytes3);
    out.i32(auction.bidder);
    out.i32s(auction.unnamedWords2);
    out.bytes(auction.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tNewsStory& news) {
    readHeaderAfterTag(in, news.header);
    news.unnamedWord = in.i32();
    in.bytes(news.unnamedBytes);
    in.dbString(news.story);
    news.tail = readTail(in, frame);
}

void write(ByteSink& out, const tNewsStory& news) {
    writeRecordHeader(out, news.header);
    out.i32(news.unnamedWord);
    out.bytes(news.unnamedBytes);
    out.dbString(news.story);
    out.bytes(news.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tPreparedMissions& missions) {
    readHeaderAfterTag(in, missions.header);
    missions.tail = readTail(in, frame);
}

void write(ByteSink& out, const tPreparedMissions& missions) {
    writeRecordHeader(out, missions.header);
    out.bytes(missions.tail);
}

}  // namespace dbmaint
