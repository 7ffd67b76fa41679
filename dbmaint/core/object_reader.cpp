#include "object_reader.h"

#include <ostream>
#include <string_view>
#include <type_traits>

#include "record_layout.h"

namespace dbmaint {

namespace {

template <typename Record>
constexpr ObjectKind kindOfRecord() {
    if constexpr (std::is_same_v<Record, tPreparedMissions>) return ObjectKind::PreparedMissions;
    if constexpr (std::is_same_v<Record, tNewsStory>) return ObjectKind::News;
    if constexpr (std::is_same_v<Record, tServCharacter>) return ObjectKind::Character;
    if constexpr (std::is_same_v<Record, tShip>) return ObjectKind::Ship;
    if constexpr (std::is_same_v<Record, tAuctionItem>) return ObjectKind::Auction;
    return ObjectKind::Other;
}

// True when it warned.
bool warnAboutSize(std::int32_t size, std::ostream& console) {
    const char* what = nullptr;
    if (size < kSmallestObjectSize) {
        what = "DANGEROUSLY SMALL OBJECT DETECTED...";
    } else if (size > kLargestSafeObjectSize) {
        what = "DANGEROUSLY LARGE OBJECT DETECTED...";
    } else {
        return false;
    }
    console << what << size << " bytes, \n"
            << "the resulting DB may be corrupt\n\n"
            << std::flush;
    return true;
}

ObjectReadResult endOfFile(std::ostream& console) {
    console << "END OF FILE\n" << std::flush;
    return ObjectReadResult::EndOfFile;
}

// Reads the record after its class tag; the record takes the one size in
// both size words and the canonical tag.
template <typename Record>
void readRecord(ByteCursor& in, const RecordFrame& frame, const SessionState& session,
                Record& record) {
    record.header.declaredSizeAsRead = frame.size;
    record.header.sizeCopyAsRead = frame.size;
    record.header.classTag.assign(canonicalTag(kindOfRecord<Record>()));
    if constexpr (std::is_same_v<Record, tServCharacter>) {
        read(in, frame, session, record);
    } else {
        read(in, frame, record);
    }
}

// What the object reader knows of an object once its tag is read.
struct Framed {
    std::size_t start = 0;
    RecordFrame frame;
    // Whether the size words and the tag are as the record writes them.
    bool asWritten = false;
    std::size_t settledBefore = 0;
};

// Reads the record into `scratch`; the slot keeps the object as its bytes
// where it writes back as them, and takes the record otherwise.
template <typename Record>
void readInto(ByteCursor& in, const Framed& framed, const SessionState& session,
              ObjectReader::Scratch& scratch, ObjectSlot& slot) {
    Record& record = std::get<Record>(scratch);
    readRecord(in, framed.frame, session, record);
    if (in.failed()) return;
    if (framed.asWritten && in.settledReads() == framed.settledBefore) {
        slot.asRead = in.data().subspan(framed.start, in.position() - framed.start);
        slot.facts = factsOfRecord(record);
        return;
    }
    slot.record = std::move(record);
}

// Notes an object whose fields, read to `end`, run past the size reading
// settled on.
void notePastSize(const ObjectSlot& slot, const RecordFrame& frame, std::size_t end,
                  ReadNotes& notes) {
    const std::int64_t past = bytesPastSize(frame.size, end - frame.tagStart);
    if (past <= 0) return;
    notes.notes.push_back({frame.tagStart - sds::layout::kSizeWordsBytes,
                           noted::FieldsPastSize{std::string(kindNames(slot.kind).one) + ' ' +
                                                     std::to_string(objectId(slot)),
                                                 frame.size, past}});
}

ObjectReadResult readObjectAt(ByteCursor& in, const SessionState& session, std::ostream& console,
                              ObjectSlot& slot, ReadNotes* notes, ObjectReader::Scratch& scratch) {
    slot = ObjectSlot{};
    const std::size_t start = in.position();
    const auto note = [&](auto what) {
        if (notes != nullptr) notes->notes.push_back({start, std::move(what)});
    };
    // The file may end where an object would begin; ending anywhere inside
    // one cuts it off.
    const auto cutOff = [&] {
        note(noted::ObjectCutOff{in.size()});
        return endOfFile(console);
    };
    const bool atEnd = in.atEnd();
    const std::int32_t declared = in.i32();
    const std::int32_t copy = in.i32();
    // Size words cut off by the end of the file hold no values to compare.
    if (in.failed()) return atEnd ? endOfFile(console) : cutOff();
    std::int32_t size = declared;
    if (declared != copy) {
        console << "SIZE MISMATCH IN OBJECT," << declared << " vs " << copy << "\n"
                << "STAND BY WHILE THIS IS CORRECTED...\n\n"
                << std::flush;
        size = reconcileObjectSizes(declared, copy);
        note(noted::SizeMismatch{declared, copy, size});
    }
    if (in.atEnd()) return cutOff();
    if (warnAboutSize(size, console)) note(noted::DangerousSize{size});

    Framed framed{start, {in.position(), size}, false, in.settledReads()};
    const std::string_view tag = in.dbStringView();
    slot.kind = kindOfTag(tag);
    framed.asWritten = declared == copy && tag == canonicalTag(slot.kind);
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            readInto<tPreparedMissions>(in, framed, session, scratch, slot);
            break;
        case ObjectKind::News:
            readInto<tNewsStory>(in, framed, session, scratch, slot);
            break;
        case ObjectKind::Character:
            readInto<tServCharacter>(in, framed, session, scratch, slot);
            break;
        case ObjectKind::Ship:
            readInto<tShip>(in, framed, session, scratch, slot);
            break;
        case ObjectKind::Auction:
            readInto<tAuctionItem>(in, framed, session, scratch, slot);
            break;
        case ObjectKind::Other:
            if (in.failed()) break;
            console << "***Encountered an unknown object type:" << tag << "\n" << std::flush;
            note(noted::UnknownTag{std::string(tag)});
            return ObjectReadResult::UnknownTag;
    }
    if (in.failed()) {
        // An object cut off by the end of the file is dropped: the written
        // database never holds invented bytes.
        slot = ObjectSlot{};
        return cutOff();
    }
    if (notes != nullptr) {
        // Most objects end within their size: the note is made only for one that does not.
        if (bytesPastSize(framed.frame.size, in.position() - framed.frame.tagStart) > 0) {
            notePastSize(slot, framed.frame, in.position(), *notes);
        }
        notes->objectOffsets.push_back(start);
    }
    return ObjectReadResult::Read;
}

// The record of a slot kept as its bytes, read from them again. Its size
// words agreed and its tag was the canonical one when it was first read, and
// every field it read lay in those bytes.
template <typename Record>
std::optional<Record> parse(const ObjectSlot& slot, const SessionState& session) {
    if (slot.kind != kindOfRecord<Record>() || slot.bytes().empty()) return std::nullopt;
    ByteCursor in(slot.bytes());
    const std::int32_t size = in.i32();
    in.skip(4);  // the size copy
    const RecordFrame frame{in.position(), size};
    in.dbStringView();  // the class tag
    Record record;
    readRecord(in, frame, session, record);
    if (in.failed()) return std::nullopt;
    return record;
}

}  // namespace

ObjectReadResult ObjectReader::read(ByteCursor& in, ObjectSlot& slot) {
    return readObjectAt(in, session_, console_, slot, notes_, scratch_);
}

std::size_t ObjectReader::tailBytes(const ObjectSlot& slot) const {
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            return justRead<tPreparedMissions>(slot).tail.size();
        case ObjectKind::News:
            return justRead<tNewsStory>(slot).tail.size();
        case ObjectKind::Character:
            return justRead<tServCharacter>(slot).tail.size();
        case ObjectKind::Ship:
            return justRead<tShip>(slot).tail.size();
        case ObjectKind::Auction:
            return justRead<tAuctionItem>(slot).tail.size();
        case ObjectKind::Other:
            break;
    }
    return 0;
}

template <typename Record>
Loaded<Record> load(const ObjectSlot& slot, const SessionState& session) {
    Loaded<Record> loaded;
    if (slot.holdsRecord()) {
        loaded.held = recordOf<Record>(slot);
    } else {
        loaded.parsed = parse<Record>(slot, session);
    }
    return loaded;
}

template <typename Record>
Record* edit(ObjectSlot& slot, const SessionState& session) {
    if (!slot.holdsRecord()) {
        std::optional<Record> record = parse<Record>(slot, session);
        if (!record) return nullptr;
        slot.record = std::move(*record);
        slot.asRead = {};
    }
    return recordOf<Record>(slot);
}

template Loaded<tPreparedMissions> load(const ObjectSlot&, const SessionState&);
template tPreparedMissions* edit(ObjectSlot&, const SessionState&);
template Loaded<tNewsStory> load(const ObjectSlot&, const SessionState&);
template tNewsStory* edit(ObjectSlot&, const SessionState&);
template Loaded<tServCharacter> load(const ObjectSlot&, const SessionState&);
template tServCharacter* edit(ObjectSlot&, const SessionState&);
template Loaded<tShip> load(const ObjectSlot&, const SessionState&);
template tShip* edit(ObjectSlot&, const SessionState&);
template Loaded<tAuctionItem> load(const ObjectSlot&, const SessionState&);
template tAuctionItem* edit(ObjectSlot&, const SessionState&);

}  // namespace dbmaint
