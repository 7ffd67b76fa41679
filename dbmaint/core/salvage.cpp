#include "salvage.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "class_tags.h"
#include "fixed_record_places.h"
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
};

// Reads the objects of one file from wherever its object array begins to its
// end, and leaves out what cannot be read.
class ObjectSalvager {
  public:
    ObjectSalvager(std::span<const std::uint8_t> file, const SessionState& session)
        : file_(file), quiet_(nullptr), reader_(session, quiet_, nullptr) {}

    void readFrom(std::size_t start, ObjectArray& objects, std::vector<LostRange>& lost) {
        ByteCursor in = cursorAt(file_, start);
        ObjectRead previous;
        while (!in.atEnd()) {
            const std::size_t at = in.position();
            ObjectSlot slot;
            const ObjectReadResult result = reader_.read(in, slot);
            std::optional<LostRange> range;
            if (result == ObjectReadResult::Read) {
                previous = objectRead(at, in.position());
                range = notWhole(previous);
                if (!range) {
                    objects.push_back(std::move(slot));
                    continue;
                }
            } else if (previous.end == at) {
                range = damageAfter(previous, damageAt(at, result), objects);
            } else {
                range = damageAt(at, result);
                range->length = nextWholeObject(at + 1, range->objects) - at;
            }
            in = cursorAt(file_, range->offset + range->length);
            lost.push_back(std::move(*range));
            previous = ObjectRead{};
        }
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

  private:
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
        read.fieldsPastSize = end > endBySize(start, words.settled());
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
        LostRange range;
        range.offset = at;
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
    // reading goes on after it: its fields ran past its size, or its size
    // words differ and a whole object begins inside the size read. The next
    // whole object is looked for from its own start, so that a damaged size
    // does not swallow the objects after it.
    std::optional<LostRange> notWhole(const ObjectRead& read) {
        if (!read.fieldsPastSize && !read.sizeWordsDiffer) return std::nullopt;
        LostRange range;
        range.offset = read.start;
        range.objects.push_back(framingAt(file_, read.start));
        if (read.fieldsPastSize) {
            range.because = LostBecause::FieldsPastSize;
            range.length = nextWholeObject(read.start + 1, range.objects) - read.start;
            return range;
        }
        const std::optional<std::size_t> inside =
            wholeObjectBetween(read.start + 1, read.end, range.objects);
        if (!inside) return std::nullopt;
        range.because = LostBecause::SizeRunsIntoNext;
        range.length = *inside - read.start;
        return range;
    }

    // The object read just before the damage may be what went wrong: both
    // its size words may be damaged alike. When a whole object begins inside
    // it, it is left out with the damage and reading goes on there.
    LostRange damageAfter(const ObjectRead& previous, LostRange damage, ObjectArray& objects) {
        std::vector<FramedObject> passed;
        const std::optional<std::size_t> inside =
            wholeObjectBetween(previous.start + 1, previous.end, passed);
        if (!inside) {
            damage.length = nextWholeObject(damage.offset + 1, damage.objects) - damage.offset;
            return damage;
        }
        objects.pop_back();
        LostRange range;
        range.offset = previous.start;
        range.length = *inside - previous.start;
        range.because = LostBecause::SizeRunsIntoNext;
        range.objects.push_back(framingAt(file_, previous.start));
        range.objects.insert(range.objects.end(), passed.begin(), passed.end());
        return range;
    }

    std::span<const std::uint8_t> file_;
    std::ostream quiet_;
    ObjectReader reader_;
};

std::string fixedPartProblem(const ReadNotes& notes) {
    for (const ReadNote& note : notes.notes) {
        if (const auto* cut = std::get_if<noted::FixedRecordCutOff>(&note.what)) {
            return "the file ends inside the " + std::string(fixedRecordName(cut->record));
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
        return FixedPartDamage{offsets[place], "the " + fixedRecordName(db, place) +
                                                   " does not end where its size words say"};
    }
    return std::nullopt;
}

// Takes the fixed records from the older save; the damaged file's last
// object id is kept where its header could be read and gives out more.
bool takeFixedPartFrom(std::span<const std::uint8_t> older, Salvage& salvage) {
    const tPrelimData damagedHeader = salvage.db.header;
    SaveDatabase fromOlder;
    SessionState session;
    ByteCursor in(older);
    std::ostream quiet(nullptr);
    const ReadResult read = readFixedPart(in, session, quiet, fromOlder);
    if (read.outcome != ReadOutcome::Complete) {
        salvage.olderProblem = read.problem;
        return false;
    }
    if (salvage.objectCountAsRead) {
        fromOlder.header.lastObjectId =
            std::max(fromOlder.header.lastObjectId, damagedHeader.lastObjectId);
    }
    salvage.db = std::move(fromOlder);
    salvage.fixedPartFromOlder = true;
    return true;
}

}  // namespace

bool Salvage::readCompletely() const {
    return salvaged() && !fixedPartFromOlder && lost.empty() && objectCountAsRead &&
           *objectCountAsRead == db.header.objectCount;
}

std::size_t Salvage::bytesLeftOut() const {
    std::size_t total = 0;
    for (const LostRange& range : lost) total += range.length;
    return total;
}

std::optional<std::int64_t> Salvage::objectsDeclared() const {
    if (!objectCountAsRead) return std::nullopt;
    return std::int64_t{*objectCountAsRead} - fixedRecordCount(db.map);
}

Salvage salvageDatabase(std::span<const std::uint8_t> damaged,
                        std::optional<std::span<const std::uint8_t>> older) {
    Salvage salvage;
    SessionState session;
    ReadNotes notes;
    ByteCursor in(damaged);
    std::ostream quiet(nullptr);
    const ReadResult fixed = readFixedPart(in, session, quiet, salvage.db, &notes);
    if (damaged.size() >= sizeof(std::int32_t) * 3) {
        salvage.objectCountAsRead = salvage.db.header.objectCount;
    }
    std::size_t objectsStart = in.position();
    if (fixed.outcome != ReadOutcome::Complete) {
        salvage.fixedPartDamage =
            FixedPartDamage{fixedPartDamageOffset(notes), fixedPartProblem(notes)};
    } else {
        ObjectSalvager objects(damaged, salvage.db.session);
        salvage.fixedPartDamage = strayFixedRecord(salvage.db, notes, objects, damaged.size());
    }
    if (salvage.fixedPartDamage) {
        if (!older || !takeFixedPartFrom(*older, salvage)) return salvage;
        objectsStart = salvage.fixedPartDamage->offset;
    }

    ObjectSalvager objects(damaged, salvage.db.session);
    if (salvage.fixedPartFromOlder) {
        LostRange replaced{objectsStart, 0, LostBecause::DamagedFixedPart, {}};
        const std::size_t first = objects.nextWholeObject(objectsStart, replaced.objects);
        replaced.length = first - objectsStart;
        if (replaced.length > 0) salvage.lost.push_back(std::move(replaced));
        objectsStart = first;
    }
    salvage.db.objects.reserve(
        objectsToMakeRoomFor(salvage.objectsDeclared().value_or(0), damaged.size() - objectsStart));
    objects.readFrom(objectsStart, salvage.db.objects, salvage.lost);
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
            return said + ", cut off by the end of the file";
        case LostBecause::FieldsPastSize:
            return said + ", whose fields run past its size";
        case LostBecause::SizeRunsIntoNext:
            return said + ", whose size runs into the next object";
        default:
            return said;
    }
}

}  // namespace

std::string describeLostRange(const LostRange& range) {
    std::string line =
        "offset " + std::to_string(range.offset) + ", " + std::to_string(range.length) + " bytes: ";
    std::span<const FramedObject> inside = range.objects;
    if (range.because == LostBecause::DamagedFixedPart) {
        line += "the damaged fixed records, taken from the older save instead";
    } else if (!inside.empty()) {
        line += firstObjectOf(range);
        inside = inside.subspan(1);
    }
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (i == kObjectsNamedPerRange) {
            line += " and " + std::to_string(inside.size() - i) + " more";
            break;
        }
        line += i == 0 ? "; inside it: " : ", ";
        line += kindAndId(inside[i]);
    }
    return line;
}

}  // namespace dbmaint
