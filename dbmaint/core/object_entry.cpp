/*
 * Turns the tagged objects of a save database into slots and back. Reading settles the two size
 * words, picks a record type by the class tag, parses it and, when given a scratch buffer, encodes
 * the record again to see whether the original bytes can stand in for it. A slot read whole
 * therefore holds either its record or a view into the input with a few cached facts, and writing,
 * fact queries, loading and editing all branch on which. Such a view needs the input buffer to
 * outlive the slot.
 */
#include "object_entry.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace dbmaint {

namespace {

// The five known tags in the order they are tried. The closing "@@" is not
// compared, and a zero byte in the tag ends the comparison as a mismatch.
struct KnownTag {
    std::string_view tag;
    ObjectKind kind;
};
constexpr KnownTag kKnownTags[] = {
    {kPreparedMissionsTag, ObjectKind::PreparedMissions},
    {kServCharacterTag, ObjectKind::Character},
    {kAuctionItemTag, ObjectKind::Auction},
    {kNewsStoryTag, ObjectKind::News},
    {kShipTag, ObjectKind::Ship},
};

bool tagMatches(const DbString& tag, std::string_view known) {
    if (tag.size() != known.size()) return false;
    // The bound is written i + 2 so that the unsigned arithmetic cannot wrap; a tag that differs
    // from a known one only in its last two bytes still matches.
    for (std::size_t i = 0; i + 2 < known.size(); ++i) {
        if (tag[i] == '\0' || tag[i] != known[i]) return false;
    }
    return true;
}

std::string_view canonicalTag(ObjectKind kind) {
    for (const KnownTag& known : kKnownTags) {
        if (known.kind == kind) return known.tag;
    }
    return {};
}

// True when it warned.
bool warnAboutSize(std::int32_t size, std::ostream& console) {
    const char* what = nullptr;
    if (size < kSmallestObjectSize) {
        what = "DANGEROUSLY SMALL OBJECT DETECTED...";
    } else if (size > 16383) {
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

template <typename Record>
ObjectFacts factsOfRecord(const Record& record) {
    // Fields that do not apply to the record's kind keep their defaults. Cached facts and those
    // taken from a held record both come from here, so they follow the same rules.
    ObjectFacts facts;
    facts.objectId = record.header.objectId;
    if constexpr (std::is_same_v<Record, tServCharacter>) {
        facts.aiCaptain = record.isAiCaptain;
        facts.holdsFixedInstallation =
            std::any_of(record.ships.begin(), record.ships.end(),
                        [](const ShipSummary& s) { return isFixedInstallation(s.hullClass); });
    } else if constexpr (std::is_same_v<Record, tShip>) {
        facts.captainId = record.captainId;
        facts.hullClass = record.hullClass;
    }
    return facts;
}

// Where an object begins in the input, and, when given, a buffer to encode
// its record into: a record that encodes to exactly the bytes it was read
// from is kept as those bytes and its facts, and let go.
struct ObjectPlace {
    std::size_t start = 0;
    Bytes* encoded = nullptr;
};

template <typename Record, typename... Context>
void readRecord(ByteCursor& in, const RecordFrame& frame, ObjectPlace place, ObjectEntry& slot,
                Context&... context) {
    Record record;
    // The header is seeded with the settled size and the canonical tag, not with the bytes as
    // read, so the encoding below can differ from an input whose size words disagree or whose tag
    // ends differently.
    record.header.declaredSizeAsRead = frame.size;
    record.header.sizeCopyAsRead = frame.size;
    record.header.classTag = DbString(canonicalTag(slot.kind));
    read(in, frame, context..., record);
    if (in.failed()) return;
    if (place.encoded != nullptr) {
        const auto asRead = in.data().subspan(place.start, in.position() - place.start);
        place.encoded->clear();
        ByteSink out(*place.encoded);
        write(out, record);
        // The four-iterator form also compares lengths, so an encoding that is merely a prefix of
        // the input counts as different.
        if (std::equal(place.encoded->begin(), place.encoded->end(), asRead.begin(),
                       asRead.end())) {
            // The view runs on to the end of the input, beyond this object; length marks where the
            // object stops.
            slot.from = in.data().subspan(place.start);
            slot.length = asRead.size();
            slot.cached = factsOfRecord(record);
            return;
        }
    }
    slot.record = std::move(record);
}

}  // namespace

// The order of the tests decides mixed cases: 10 and 200 give 200, 40000 and 500 give 500, but
// 40000 and 10 give 40000 because the small copy is rejected first. If both are below 32 the copy
// is returned, still too small.
std::int32_t reconcileObjectSizes(std::int32_t declared, std::int32_t copy) {
    if (declared < kSmallestObjectSize) return copy;
    if (copy < kSmallestObjectSize) return declared;
    if (declared > 32767) return copy;
    return declared;
}

ObjectKind kindOfTag(const DbString& tag) {
    for (const KnownTag& known : kKnownTags) {
        if (tagMatches(tag, known.tag)) return known.kind;
    }
    return ObjectKind::Other;
}

namespace {

ObjectReadResult readObjectAt(ByteCursor& in, const SessionState& session, std::ostream& console,
                              ObjectEntry& slot, ReadNotes* notes, Bytes* encoded) {
    slot = ObjectEntry{};
    const std::size_t start = in.position();
    const ObjectPlace place{start, encoded};
    const auto note = [&](ReadNote::Kind kind, std::int64_t value = 0, std::int64_t other = 0,
                          std::int64_t settled = 0, std::string text = {}) {
        if (notes != nullptr) {
            notes->notes.push_back({kind, start, value, other, settled, std::move(text)});
        }
    };
    // The file may end where an object would begin; ending anywhere inside
    // one cuts it off.
    const auto cutOff = [&] {
        note(ReadNote::Kind::ObjectCutOff, static_cast<std::int64_t>(in.size()));
        return endOfFile(console);
    };
    // Taken before the size words are read, since reading moves the cursor: no bytes left is the
    // normal end, while, say, three leftover bytes are a cut-off object and earn a note.
    const bool atEnd = in.atEnd();
    const std::int32_t declared = in.u32();
    const std::int32_t copy = in.u32();
    // Size words cut off by the end of the file hold no values to compare.
    if (in.failed()) return atEnd ? endOfFile(console) : cutOff();
    std::int32_t size = declared;
    if (declared != copy) {
        console << "SIZE MISMATCH IN OBJECT," << declared << " vs " << copy << "\n"
                << "STAND BY WHILE THIS IS CORRECTED...\n\n"
                << std::flush;
        size = reconcileObjectSizes(declared, copy);
        note(ReadNote::Kind::SizeMismatch, declared, copy, size);
    }
    if (in.atEnd()) return cutOff();
    if (warnAboutSize(size, console)) note(ReadNote::Kind::DangerousSize, size);

    const RecordFrame frame{in.position(), size};
    const DbString tag = in.dbString();
    slot.kind = kindOfTag(tag);
    // Parsing fills a copy, and the caller's slot receives it only once the whole object has been
    // read.
    ObjectEntry entry = slot;
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            readRecord<tPreparedMissions>(in, frame, place, entry);
            break;
        case ObjectKind::News:
            readRecord<tNewsStory>(in, frame, place, entry);
            break;
        case ObjectKind::Character:
            readRecord<tServCharacter>(in, frame, place, entry, session);
            break;
        case ObjectKind::Ship:
            readRecord<tShip>(in, frame, place, entry);
            break;
        case ObjectKind::Auction:
            readRecord<tAuctionItem>(in, frame, place, entry);
            break;
        case ObjectKind::Other:
            // A tag cut short by the end of the file can land here too, and must be reported as a
            // cut-off object rather than as an unknown type.
            if (in.failed()) break;
            console << "***Encountered an unknown object type:" << tag << "\n" << std::flush;
            note(ReadNote::Kind::UnknownTag, 0, 0, 0, tag);
            return ObjectReadResult::UnknownTag;
    }
    if (in.failed()) {
        // An object cut off by the end of the file is dropped: the written
        // database never holds invented bytes.
        slot = ObjectEntry{};
        return cutOff();
    }
    if (notes != nullptr) notes->objectOffsets.push_back(start);
    slot = std::move(entry);
    return ObjectReadResult::Read;
}

}  // namespace

ObjectReadResult readObject(ByteCursor& in, const SessionState& session, std::ostream& console,
                            ObjectEntry& slot, ReadNotes* notes) {
    // Without a scratch buffer readRecord skips the comparison, so an object read this way always
    // holds its record; reread relies on this.
    return readObjectAt(in, session, console, slot, notes, nullptr);
}

ObjectReadResult ObjectReader::read(ByteCursor& in, ObjectEntry& slot) {
    return readObjectAt(in, session_, console_, slot, notes_, &encoded_);
}

void writeObject(ByteSink& out, const ObjectEntry& slot) {
    // A slot with neither record nor bytes, such as a default one, has length 0 and passes on an
    // empty span.
    if (!slot.holdsRecord()) {
        out.bytes(slot.bytes());
        return;
    }
    std::visit(
        [&out](const auto& boxed) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(boxed)>, std::monostate>) {
                write(out, boxed.get());
            }
        },
        slot.record);
}

ObjectFacts factsOf(const ObjectEntry& slot) {
    // The cached facts count only while no record is held; edit leaves them as they were, so a
    // held record must be asked directly.
    if (!slot.holdsRecord()) return slot.cached;
    return std::visit(
        [](const auto& boxed) {
            if constexpr (std::is_same_v<std::decay_t<decltype(boxed)>, std::monostate>) {
                return ObjectFacts{};
            } else {
                return factsOfRecord(boxed.get());
            }
        },
        slot.record);
}

std::int32_t objectId(const ObjectEntry& slot) {
    return factsOf(slot).objectId;
}

namespace {

// The slot's object read again from its bytes, into a slot of its own.
std::optional<ObjectEntry> reread(const ObjectEntry& slot, const SessionState& session) {
    if (slot.from.empty()) return std::nullopt;
    ByteCursor in(slot.from);
    std::ostream quiet(nullptr);  // its lines were printed when it was first read
    ObjectEntry again;
    if (readObject(in, session, quiet, again) != ObjectReadResult::Read) return std::nullopt;
    return again;
}

}  // namespace

template <typename Record>
Loaded<Record> load(const ObjectEntry& slot, const SessionState& session) {
    Loaded<Record> loaded;
    if (slot.holdsRecord()) {
        // This pointer leads into the slot and lasts only as long as the slot's record does,
        // whereas a reparsed record is owned by the result. Asking for the wrong record type gives
        // an empty result either way.
        loaded.held = recordOf<Record>(slot);
    } else if (std::optional<ObjectEntry> again = reread(slot, session)) {
        if (Record* record = recordOf<Record>(*again)) loaded.parsed = std::move(*record);
    }
    return loaded;
}

template <typename Record>
Record* edit(ObjectEntry& slot, const SessionState& session) {
    if (!slot.holdsRecord()) {
        std::optional<ObjectEntry> again = reread(slot, session);
        // The type is checked before anything is moved, so a failed edit leaves the slot as it
        // was.
        if (!again || recordOf<Record>(*again) == nullptr) return nullptr;
        slot.record = std::move(again->record);
    }
    return recordOf<Record>(slot);
}

// The templates are defined in this file, so each record type needs its pair of instantiations
// here for other files to link.
template Loaded<tPreparedMissions> load(const ObjectEntry&, const SessionState&);
template tPreparedMissions* edit(ObjectEntry&, const SessionState&);
template Loaded<tNewsStory> load(const ObjectEntry&, const SessionState&);
template tNewsStory* edit(ObjectEntry&, const SessionState&);
template Loaded<tServCharacter> load(const ObjectEntry&, const SessionState&);
template tServCharacter* edit(ObjectEntry&, const SessionState&);
template Loaded<tShip> load(const ObjectEntry&, const SessionState&);
template tShip* edit(ObjectEntry&, const SessionState&);
template Loaded<tAuctionItem> load(const ObjectEntry&, const SessionState&);
template tAuctionItem* edit(ObjectEntry&, const SessionState&);

// Each round tests both ends and the middle, then drops all three. With ids 10, 20, 30, 40, 50 in
// slots 0..4, looking for 20 meets 30 in the middle and narrows to 1..1, where it is found; 25
// narrows to the same slot and fails because it exceeds 20. An empty array with 0..-1 passes the
// bounds test and skips the loop.
const ObjectEntry* findObject(const std::vector<ObjectEntry>& objects, std::int64_t lo,
                              std::int64_t hi, std::int32_t id) {
    const auto last = static_cast<std::int64_t>(objects.size()) - 1;
    if (lo < 0 || hi > last) return nullptr;
    while (lo <= hi) {
        const auto idAt = [&](std::int64_t k) {
            return objectId(objects[static_cast<std::size_t>(k)]);
        };
        const std::int64_t mid = (lo + hi) / 2;
        if (id < idAt(lo) || id > idAt(hi)) return nullptr;
        if (id == idAt(lo)) return &objects[static_cast<std::size_t>(lo)];
        if (id == idAt(hi)) return &objects[static_cast<std::size_t>(hi)];
        if (id == idAt(mid)) return &objects[static_cast<std::size_t>(mid)];
        if (id < idAt(mid)) {
            ++lo;
            hi = mid - 1;
        } else {
            lo = mid + 1;
            --hi;
        }
    }
    return nullptr;
}

ObjectEntry* findObject(std::vector<ObjectEntry>& objects, std::int64_t lo, std::int64_t hi,
                        std::int32_t id) {
    // The const reference picks the const overload; without it this function would call itself.
    const auto& constObjects = objects;
    return const_cast<ObjectEntry*>(findObject(constObjects, lo, hi, id));
}

}  // namespace dbmaint
