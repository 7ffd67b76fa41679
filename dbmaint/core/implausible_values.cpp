/*
 * Judges the records of a loaded save database field by field and reports the values the game
 * could not have written. A ValueJudge is handed to the describeFields templates as their visitor
 * and keeps a running file offset, so a walk must cover the same bytes in the same order as the
 * file. Objects arrive through judgeSlot, which loads the record, or through the watcher, which
 * takes the one just read; campaign and hexes arrive through judgeFixedRecords. These routes meet
 * in judgeRecord and report through one callback, which the vector-returning functions use to
 * collect.
 */
#include "implausible_values.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "fixed_record_places.h"
#include "object_reader.h"

namespace dbmaint {

namespace {

constexpr std::size_t kWord = 4;
// The two size words before every framed record's class tag.
constexpr std::size_t kSizeWordsBytes = 2 * kWord;

using Found = std::function<void(const ImplausibleValue&)>;
using RecordName = std::function<std::string()>;

// Walks a record's description in file order, from its first size word on,
// keeping the offset of every field, and tells `found` of every value no
// record of the game could hold. Steps the description does not name are
// passed over with skip().
class ValueJudge {
  public:
    // A record that begins at `offset` and whose declared size is `size`.
    ValueJudge(std::size_t offset, std::int32_t size, const tMapObject& map,
               const RecordName& record, const Found& found)
        : start_(offset),
          end_(offset + kSizeWordsBytes + static_cast<std::size_t>(std::max(size, 0))),
          at_(offset),
          map_(map),
          record_(record),
          found_(found) {}

    // A field without a rule of its own only moves the offset by its size in the file; a wrong
    // step would shift the offset told for later fields of the record.
    void byte(std::string_view /*name*/, std::uint8_t /*field*/) { at_ += 1; }
    void word(std::string_view /*name*/, std::int32_t /*field*/) { at_ += kWord; }
    template <std::size_t N>
    void words(std::string_view /*name*/, const std::array<std::int32_t, N>& /*field*/) {
        at_ += N * kWord;
    }
    template <std::size_t N>
    void bytes(std::string_view /*name*/, const std::array<std::uint8_t, N>& /*field*/) {
        at_ += N;
    }
    void text(std::string_view name, const DbString& field) {
        // The length word belongs to the text: at offset 1040 a text of 20 bytes ends at 1064, so
        // in a record that ends at 1058 it is told with the value 20.
        passOver(name, kWord + field.size(), field.size(), Implausibility::TextPastRecord);
    }
    template <std::size_t N>
    void fixedText(std::string_view /*name*/, const std::array<std::uint8_t, N>& /*field*/) {
        at_ += N;
    }
    void texts(std::string_view name, const TextList& field) {
        // A count word, one word for each text and the texts' own bytes: three texts of 10 bytes
        // in all take 4 + 12 + 10 = 26.
        const std::size_t bytes = kWord + kWord * field.size() + field.textBytes();
        passOver(name, bytes, field.size(), Implausibility::ListPastRecord);
    }
    void code(std::string_view name, std::int32_t field, CodeField code) {
        judgeCode(name, at_, field, code.names);
        at_ += kWord;
    }
    void codes(std::string_view name, const std::vector<std::int32_t>& field, CodeField code) {
        for (std::size_t i = 0; i < field.size(); ++i) {
            // The count word comes first, so a list at offset 100 has its items at 104, 108 and
            // on; at_ stays at the list's beginning, which passOver needs.
            judgeCode(name, at_ + kWord * (i + 1), field[i], code.names);
        }
        passOver(name, kWord * (field.size() + 1), field.size(), Implausibility::ListPastRecord);
    }
    void mapCoordinate(std::string_view name, std::int32_t field, MapAxis axis) {
        const std::int32_t size = axis == MapAxis::Column ? map_.columns : map_.rows;
        // Coordinates count from 0: with 7 rows, 6 passes and 7 is told. With a size of zero or
        // less every coordinate is told.
        if (field < 0 || field >= size) tell(at_, name, field, Implausibility::OffTheMap);
        at_ += kWord;
    }
    // Derived values take no bytes in the file, so the derived functions leave at_ alone.
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    // A derived value has no place of its own: it is told at its record's.
    void derivedCode(std::string_view name, std::int32_t value, CodeField code) {
        judgeCode(name, start_, value, code.names);
    }
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

    void skip(std::size_t bytes) { at_ += bytes; }

  private:
    void judgeCode(std::string_view name, std::size_t at, std::int32_t value, CodeNames names) {
        if (!isNamedCode(value, names)) tell(at, name, value, Implausibility::NoName);
    }

    // A text or a list that begins inside the record and ends past it; only
    // the first is told, since every field after it lies past the end too.
    void passOver(std::string_view name, std::size_t bytes, std::size_t count, Implausibility why) {
        // A field that ends exactly on end_ passes. Codes and coordinates are not compared with
        // end_ and are judged wherever they lie.
        if (!toldPastEnd_ && at_ < end_ && at_ + bytes > end_) {
            toldPastEnd_ = true;
            tell(at_, name, static_cast<std::int64_t>(count), why);
        }
        at_ += bytes;
    }

    // The record's name is built only here, so a record with nothing to tell costs no string. The
    // field name is kept as a view and must outlive the value told.
    void tell(std::size_t at, std::string_view name, std::int64_t value, Implausibility why) {
        found_(ImplausibleValue{at, record_(), name, std::to_string(value), why});
    }

    std::size_t start_;
    // One past the last byte by the declared size, which does not count the two size words: a
    // record at 1000 with size 50 ends at 1058. A negative size counts as 0.
    std::size_t end_;
    std::size_t at_;
    // Held by reference, so the judge must not outlive them; judgeRecord keeps it local for that
    // reason.
    const tMapObject& map_;
    const RecordName& record_;
    const Found& found_;
    bool toldPastEnd_ = false;
};

// Brings the offset from the first size word to just after the object id, where a record's own
// fields begin.
void walkHeader(ValueJudge& judge, const RecordHeader& header) {
    describeSizeWords(judge, header);
    describeTagAndHeader(judge, header);
    describeObjectId(judge, header);
}

// Each record from its header on, in the order its writer writes it.
template <typename Record>
void walkRecord(ValueJudge& judge, const Record& record) {
    walkHeader(judge, record.header);
    describeFields(judge, record);
}

// Overload resolution prefers this to the template for a ship. The systems block between the
// ship's fields and its supplies is not judged, but without the skip the offsets of supplies and
// fighter bays would come out too low.
void walkRecord(ValueJudge& judge, const tShip& ship) {
    walkHeader(judge, ship.header);
    describeFields(judge, ship);
    judge.skip(kSystemsBlockSize);
    describeFields(judge, ship.supplies);
    for (const FighterBay& bay : ship.fighterBays) describeFields(judge, bay);
}

// The captain's own description comes after the bids and the ship summaries, so these calls cannot
// be regrouped without giving wrong offsets.
void walkRecord(ValueJudge& judge, const tServCharacter& c) {
    walkHeader(judge, c.header);
    describeFields(judge, c.leading);
    for (std::size_t i = 0; i < c.bids.size(); ++i) {
        // The short form takes five bytes: one passed over, then the id word.
        if (isShortFirstBid(c.layoutStyle, i == 0)) {
            judge.skip(1);
            judge.word("bid_id", c.bids[i].bidId);
        } else {
            describeFields(judge, c.bids[i]);
        }
    }
    if (c.hasShipCountWord) judge.skip(kWord);
    for (const ShipSummary& summary : c.ships) describeFields(judge, summary);
    describeFields(judge, c);
    // For an AI captain the walk ends here; the others go on to the human part, which lies one
    // word further on in the Build37 layout.
    if (c.isAiCaptain) return;
    if (c.layoutStyle == LayoutStyle::Build37) judge.skip(kWord);
    describeFields(judge, c.human);
}

template <typename Record>
void judgeRecord(const Record& record, std::size_t offset, const tMapObject& map,
                 const RecordName& name, const Found& found) {
    ValueJudge judge(offset, record.header.declaredSizeAsRead, map, name, found);
    walkRecord(judge, record);
}

template <typename Record>
void judgeObject(const Record& record, ObjectKind kind, std::size_t offset, const tMapObject& map,
                 const Found& found) {
    // Called only when a value is told. It refers to `record`, so it must not be kept after
    // judgeObject returns.
    const RecordName name = [&] {
        return std::string(kindNames(kind).one) + ' ' + std::to_string(record.header.objectId);
    };
    judgeRecord(record, offset, map, name, found);
}

// Calls `judge` with the record type of the kind, for the kinds whose fields
// are described.
template <typename Judge>
void forRecordOfKind(ObjectKind kind, const Judge& judge) {
    // The type travels as an empty std::type_identity value, which lets a generic lambda recover
    // it as decltype(kind)::type without making a record.
    switch (kind) {
        case ObjectKind::News:
            return judge(std::type_identity<tNewsStory>{});
        case ObjectKind::Character:
            return judge(std::type_identity<tServCharacter>{});
        case ObjectKind::Ship:
            return judge(std::type_identity<tShip>{});
        case ObjectKind::Auction:
            return judge(std::type_identity<tAuctionItem>{});
        case ObjectKind::PreparedMissions:  // nothing after the object id is described
        case ObjectKind::Other:
            return;
    }
}

void judgeSlot(const ObjectSlot& slot, std::size_t offset, const tMapObject& map,
               const SessionState& session, const Found& found) {
    forRecordOfKind(slot.kind, [&](auto kind) {
        using Record = typename decltype(kind)::type;
        // A slot whose record cannot be loaded tells nothing. The result stays in a local because
        // judgeObject works on a reference to the record.
        const Loaded<Record> record = load<Record>(slot, session);
        if (record) judgeObject(*record, slot.kind, offset, map, found);
    });
}

void judgeFixedRecords(const SaveDatabase& db, const ReadNotes& notes, const Found& found) {
    const auto& offsets = notes.fixedRecordOffsets;
    // Only places below this count are judged, and it bounds the index into the offsets too. The
    // map and the political record are not judged here.
    const std::size_t whole = notes.fixedRecordsReadWhole();
    if (whole > ReadNotes::kCampaignPlace) {
        const RecordName name = [] { return std::string("campaign record"); };
        judgeRecord(db.campaign, offsets[ReadNotes::kCampaignPlace], db.map, name, found);
    }
    // Hex i has place kFirstHexPlace + i, so the loop ends at the first hex not read whole, even
    // if the array holds more.
    for (std::size_t i = 0; i < db.MapHexPtr.size() && ReadNotes::kFirstHexPlace + i < whole; ++i) {
        const std::size_t place = ReadNotes::kFirstHexPlace + i;
        const RecordName name = [&] { return fixedRecordName(db, place); };
        judgeRecord(db.MapHexPtr[i], offsets[place], db.map, name, found);
    }
}

// The texts for the two counted kinds begin with their unit, bytes or items, because
// describeImplausibleField puts the count right before them. ListPastRecord leaves the switch so
// that the function ends in a return.
const char* because(Implausibility why) {
    switch (why) {
        case Implausibility::NoName:
            return " has no name";
        case Implausibility::OffTheMap:
            return " lies outside the map";
        case Implausibility::TextPastRecord:
            return " bytes runs past the end of its record";
        case Implausibility::ListPastRecord:
            break;
    }
    return " items runs past the end of its record";
}

}  // namespace

std::string describeImplausibleField(const ImplausibleValue& value) {
    // Must name the same kinds for which because() begins with a unit; otherwise the sentence
    // loses its "of".
    const bool counted =
        value.why == Implausibility::TextPastRecord || value.why == Implausibility::ListPastRecord;
    return std::string(value.field) + (counted ? " of " : " ") + value.value + because(value.why);
}

std::string describeImplausibleValue(const ImplausibleValue& value) {
    return value.record + ": " + describeImplausibleField(value);
}

std::vector<ImplausibleValue> implausibleValues(const ObjectSlot& slot, std::size_t offset,
                                                const tMapObject& map,
                                                const SessionState& session) {
    std::vector<ImplausibleValue> values;
    // The lambda turns into a temporary std::function that lives until judgeSlot returns, long
    // enough for the judge's reference to it.
    judgeSlot(slot, offset, map, session,
              [&values](const ImplausibleValue& value) { values.push_back(value); });
    return values;
}

void forEachImplausibleValue(const SaveDatabase& db, const ReadNotes& notes,
                             const std::function<void(const ImplausibleValue&)>& found) {
    judgeFixedRecords(db, notes, found);
    // Stops at the shorter array: with 10 objects and 8 offsets noted, the last two are not
    // judged.
    for (std::size_t i = 0; i < db.objects.size() && i < notes.objectOffsets.size(); ++i) {
        judgeSlot(db.objects[i], notes.objectOffsets[i], db.map, db.session, found);
    }
}

ObjectWatcher implausibleValueWatcher(const Found& found) {
    // `found` is copied into the watcher, which is called after this function has returned.
    // Coordinates are judged against db.map as it stands at that moment, so the map has to be read
    // before the objects.
    return [found](const SaveDatabase& db, std::size_t offset, const ObjectSlot& slot,
                   const ObjectReader& reader) {
        forRecordOfKind(slot.kind, [&](auto kind) {
            using Record = typename decltype(kind)::type;
            judgeObject(reader.justRead<Record>(slot), slot.kind, offset, db.map, found);
        });
    };
}

void forEachImplausibleFixedValue(const SaveDatabase& db, const ReadNotes& notes,
                                  const Found& found) {
    judgeFixedRecords(db, notes, found);
}

std::vector<ImplausibleValue> implausibleValues(const SaveDatabase& db, const ReadNotes& notes) {
    std::vector<ImplausibleValue> values;
    forEachImplausibleValue(db, notes,
                            [&values](const ImplausibleValue& value) { values.push_back(value); });
    return values;
}

}  // namespace dbmaint
