#include "salvage.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include "class_tags.h"
#include "fixed_record_places.h"
#include "implausible_values.h"
#include "record_header.h"
#include "tag_text.h"

namespace dbmaint {

namespace {

// The two size words before every object's class tag.
constexpr std::size_t kSizeWordsBytes = 8;
// Every object holds at least its size words, its class tag's length word and
// the record header.
constexpr std::size_t kSmallestObject = 8 + 4 + 14;
// A range names at most this many of the objects inside it, so that a line
// stays short however much was lost.
constexpr std::size_t kObjectsNamedPerRange = 6;

// "ship 206", or "ship" where the id cannot be read.
std::string kindAndId(const FramedObject& object) {
    std::string said = kindNames(object.kind).one;
    if (object.objectId) said += ' ' + std::to_string(*object.objectId);
    return said;
}

// "1 byte", "82 bytes"
std::string bytesCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// "0x0A"
std::string hexByte(std::uint8_t value) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    return std::string("0x") + kDigits[value >> 4] + kDigits[value & 15];
}

// A cursor over the file standing at `offset`.
ByteCursor cursorAt(std::span<const std::uint8_t> file, std::size_t offset) {
    ByteCursor in(file);
    in.skip(std::min(offset, file.size()));
    return in;
}

struct SizeWordsAt {
    std::int32_t declared = 0;
    std::int32_t copy = 0;
    bool read = false;
    // The one size the object reader settles on.
    std::int32_t settled() const {
        return declared == copy ? declared : reconcileObjectSizes(declared, copy);
    }
};

SizeWordsAt sizeWordsAt(std::span<const std::uint8_t> file, std::size_t offset) {
    ByteCursor in = cursorAt(file, offset);
    SizeWordsAt words;
    words.declared = in.i32();
    words.copy = in.i32();
    words.read = !in.failed();
    return words;
}

// Where an object of this size, beginning at the offset, ends; past the end
// of any file for a negative size.
std::size_t endBySize(std::size_t offset, std::int32_t size) {
    if (size < 0) return SIZE_MAX;
    return offset + kSizeWordsBytes + static_cast<std::size_t>(size);
}

FramedObject framingAt(std::span<const std::uint8_t> file, std::size_t offset) {
    FramedObject framed;
    framed.offset = offset;
    ByteCursor in = cursorAt(file, offset);
    in.skip(kSizeWordsBytes);
    const std::string_view tag = in.dbStringView();
    if (in.failed()) return framed;
    framed.tag.assign(tag);
    framed.kind = kindOfTag(tag);
    RecordHeader header;
    readHeaderAfterTag(in, header);
    if (!in.failed()) framed.objectId = header.objectId;
    return framed;
}

// Where an object that read lies, and whether its size can be trusted.
struct ObjectRead {
    std::size_t start = 0;
    std::size_t end = SIZE_MAX;  // none was read
    // Its size words differ.
    bool sizeWordsDiffer = false;
    // Its fields took more than its size words give.
    bool fieldsPastSize = false;
    // The size reading settled on, and how many bytes its fields take beyond it.
    std::int32_t size = 0;
    std::int64_t pastSize = 0;
    // The bytes its size covers beyond its fields.
    std::size_t tailBytes = 0;
    // It is the last object kept (not a second copy of one read before).
    bool kept = false;
};

bool inFileOrder(const SuspectObject& a, const SuspectObject& b) {
    return a.object.offset < b.object.offset;
}

// Damage that destroys an object's framing may have begun before the place
// reading stopped: a run of this many bytes of one value or more that
// reaches it is taken for part of the damage, and so is the block of disk
// the run begins in.
constexpr std::size_t kRunBytes = 8;
// Objects out of id order are looked up run by run up to this many runs.
constexpr std::size_t kSearchedRuns = 64;
constexpr std::size_t kDiskBlock = 512;

// The run of bytes of one value that holds `at`, within [floor, file end).
ByteRun runThrough(std::span<const std::uint8_t> file, std::size_t at, std::size_t floor) {
    if (at >= file.size()) return ByteRun{at, 0, 0};
    const std::uint8_t value = file[at];
    std::size_t from = at;
    std::size_t to = at;
    while (from > floor && file[from - 1] == value) --from;
    while (to < file.size() && file[to] == value) ++to;
    return ByteRun{from, to - from, value};
}

LostRange rangeAt(std::size_t offset, std::size_t length, LostBecause because) {
    LostRange range;
    range.offset = offset;
    range.length = length;
    range.because = because;
    range.stopped = offset;
    return range;
}

// Reads the objects of one file from wherever its object array begins to its
// end, and leaves out what cannot be read.
class ObjectSalvager {
  public:
    ObjectSalvager(std::span<const std::uint8_t> file, const SessionState& session,
                   Salvage* salvage = nullptr)
        : file_(file),
          session_(session),
          quiet_(nullptr),
          reader_(session, quiet_, nullptr),
          salvage_(salvage) {}

    void readFrom(std::size_t start) {
        floor_ = start;
        ByteCursor in = cursorAt(file_, start);
        ObjectRead previous;
        while (!in.atEnd()) {
            const std::size_t at = in.position();
            ObjectSlot slot;
            const ObjectReadResult result = reader_.read(in, slot);
            if (result == ObjectReadResult::Read) {
                previous = objectRead(at, in.position());
                previous.tailBytes = reader_.tailBytes(slot);
                if (!mayNotBeWhole(previous)) {
                    previous.kept = keep(std::move(slot), previous);
                    continue;
                }
                std::optional<LostRange> range = notWhole(previous);
                if (!range) {
                    previous.kept = keep(std::move(slot), previous);
                    if (previous.kept && previous.fieldsPastSize) suspectPastSize(previous);
                    continue;
                }
                in = lose(std::move(*range));
            } else if (previous.end == at && previous.kept) {
                in = lose(damageAfter(previous, damageAt(at, result)));
            } else {
                LostRange range = damageAt(at, result);
                range.length = nextWholeObject(at + 1, range.objects) - at;
                in = lose(std::move(range));
            }
            previous = ObjectRead{};
        }
    }

    // Lists the range and returns where reading goes on.
    ByteCursor lose(LostRange range) {
        const std::size_t next = range.offset + range.length;
        addDamage(std::move(range));
        afterDamage_ = true;
        return cursorAt(file_, next);
    }

    // Whether an object reads at the offset within the size its size words
    // give, as every mode would read it.
    bool objectReadsAt(std::size_t at) {
        ByteCursor in = cursorAt(file_, at);
        ObjectSlot slot;
        return reader_.read(in, slot) == ObjectReadResult::Read &&
               !objectRead(at, in.position()).fieldsPastSize;
    }

    // Where the next whole object begins at or after `from`: both size words
    // agree, its class tag is known, and it reads to exactly the end its size
    // words give. The file's size when there is none. Every object passed
    // over whose size words agree and whose tag is known is added to
    // `passed`.
    std::size_t nextWholeObject(std::size_t from, std::vector<FramedObject>& passed) {
        return wholeObjectBetween(from, file_.size(), passed).value_or(file_.size());
    }

    // Names every object kept that holds a whole block of disk of one byte
    // value: as a disk returns a sector it lost, zeros or 0xFF in place of
    // the object's own bytes, though every field still reads.
    void suspectLostSectors() {
        const std::size_t objects = salvage_->db.objects.size();
        if (objects == 0) return;
        const std::size_t end = salvage_->placeOf(objects - 1).end;
        std::size_t block = (salvage_->placeOf(0).start + kDiskBlock - 1) / kDiskBlock * kDiskBlock;
        std::size_t index = 0;
        for (; block + kDiskBlock <= end; block += kDiskBlock) {
            if (!oneValue(file_.subspan(block, kDiskBlock))) continue;
            while (index < objects && salvage_->placeOf(index).end <= block) ++index;
            for (std::size_t in = index;
                 in < objects && salvage_->placeOf(in).start < block + kDiskBlock; ++in) {
                suspect(in, SuspectBecause::LostSector, block);
            }
        }
    }

  private:
    static bool oneValue(std::span<const std::uint8_t> bytes) {
        // Most blocks differ in their first bytes or their last.
        if (bytes[1] != bytes[0] || bytes.back() != bytes[0]) return false;
        return std::all_of(bytes.begin(), bytes.end(),
                           [&](std::uint8_t b) { return b == bytes.front(); });
    }

    // The same, for a whole object that begins before `until`.
    std::optional<std::size_t> wholeObjectBetween(std::size_t from, std::size_t until,
                                                  std::vector<FramedObject>& passed) {
        for (std::size_t at = from; at < until && at + kSizeWordsBytes <= file_.size(); ++at) {
            const SizeWordsAt words = sizeWordsAt(file_, at);
            if (words.declared != words.copy || words.declared <= 0) continue;
            const FramedObject framed = framingAt(file_, at);
            if (framed.kind == ObjectKind::Other) continue;
            if (readsWhole(at, words.declared)) return at;
            passed.push_back(framed);
        }
        return std::nullopt;
    }

    ObjectRead objectRead(std::size_t start, std::size_t end) const {
        const SizeWordsAt words = sizeWordsAt(file_, start);
        ObjectRead read{start, end};
        read.sizeWordsDiffer = words.declared != words.copy;
        read.size = words.settled();
        read.pastSize = bytesPastSize(read.size, end - start - kSizeWordsBytes);
        // A negative size holds no fields at all.
        read.fieldsPastSize = read.pastSize > 0;
        return read;
    }

    bool readsWhole(std::size_t at, std::int32_t size) {
        const std::size_t end = endBySize(at, size);
        if (end > file_.size()) return false;
        ByteCursor in = cursorAt(file_, at).limitedTo(end);
        ObjectSlot slot;
        return reader_.read(in, slot) == ObjectReadResult::Read && in.position() == end;
    }

    // What can be told of the object where reading failed.
    LostRange damageAt(std::size_t at, ObjectReadResult result) const {
        LostRange range = rangeAt(at, 0, LostBecause::FieldsPastSize);
        const FramedObject framed = framingAt(file_, at);
        const SizeWordsAt words = sizeWordsAt(file_, at);
        if (result == ObjectReadResult::UnknownTag && framed.tag.starts_with(sds::tags::kPrefix)) {
            range.because = LostBecause::UnknownTag;
        } else if (framed.kind == ObjectKind::Other) {
            range.because = LostBecause::NoObject;
        } else if (!words.read || endBySize(at, words.settled()) > file_.size()) {
            range.because = LostBecause::CutOff;
        } else {
            range.because = LostBecause::FieldsPastSize;
        }
        range.objects.push_back(framed);
        return range;
    }

    // An object that read, left out where it is not whole, even though
    // reading goes on after it: its fields ran past its size into a whole
    // object, or its size words differ and a whole object begins inside the
    // size read. The next
    // whole object is looked for from its own start, so that a damaged size
    // does not swallow the objects after it.
    static bool mayNotBeWhole(const ObjectRead& read) {
        // A size damaged alike in both words hides the objects after it in
        // the object's tail, when the tail can hold one.
        return read.fieldsPastSize || read.sizeWordsDiffer || read.tailBytes >= kSmallestObject;
    }

    // Fields that run past the object's size into a whole object are
    // damage; into none, they are kept as every mode reads them, and named.
    std::optional<LostRange> notWhole(const ObjectRead& read) {
        if (read.fieldsPastSize) {
            LostRange range = rangeAt(read.start, 0, LostBecause::FieldsPastSize);
            range.objects.push_back(framingAt(file_, read.start));
            const std::optional<std::size_t> inside =
                wholeObjectBetween(read.start + 1, read.end, range.objects);
            if (!inside) return std::nullopt;
            range.length = *inside - read.start;
            return range;
        }
        const std::size_t from = read.sizeWordsDiffer ? read.start + 1 : read.end - read.tailBytes;
        std::vector<FramedObject> passed;
        const std::optional<std::size_t> inside = wholeObjectBetween(from, read.end, passed);
        if (!inside) return std::nullopt;
        return sizeRunsInto(read.start, *inside, passed);
    }

    // The object at `start`, left out up to the whole object found inside
    // it, with what it passed over.
    LostRange sizeRunsInto(std::size_t start, std::size_t inside,
                           const std::vector<FramedObject>& passed) const {
        LostRange range = rangeAt(start, inside - start, LostBecause::SizeRunsIntoNext);
        range.objects.push_back(framingAt(file_, start));
        range.objects.insert(range.objects.end(), passed.begin(), passed.end());
        return range;
    }

    // The object read just before the damage may be what went wrong: both
    // its size words may be damaged alike. When a whole object begins inside
    // it, it is left out with the damage and reading goes on there.
    LostRange damageAfter(const ObjectRead& previous, LostRange damage) {
        std::vector<FramedObject> passed;
        const std::optional<std::size_t> inside =
            wholeObjectBetween(previous.start + 1, previous.end, passed);
        if (!inside) {
            damage.length = nextWholeObject(damage.offset + 1, damage.objects) - damage.offset;
            return damage;
        }
        dropLastObject();
        return sizeRunsInto(previous.start, *inside, passed);
    }

    // Whether the object was kept: a second copy of one read before is not.
    bool keep(ObjectSlot&& slot, const ObjectRead& read) {
        const bool afterDamage = afterDamage_;
        afterDamage_ = false;
        const std::int32_t id = objectId(slot);
        const std::optional<std::size_t> taken = objectWithId(id);
        if (taken && sameBytes(salvage_->db.objects[*taken], slot)) {
            addSecondCopy(read);
            return false;
        }
        const std::size_t index = salvage_->db.objects.size();
        suspectsWhenLastKept_ = salvage_->suspects.size();
        noteId(id, index);
        if (slot.holdsRecord()) salvage_->recordPlaces.push_back({index, {read.start, read.end}});
        salvage_->db.objects.push_back(std::move(slot));
        if (taken) {
            suspect(index, SuspectBecause::IdTaken, salvage_->placeOf(*taken).start);
        } else if (afterDamage) {
            suspectIfUnusual(salvage_->lost.back().offset);
        }
        return true;
    }

    static bool sameBytes(const ObjectSlot& a, const ObjectSlot& b) {
        if (!a.holdsRecord() && !b.holdsRecord()) return std::ranges::equal(a.bytes(), b.bytes());
        Bytes first;
        Bytes second;
        ByteSink firstOut(first);
        ByteSink secondOut(second);
        writeObject(firstOut, a);
        writeObject(secondOut, b);
        return first == second;
    }

    // A second copy of objects read before, as a block of disk written twice
    // leaves them: listed, and not written again. Copies that follow each
    // other are one range.
    void addSecondCopy(const ObjectRead& read) {
        std::vector<LostRange>& lost = salvage_->lost;
        if (lost.empty() || lost.back().because != LostBecause::SecondCopy ||
            lost.back().offset + lost.back().length != read.start) {
            lost.push_back(rangeAt(read.start, 0, LostBecause::SecondCopy));
        }
        lost.back().length = read.end - lost.back().offset;
        lost.back().objects.push_back(framingAt(file_, read.start));
        floor_ = read.end;
    }

    // The object kept before with this id. Objects stand in ascending id
    // order, so each run of ascending ids is searched by halves; where the
    // damage leaves more runs than kSearchedRuns, the ids are indexed.
    std::optional<std::size_t> objectWithId(std::int32_t id) const {
        const ObjectArray& kept = salvage_->db.objects;
        if (kept.empty() || id > largestId_) return std::nullopt;
        if (indexed_) {
            const auto found = idIndex_.find(id);
            if (found == idIndex_.end()) return std::nullopt;
            return found->second;
        }
        for (std::size_t run = 0; run < runStarts_.size(); ++run) {
            const auto from = kept.begin() + static_cast<std::ptrdiff_t>(runStarts_[run]);
            const auto to = run + 1 < runStarts_.size()
                                ? kept.begin() + static_cast<std::ptrdiff_t>(runStarts_[run + 1])
                                : kept.end();
            const auto found = std::partition_point(
                from, to, [&](const ObjectSlot& s) { return objectId(s) < id; });
            if (found != to && objectId(*found) == id) {
                return static_cast<std::size_t>(found - kept.begin());
            }
        }
        return std::nullopt;
    }

    // Notes the id of the object about to be kept at `index`.
    void noteId(std::int32_t id, std::size_t index) {
        const ObjectArray& kept = salvage_->db.objects;
        largestId_ = kept.empty() ? id : std::max(largestId_, id);
        if (indexed_) {
            idIndex_.try_emplace(id, index);
            return;
        }
        if (kept.empty() || id < objectId(kept.back())) runStarts_.push_back(index);
        if (runStarts_.size() <= kSearchedRuns) return;
        indexed_ = true;
        runStarts_.clear();
        for (std::size_t i = 0; i < kept.size(); ++i) idIndex_.try_emplace(objectId(kept[i]), i);
        idIndex_.try_emplace(id, index);
    }

    void dropLastObject() {
        const std::size_t last = salvage_->db.objects.size() - 1;
        const ObjectPlace dropped = salvage_->placeOf(last);
        std::vector<std::pair<std::size_t, ObjectPlace>>& held = salvage_->recordPlaces;
        if (!held.empty() && held.back().first == last) held.pop_back();
        const auto indexed = idIndex_.find(objectId(salvage_->db.objects.back()));
        if (indexed != idIndex_.end() && indexed->second == last) idIndex_.erase(indexed);
        if (!runStarts_.empty() && runStarts_.back() == last) runStarts_.pop_back();
        salvage_->db.objects.pop_back();
        // It can only have been named since it was kept.
        std::vector<SuspectObject>& suspects = salvage_->suspects;
        const auto since = suspects.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(suspectsWhenLastKept_, suspects.size()));
        suspects.erase(std::remove_if(since, suspects.end(),
                                      [&](const SuspectObject& named) {
                                          return named.object.offset == dropped.start;
                                      }),
                       suspects.end());
    }

    // Whether the bytes where reading stopped no longer frame an object, so
    // that the damage may have begun before them. A cut file, an object of
    // an unknown class and an object whose own framing still reads leave
    // the objects before them whole.
    bool framingDestroyed(const LostRange& range) const {
        if (range.because != LostBecause::NoObject) return false;
        const bool cutShort = range.offset + range.length == file_.size() &&
                              file_.size() - range.offset < kSmallestObject &&
                              runThrough(file_, range.offset, range.offset).length < kRunBytes;
        return !cutShort;
    }

    // Where the damage begins as far as the bytes tell: a run of one value
    // that reaches the place reading stopped is part of it, and so is the
    // block of disk the run begins in.
    std::size_t damageBegins(LostRange& range) const {
        const std::size_t stopped = range.offset;
        ByteRun run = runThrough(file_, stopped, floor_);
        if (stopped > floor_) {
            const ByteRun before = runThrough(file_, stopped - 1, floor_);
            if (before.length >= kRunBytes && before.from < run.from) run = before;
        }
        if (run.length < kRunBytes) return stopped;
        range.run = run;
        return std::max(floor_, run.from - run.from % kDiskBlock);
    }

    void addDamage(LostRange range) {
        range.stopped = range.offset;
        if (framingDestroyed(range)) {
            const std::size_t from = damageBegins(range);
            range.length += range.offset - from;
            range.offset = from;
        }
        const std::size_t suspectsBefore = salvage_->suspects.size();
        const std::size_t kept = salvage_->db.objects.size();
        for (std::size_t i = kept; i-- > 0 && salvage_->placeOf(i).end > range.offset;) {
            suspect(i, SuspectBecause::OverlapsDamage, range.offset);
        }
        if (kept > 0 && salvage_->suspects.size() == suspectsBefore) {
            const ObjectPlace last = salvage_->placeOf(kept - 1);
            if (framingDestroyed(range) && last.end == range.stopped) {
                suspect(kept - 1, SuspectBecause::EndsAtDamage, range.stopped);
            } else if (last.end == range.offset) {
                suspectIfUnusual(range.offset);
            }
        }
        floor_ = range.offset + range.length;
        salvage_->lost.push_back(std::move(range));
    }

    // Names the object; one named twice keeps its first reason (see
    // nameEachSuspectOnce).
    void suspect(std::size_t index, SuspectBecause because, std::size_t damage,
                 std::string said = {}) {
        const ObjectPlace place = salvage_->placeOf(index);
        salvage_->suspects.push_back({framingAt(file_, place.start), place.end - place.start,
                                      because, damage, std::move(said)});
    }

    // The object just kept runs past its size.
    void suspectPastSize(const ObjectRead& read) {
        suspect(salvage_->db.objects.size() - 1, SuspectBecause::FieldsPastSize, read.start,
                fieldsPastSizeText(read.pastSize, read.size));
    }

    // The last object kept, next to the damage at `damage`, is suspect when
    // it holds a value no record of the game holds.
    void suspectIfUnusual(std::size_t damage) {
        const std::size_t last = salvage_->db.objects.size() - 1;
        const std::vector<ImplausibleValue> unusual = implausibleValues(
            salvage_->db.objects[last], salvage_->placeOf(last).start, salvage_->db.map, session_);
        if (unusual.empty()) return;
        suspect(last, SuspectBecause::UnusualValues, damage,
                describeImplausibleField(unusual.front()));
    }

    std::span<const std::uint8_t> file_;
    const SessionState& session_;
    std::ostream quiet_;
    ObjectReader reader_;
    Salvage* salvage_;
    // Damage is never taken to begin before this: the objects' start, or
    // the end of the range listed last.
    std::size_t floor_ = 0;
    // How many suspects were named when the last object was kept.
    std::size_t suspectsWhenLastKept_ = 0;
    // The object about to be kept is the first after a range listed.
    bool afterDamage_ = false;
    // Where each run of ascending object ids begins among the objects kept.
    std::vector<std::size_t> runStarts_;
    bool indexed_ = false;
    // The largest object id kept; no object kept holds a larger one (one
    // dropped may have held it).
    std::int32_t largestId_ = 0;
    std::unordered_map<std::int32_t, std::size_t> idIndex_;
};

std::string fixedPartProblem(const ReadNotes& notes) {
    for (const ReadNote& note : notes.notes) {
        if (const auto* cut = std::get_if<noted::FixedRecordCutOff>(&note.what)) {
            return endsInsideText("file", cut->record);
        }
        if (const auto* map = std::get_if<noted::MapTooLarge>(&note.what)) {
            return mapTooLargeText(*map);
        }
    }
    return "the fixed records cannot be read";
}

// Where the fixed record that could not be read begins.
std::size_t fixedPartDamageOffset(const ReadNotes& notes) {
    return notes.fixedRecordOffsets.empty() ? 0 : notes.fixedRecordOffsets.back();
}

// Room for the objects the header declares, or for as many as the bytes left
// could hold.
std::size_t objectsToMakeRoomFor(std::int64_t declared, std::size_t bytesLeft) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(
        declared, 0, static_cast<std::int64_t>(bytesLeft / kSmallestObject)));
}

// The first fixed record that does not end where its size words say, or
// whose size words differ, is where reading went astray in the fixed
// records, unless an object reads right after them.
std::optional<FixedPartDamage> strayFixedRecord(const SaveDatabase& db, const ReadNotes& notes,
                                                ObjectSalvager& objects, std::size_t fileSize) {
    const auto& offsets = notes.fixedRecordOffsets;
    for (std::size_t place = 0; place < offsets.size(); ++place) {
        const std::size_t end =
            place + 1 < offsets.size() ? offsets[place + 1] : notes.fixedRecordsEnd;
        const RecordHeader& header = fixedRecordHeader(db, place);
        if (header.declaredSizeAsRead == header.sizeCopyAsRead &&
            end == endBySize(offsets[place], header.declaredSizeAsRead)) {
            continue;
        }
        if (notes.fixedRecordsEnd == fileSize || objects.objectReadsAt(notes.fixedRecordsEnd)) {
            return std::nullopt;
        }
        return FixedPartDamage{
            offsets[place],
            "the " + fixedRecordName(db, place) + " does not end where its size words say",
            std::nullopt};
    }
    return std::nullopt;
}

// The older save's fixed records, as far as they read.
struct OlderFixedPart {
    SaveDatabase db;
    ReadNotes notes;
    ReadResult read;
};

OlderFixedPart readOlderFixedPart(std::span<const std::uint8_t> older) {
    OlderFixedPart part;
    SessionState session;
    ByteCursor in(older);
    std::ostream quiet(nullptr);
    part.read = readFixedPart(in, session, quiet, part.db, &part.notes);
    return part;
}

// "202 and 46"
std::string sizeWordsText(const RecordHeader& header) {
    return std::to_string(header.declaredSizeAsRead) + " and " +
           std::to_string(header.sizeCopyAsRead);
}

// The first fixed record whose size words differ, as a doubt to name.
std::string sizeWordsDoubt(const SaveDatabase& db, const ReadNotes& notes) {
    const auto& offsets = notes.fixedRecordOffsets;
    for (std::size_t place = 0; place < offsets.size(); ++place) {
        const RecordHeader& header = fixedRecordHeader(db, place);
        if (header.declaredSizeAsRead != header.sizeCopyAsRead) {
            return sizeWordsDifferText(fixedRecordName(db, place), header.declaredSizeAsRead,
                                       header.sizeCopyAsRead) +
                   ", at offset " + std::to_string(offsets[place]);
        }
    }
    return {};
}

// The first fixed record whose fields run past its declared size, as a doubt
// to name: "the map record at offset 346 is suspect (its fields run 8 bytes
// past its declared size of 40)".
std::string pastSizeDoubt(const ReadNotes& notes) {
    for (const ReadNote& note : notes.notes) {
        if (const auto* past = std::get_if<noted::FieldsPastSize>(&note.what)) {
            return "the " + past->record + " at offset " + std::to_string(note.offset) +
                   " is suspect (" + fieldsPastSizeText(past->past, past->size) + ")";
        }
    }
    return {};
}

// What makes fixed records that read whole doubtful, first their size words.
std::string fixedPartDoubt(const SaveDatabase& db, const ReadNotes& notes) {
    std::string doubt = sizeWordsDoubt(db, notes);
    return doubt.empty() ? pastSizeDoubt(notes) : doubt;
}

// How closely the older save's layout is held against the damaged file's.
enum class Layout {
    // Fixed records that could not be read: any difference from the older
    // save is a sign of the damage.
    Strict,
    // Fixed records that read whole: a campaign record's size changes from
    // save to save with its texts, and a map of another size is another
    // campaign's, not damage.
    ReadWhole,
};

// The first fixed record of the damaged file that the older save's layout
// does not bear out: its size words differ from each other or from those of
// the older save's record in its place, or the map's size differs.
std::optional<FixedPartDamage> layoutDispute(const SaveDatabase& damaged,
                                             const ReadNotes& damagedNotes,
                                             const OlderFixedPart& older, Layout layout) {
    const bool strict = layout == Layout::Strict;
    if (!strict &&
        (damaged.map.columns != older.db.map.columns || damaged.map.rows != older.db.map.rows)) {
        return std::nullopt;
    }
    const auto& offsets = damagedNotes.fixedRecordOffsets;
    const std::size_t places = std::min(offsets.size(), older.notes.fixedRecordOffsets.size());
    for (std::size_t place = 0; place < places; ++place) {
        const RecordHeader& header = fixedRecordHeader(damaged, place);
        const RecordHeader& olderHeader = fixedRecordHeader(older.db, place);
        const std::string name = "the " + fixedRecordName(damaged, place);
        if (header.declaredSizeAsRead != header.sizeCopyAsRead ||
            ((strict || place != ReadNotes::kCampaignPlace) &&
             header.declaredSizeAsRead != olderHeader.declaredSizeAsRead)) {
            return FixedPartDamage{offsets[place],
                                   "the size words of " + name + " (" + sizeWordsText(header) +
                                       ") are not those of the older save's (" +
                                       sizeWordsText(olderHeader) + ")",
                                   std::nullopt};
        }
        if (place == ReadNotes::kMapPlace && (damaged.map.columns != older.db.map.columns ||
                                              damaged.map.rows != older.db.map.rows)) {
            return FixedPartDamage{offsets[place],
                                   name + " declares " + std::to_string(damaged.map.columns) +
                                       " x " + std::to_string(damaged.map.rows) +
                                       " hexes, the older save's " +
                                       std::to_string(older.db.map.columns) + " x " +
                                       std::to_string(older.db.map.rows),
                                   std::nullopt};
        }
    }
    return std::nullopt;
}

// Where, by the older save's layout, the damage to the fixed records
// begins: objects are looked for from there on, so that none after it is
// passed over.
std::size_t layoutDamage(const SaveDatabase& damaged, const ReadNotes& damagedNotes,
                         const OlderFixedPart& older, const FixedPartDamage& damage) {
    const std::optional<FixedPartDamage> dispute =
        layoutDispute(damaged, damagedNotes, older, Layout::Strict);
    return dispute ? std::min(dispute->offset, damage.offset) : damage.offset;
}

// Takes the fixed records from the older save; the damaged file's last
// object id is kept where its header could be read and gives out more.
// Returns where the damaged file's first object is looked for from.
std::size_t takeFixedPartFrom(OlderFixedPart older, const ReadNotes& damagedNotes,
                              Salvage& salvage) {
    const std::size_t searchFrom =
        layoutDamage(salvage.db, damagedNotes, older, *salvage.fixedPartDamage);
    if (salvage.objectCountAsRead) {
        older.db.header.lastObjectId =
            std::max(older.db.header.lastObjectId, salvage.db.header.lastObjectId);
    }
    salvage.db = std::move(older.db);
    salvage.fixedPartFromOlder = true;
    salvage.fixedPartDamage->layoutDamage = searchFrom;
    return searchFrom;
}

// In file order, each object once, for the first reason it was named for.
void nameEachSuspectOnce(std::vector<SuspectObject>& suspects) {
    std::stable_sort(suspects.begin(), suspects.end(), inFileOrder);
    const auto repeated = std::unique(
        suspects.begin(), suspects.end(),
        [](const auto& a, const auto& b) { return a.object.offset == b.object.offset; });
    suspects.erase(repeated, suspects.end());
}

// Leaves every suspect object out with the damage: each becomes a range of
// its own.
void leaveSuspectsOut(Salvage& salvage) {
    if (salvage.suspects.empty()) return;
    ObjectArray kept;
    std::vector<std::pair<std::size_t, ObjectPlace>> held;
    kept.reserve(salvage.db.objects.size() - salvage.suspects.size());
    auto suspect = salvage.suspects.begin();
    for (std::size_t i = 0; i < salvage.db.objects.size(); ++i) {
        const ObjectPlace place = salvage.placeOf(i);
        while (suspect != salvage.suspects.end() && suspect->object.offset < place.start) {
            ++suspect;
        }
        if (suspect != salvage.suspects.end() && suspect->object.offset == place.start) {
            LostRange range = rangeAt(place.start, place.end - place.start, LostBecause::Suspect);
            range.objects.push_back(suspect->object);
            salvage.lost.push_back(std::move(range));
            ++suspect;
            continue;
        }
        if (salvage.db.objects[i].holdsRecord()) held.push_back({kept.size(), place});
        kept.push_back(std::move(salvage.db.objects[i]));
    }
    salvage.db.objects = std::move(kept);
    salvage.recordPlaces = std::move(held);
    std::stable_sort(salvage.lost.begin(), salvage.lost.end(),
                     [](const LostRange& a, const LostRange& b) { return a.offset < b.offset; });
    salvage.suspectsLeftOut = true;
}

}  // namespace

bool Salvage::readCompletely() const {
    return salvaged() && !fixedPartFromOlder && lost.empty() && suspects.empty() &&
           objectCountAsRead && *objectCountAsRead == db.header.objectCount;
}

std::size_t Salvage::bytesLeftOut() const {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    ranges.reserve(lost.size());
    for (const LostRange& range : lost)
        ranges.emplace_back(range.offset, range.offset + range.length);
    std::sort(ranges.begin(), ranges.end());
    std::size_t total = 0;
    std::size_t reached = 0;
    for (auto [from, to] : ranges) {
        from = std::max(from, reached);
        if (from >= to) continue;
        reached = to;
        total += to - from;
        // Less what objects written hold of it: the suspects that lie in it.
        std::size_t low = 0;
        std::size_t high = db.objects.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (placeOf(middle).end <= from) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        for (std::size_t i = low; i < db.objects.size(); ++i) {
            const ObjectPlace place = placeOf(i);
            if (place.start >= to) break;
            total -= std::min(to, place.end) - std::max(from, place.start);
        }
    }
    return total;
}

ObjectPlace Salvage::placeOf(std::size_t index) const {
    const ObjectSlot& slot = db.objects[index];
    if (!slot.holdsRecord()) {
        const auto start = static_cast<std::size_t>(slot.asRead.data() - damagedFile.data());
        return {start, start + slot.asRead.size()};
    }
    const auto held = std::partition_point(recordPlaces.begin(), recordPlaces.end(),
                                           [&](const auto& place) { return place.first < index; });
    return held->second;
}

std::optional<std::int64_t> Salvage::objectsDeclared() const {
    if (!objectCountAsRead) return std::nullopt;
    return std::int64_t{*objectCountAsRead} - fixedRecordCount(db.map);
}

Salvage salvageDatabase(std::span<const std::uint8_t> damaged,
                        std::optional<std::span<const std::uint8_t>> older,
                        SalvageOptions options) {
    Salvage salvage;
    salvage.damagedFile = damaged;
    SessionState session;
    ReadNotes notes;
    ByteCursor in(damaged);
    std::ostream quiet(nullptr);
    const ReadResult fixed = readFixedPart(in, session, quiet, salvage.db, &notes);
    if (damaged.size() >= sizeof(std::int32_t) * 3) {
        salvage.objectCountAsRead = salvage.db.header.objectCount;
    }
    salvage.objectsStart = in.position();
    if (fixed.outcome != ReadOutcome::Complete) {
        salvage.fixedPartDamage =
            FixedPartDamage{fixedPartDamageOffset(notes), fixedPartProblem(notes), std::nullopt};
    } else {
        ObjectSalvager probe(damaged, salvage.db.session);
        salvage.fixedPartDamage = strayFixedRecord(salvage.db, notes, probe, damaged.size());
    }
    std::optional<OlderFixedPart> olderPart;
    if (older) olderPart = readOlderFixedPart(*older);
    const bool olderRead = olderPart && olderPart->read.outcome == ReadOutcome::Complete;
    if (!salvage.fixedPartDamage && olderRead) {
        // Fixed records that read whole may still have read astray.
        salvage.fixedPartDamage = layoutDispute(salvage.db, notes, *olderPart, Layout::ReadWhole);
    }
    if (!salvage.fixedPartDamage && !olderRead)
        salvage.fixedPartDoubt = fixedPartDoubt(salvage.db, notes);
    ObjectSalvager objects(damaged, salvage.db.session, &salvage);
    if (salvage.fixedPartDamage) {
        if (olderPart && !olderRead) salvage.olderProblem = olderPart->read.problem;
        if (!olderRead) return salvage;
        const std::size_t searchFrom = takeFixedPartFrom(std::move(*olderPart), notes, salvage);
        // The damaged file's fixed records, and whatever lies between them
        // and its first whole object, are not written.
        LostRange replaced = rangeAt(0, 0, LostBecause::DamagedFixedPart);
        replaced.stopped = salvage.fixedPartDamage->offset;
        salvage.objectsStart = objects.nextWholeObject(searchFrom, replaced.objects);
        replaced.length = salvage.objectsStart;
        salvage.lost.push_back(std::move(replaced));
    }
    salvage.db.objects.reserve(objectsToMakeRoomFor(salvage.objectsDeclared().value_or(0),
                                                    damaged.size() - salvage.objectsStart));
    objects.readFrom(salvage.objectsStart);
    objects.suspectLostSectors();
    nameEachSuspectOnce(salvage.suspects);
    if (options.leaveSuspectsOut) leaveSuspectsOut(salvage);
    salvage.db.header.objectCount =
        static_cast<std::int32_t>(objectsRead(salvage.db) + fixedRecordCount(salvage.db.map));
    return salvage;
}

namespace {

// What begins where the range begins, and why it could not be read.
std::string firstObjectOf(const LostRange& range) {
    const FramedObject& object = range.objects.front();
    if (range.because == LostBecause::UnknownTag) {
        return "an object of the unknown class tag \"" + printableTag(object.tag) + "\"";
    }
    if (range.because == LostBecause::NoObject || object.kind == ObjectKind::Other) {
        return "bytes that frame no object";
    }
    std::string said = kindAndId(object);
    switch (range.because) {
        case LostBecause::CutOff:
            return said + ", " + std::string(kCutOffByTheEnd);
        case LostBecause::FieldsPastSize:
            return said + ", whose fields run past its size";
        case LostBecause::SizeRunsIntoNext:
            return said + ", whose size runs into the next object";
        default:
            return said;
    }
}

// How the damage began before the place where reading stopped.
std::string damageBefore(const LostRange& range) {
    std::string said = "damage from the 512-byte block at offset " + std::to_string(range.offset);
    if (range.run) {
        said += " (a run of " + std::to_string(range.run->length) + " bytes " +
                hexByte(range.run->value) + " from offset " + std::to_string(range.run->from) + ")";
    }
    return said + ", then ";
}

// "its last 389 bytes lie in the damage at offset 5541"
std::string whySuspect(const SuspectObject& suspect) {
    const std::size_t end = suspect.object.offset + suspect.length;
    switch (suspect.because) {
        case SuspectBecause::OverlapsDamage:
            if (suspect.damage <= suspect.object.offset) {
                return "it lies wholly in the damage from offset " + std::to_string(suspect.damage);
            }
            return "its last " + std::to_string(end - suspect.damage) +
                   " bytes lie in the damage from offset " + std::to_string(suspect.damage);
        case SuspectBecause::IdTaken:
            return "the object at offset " + std::to_string(suspect.damage) +
                   ", read before, holds its object id";
        case SuspectBecause::LostSector:
            return "the 512-byte block of disk at offset " + std::to_string(suspect.damage) +
                   " inside it holds one byte value only, as a lost sector reads";
        case SuspectBecause::EndsAtDamage:
            return "it ends where bytes that frame no object begin, at offset " +
                   std::to_string(suspect.damage);
        case SuspectBecause::UnusualValues:
            return "next to the damage at offset " + std::to_string(suspect.damage) + ", its " +
                   suspect.said;
        case SuspectBecause::FieldsPastSize:
            return suspect.said;
    }
    return {};
}

}  // namespace

std::string describeSuspect(const SuspectObject& suspect) {
    return kindAndId(suspect.object) + " at offset " + std::to_string(suspect.object.offset) +
           ", " + bytesCount(suspect.length) + ": " + whySuspect(suspect);
}

namespace {

// "ship 206, news story 160 and 3 more", after `opening`.
std::string objectsNamed(std::span<const FramedObject> objects, const char* opening) {
    std::string said;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i == kObjectsNamedPerRange) {
            said += " and " + std::to_string(objects.size() - i) + " more";
            break;
        }
        said += i == 0 ? opening : ", ";
        said += kindAndId(objects[i]);
    }
    return said;
}

// What lies in the range, and why it is left out.
std::string whatIsLost(const LostRange& range) {
    std::span<const FramedObject> inside = range.objects;
    switch (range.because) {
        case LostBecause::DamagedFixedPart:
            return "the damaged fixed records and what follows them up to the first whole "
                   "object, taken from the older save instead" +
                   objectsNamed(inside, "; inside it: ");
        case LostBecause::SecondCopy:
            return "second copies of objects read before" + objectsNamed(inside, ": ");
        case LostBecause::Suspect:
            return "suspect " + objectsNamed(inside, "") + ", left out as asked";
        default:
            break;
    }
    if (inside.empty()) return {};
    std::string said = range.run ? damageBefore(range) : std::string();
    said += firstObjectOf(range);
    if (range.run) said += " at offset " + std::to_string(range.stopped);
    return said + objectsNamed(inside.subspan(1), "; inside it: ");
}

}  // namespace

std::string describeLostRange(const LostRange& range) {
    return "offset " + std::to_string(range.offset) + ", " + bytesCount(range.length) + ": " +
           whatIsLost(range);
}

}  // namespace dbmaint
