/*
 * Builds the one table that tells a JSON reader which member names exist and how long a list under
 * each may be. A collector is run through the records' own descriptions over default-made records,
 * keeping names and dropping values, so a field described there needs no second entry here. Names
 * that no description gives are added by hand. All land in one flat table, whatever object they
 * stand in, and a name noted twice keeps the larger list length. The table holds views, not
 * copies, so each name must live as long as the program, as string literals do.
 */
#include "known_members.h"

#include <initializer_list>

#include "../core/auction_item.h"
#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/news_story.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "../core/serv_character.h"
#include "../core/ship.h"
#include "member_names.h"
#include "record_layout.h"

namespace dbmaint {

namespace {

// Each element of a list of texts, codes or records takes at least a word of
// its record.
constexpr std::uint64_t kLongestVariableList = sds::layout::kLargestDatabase / 4;
// A word of flags names at most one flag for each of its bits.
constexpr std::uint64_t kMostFlagNames = 32;
// The political record's side count is read up to this.
constexpr std::uint64_t kMostSides = 65535;
// A bid takes at least its last byte and its id (the first bid of build37).
constexpr std::uint64_t kLeastBidBytes = 1 + 4;
// A ship's summary takes at least its ten bytes, five words and the length
// words of its two texts.
constexpr std::uint64_t kLeastShipSummaryBytes = 10 + 5 * 4 + 2 * 4;

// Notes every member a record's description names.
class NameCollector {
  public:
    explicit NameCollector(KnownMembers& known) : known_(known) {}

    // The descriptions call these methods by the kind of each field, so a kind new to them needs a
    // method here before this compiles. The field values are ignored, which is why a default-made
    // record is enough.
    void byte(std::string_view name, std::uint8_t /*field*/) { known_.add(name); }
    void word(std::string_view name, std::int32_t /*field*/) { known_.add(name); }
    template <std::size_t N>
    void words(std::string_view name, const std::array<std::int32_t, N>& /*field*/) {
        // The array's size is the limit: for an array of 6 words a list of 6 elements fits and one
        // of 7 does not.
        known_.add(name, N);
    }
    template <std::size_t N>
    void bytes(std::string_view name, const std::array<std::uint8_t, N>& /*field*/) {
        // Noted without a length, unlike an array of words: with 0 elements the name counts as one
        // that holds no list.
        known_.add(name);
    }
    void text(std::string_view name, const DbString& /*field*/) { known_.add(name); }
    template <std::size_t N>
    void fixedText(std::string_view name, const std::array<std::uint8_t, N>& /*field*/) {
        known_.add(name);
    }
    void texts(std::string_view name, const TextList& /*field*/) {
        known_.add(name, kLongestVariableList);
    }
    void code(std::string_view name, std::int32_t /*field*/, CodeField code) {
        known_.add(name);
        // The name member gets this limit for every code, whether or not it is a word of flags, as
        // the collector does not look at what kind of code it is.
        known_.add(code.nameMember, kMostFlagNames);
    }
    void codes(std::string_view name, const std::vector<std::int32_t>& /*field*/, CodeField code) {
        known_.add(name, kLongestVariableList);
        // The names stand beside the codes, so their list may grow as long as the codes' own.
        known_.add(code.nameMember, kLongestVariableList);
    }
    void derivedFlag(std::string_view name, bool /*value*/) { known_.add(name); }
    void derivedNumber(std::string_view name, std::int64_t /*value*/) { known_.add(name); }
    void derivedText(std::string_view name, const std::string& /*value*/) { known_.add(name); }
    void derivedCode(std::string_view name, std::int32_t value, CodeField code) {
        this->code(name, value, code);
    }

    // The members of a record's sections (see fields.h).
    template <typename Record>
    void fields(const Record& record) {
        describeFields(*this, record);
    }
    template <typename Record>
    void record(std::string_view name, const Record& record) {
        known_.add(name);
        describeFields(*this, record);
    }
    template <typename Record>
    void records(std::string_view name, const std::vector<Record>& /*records*/) {
        // The vector of a default-made record has no element to walk, so a fresh Record supplies
        // the least element size, by its type, and then the member names.
        known_.add(name, kLongestVariableList, leastBytes(Record{}));
        this->record<Record>();
    }
    template <typename Record, std::size_t N>
    void fixedRecords(std::string_view name, const std::array<Record, N>& /*records*/,
                      FixedCount /*count*/) {
        known_.add(name, N);
        this->record<Record>();
    }
    // The object's members go into the same table as its own name, with no path, so equal names in
    // different objects share one entry and its limits.
    template <typename Describe>
    void object(std::string_view name, Describe describe) {
        known_.add(name);
        describe(*this);
    }
    template <typename Walk, typename Describe>
    void entries(std::string_view name, EntryTable table,
                 const std::vector<std::size_t>& /*places*/, Walk /*walk*/, Describe describe) {
        known_.add(name, table.count);
        known_.add(table.index);
        // Row 0 alone is described and stands for all of them; a name that appeared only in a
        // later row would be missed.
        describe(*this, std::size_t{0});
    }
    void systemPair(std::string_view name, std::uint8_t /*total*/, std::uint8_t /*undamaged*/) {
        known_.add(name, 2);
    }
    void flag(std::string_view name, bool /*field*/) { known_.add(name); }
    template <typename Enum, typename Names>
    void choice(std::string_view name, Enum /*field*/, const Names& /*names*/) {
        known_.add(name);
    }
    void optionalWord(std::string_view name, std::int32_t /*field*/, bool /*held*/) {
        known_.add(name);
    }
    // The object is described even where the record holds null, or its members would be missing
    // from the table and count as unknown. The flag's name is not noted here but by nullFlag.
    template <typename Describe>
    void nullable(std::string_view name, bool /*isNull*/, std::string_view /*flag*/,
                  Describe describe) {
        object(name, describe);
    }
    void nullFlag(std::string_view name, bool /*isNull*/, std::string_view /*nullable*/) {
        known_.add(name);
    }
    template <typename Pair>
    void derivedSystemPair(std::string_view name, Pair /*pair*/, DerivedFrom /*from*/) {
        known_.add(name, 2);
    }
    template <std::size_t N>
    void derivedName(std::string_view name, std::string_view /*value*/,
                     const std::array<NamedByte, N>& /*sources*/) {
        known_.add(name);
    }
    template <std::size_t N, typename Named>
    void unnamedRuns(std::string_view name, const std::array<std::uint8_t, N>& /*block*/,
                     const Named& /*named*/) {
        // A block of N bytes splits into at most N runs, so N bounds the list. Each run brings the
        // two members noted next.
        known_.add(name, N);
        known_.add("offset");
        known_.add("bytes");
    }

    // Takes types alone and describes a default-made record of each in turn; no name is noted for
    // the record itself, only for its members.
    template <typename... Records>
    void records() {
        (record<Records>(), ...);
    }

  private:
    template <typename Record>
    void record() {
        const Record record{};
        describeFields(*this, record);
    }

    // The overload is picked by the element's type and its value is unused. A further record type
    // passed to records() as a list needs an overload of its own. The two least sizes come to 1 +
    // 4 = 5 bytes and 10 + 20 + 8 = 38 bytes.
    static constexpr std::uint64_t leastBytes(const BidEntry& /*bid*/) { return kLeastBidBytes; }
    static constexpr std::uint64_t leastBytes(const ShipSummary& /*summary*/) {
        return kLeastShipSummaryBytes;
    }

    KnownMembers& known_;
};

// Names of members that hold no list.
void addNames(KnownMembers& known, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) known.add(name);
}

// The members the readers name themselves, beside the described fields.
void addFraming(KnownMembers& known) {
    NameCollector fields(known);
    const RecordHeader header;
    describeSizeWords(fields, header);
    describeTagAndHeader(fields, header);
    describeObjectId(fields, header);
    addNames(known, {"record", "variable_bytes_as_read", "tail", "kind", "bytes"});
}

// Typed out by hand, so a member added to this part of the document must be added here too, or a
// reader takes it for unknown and skips its value.
void addReading(KnownMembers& known) {
    addNames(known, {"file_size", "complete", "objects_declared", "objects_read", "unread",
                     "reason", "offset"});
}

void addFixedRecords(KnownMembers& known) {
    NameCollector fields(known);
    fields.records<tPrelimData, tCampaignObject, tMapObject, tMetaMapHex, tPoliticalObject,
                   AllianceRatios>();
    // No list of hexes can be longer than the largest database filled with nothing but the
    // smallest hex records.
    known.add("hexes", sds::layout::kLargestDatabase / kMinHexRecordBytes, kMinHexRecordBytes);
    known.add("side_names", kMostSides);
    // A tension writes two bytes, its percent one.
    known.add("tensions", kMostSides, 2);
    known.add("tension_percents", kMostSides, 1);
}

void addCharacter(KnownMembers& known) {
    NameCollector names(known);
    const tServCharacter character;
    describeSections(names, character);
}

void addShip(KnownMembers& known) {
    NameCollector names(known);
    const tShip ship;
    names.fields(ship);
    // Asked for by describeSections; the collector's entries() ignores the places and describes
    // row 0, so the list may start empty.
    std::vector<std::size_t> places;
    describeSections(names, ship, places);
}

}  // namespace

const KnownMembers& KnownMembers::table() {
    // A local static is made once even when several threads arrive together, and being const it
    // can then be read by all of them without a lock.
    static const KnownMembers known = [] {
        KnownMembers made;
        for (const std::string_view name : kDocumentMembers) made.add(name);
        addFraming(made);
        addReading(made);
        addFixedRecords(made);
        addCharacter(made);
        addShip(made);
        NameCollector fields(made);
        fields.records<tAuctionItem, tNewsStory>();
        return made;
    }();
    return known;
}

// Open addressing: starts at the slot given by the hash's top 12 bits, 0 to 4095, and steps on,
// from 4095 back to 0, until it meets the name or an empty slot. The search for an unknown name
// ends only at an empty slot, so the table must never fill up.
std::size_t KnownMembers::slotOf(std::string_view name, std::uint64_t hash) const {
    std::size_t slot = static_cast<std::size_t>(hash >> (64 - kSlotBits));
    for (;; slot = (slot + 1) % kSlots) {
        const Entry& entry = slots_[slot];
        if (entry.name.empty()) return slot;
        if (entry.hash == hash && entry.name.size() == name.size() &&
            sameBytes(entry.name.data(), name.data(), name.size()))
            return slot;
    }
}

// Tells two cases apart: nothing for an unknown name, 0 for a known name that holds no list.
std::optional<std::uint64_t> KnownMembers::longestList(std::string_view name) const {
    return longestListAt(slotOf(name));
}

std::size_t KnownMembers::slotOf(std::string_view name) const {
    return slotOf(name, member_hash::hashOf(name));
}

void KnownMembers::add(std::string_view name, std::uint64_t elements, std::uint64_t elementBytes) {
    const std::uint64_t hash = member_hash::hashOf(name);
    Entry& entry = slots_[slotOf(name, hash)];
    entry.hash = hash;
    entry.name = name;
    // A fresh entry starts at 0, so a name noted first as a plain member and later as a list of 6
    // ends at 6, in either order.
    entry.elements = std::max(entry.elements, elements);
    entry.elementBytes = std::max(entry.elementBytes, elementBytes);
}

}  // namespace dbmaint
