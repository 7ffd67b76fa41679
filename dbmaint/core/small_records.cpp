// Readers and writers of the three records that are only carried through:
// auction bids, news stories and prepared missions.
#include "auction_item.h"
#include "news_story.h"
#include "prepared_missions.h"
#include "variable_bytes.h"

namespace dbmaint {

// The variable bytes are counted anew and set against the count kept from reading, so a text that
// grew or shrank is reflected in the size written. Both words carry this one result.
SizeWords sizeWords(const tAuctionItem& auction) {
    const std::int32_t size =
        declaredSizeNow(auction.header, auction.stringBytesAsRead, variableBytesOf(auction));
    return {size, size};
}

SizeWords sizeWords(const tNewsStory& news) {
    const std::int32_t size =
        declaredSizeNow(news.header, news.stringBytesAsRead, variableBytesOf(news));
    return {size, size};
}

void read(ByteCursor& in, const RecordFrame& frame, tAuctionItem& auction) {
    readHeaderAfterTag(in, auction.header);
    readFields(in, auction);
    auction.tail = readTail(in, frame);
    // Counted once the fields are filled: taken earlier, it would miss the texts just read, and
    // sizeWords would measure later edits from a wrong base.
    auction.stringBytesAsRead = variableBytesOf(auction);
}

void write(ByteSink& out, const tAuctionItem& auction) {
    writeRecordHeader(out, auction.header, sizeWords(auction));
    writeFields(out, auction);
    out.bytes(auction.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tNewsStory& news) {
    readHeaderAfterTag(in, news.header);
    readFields(in, news);
    news.tail = readTail(in, frame);
    news.stringBytesAsRead = variableBytesOf(news);
}

void write(ByteSink& out, const tNewsStory& news) {
    writeRecordHeader(out, news.header, sizeWords(news));
    writeFields(out, news);
    out.bytes(news.tail);
}

void read(ByteCursor& in, const RecordFrame& frame, tPreparedMissions& missions) {
    readHeaderAfterTag(in, missions.header);
    // Nothing after the header is parsed into fields; it is kept as the tail and written back from
    // there.
    missions.tail = readTail(in, frame);
}

void write(ByteSink& out, const tPreparedMissions& missions) {
    // No size words are worked out here, since this record has no parsed text or list that could
    // change its length.
    writeRecordHeader(out, missions.header);
    out.bytes(missions.tail);
}

}  // namespace dbmaint
