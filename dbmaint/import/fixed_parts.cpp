/*
 * Takes the document's four fixed members as they come, turns each into its record, and later
 * writes all the records out in one set order. Every name has its own problem list and flags, so
 * members may come in any order, or again. Apart from the header, a record read without a problem
 * is also written once just to measure it, so that a tail which would not read back at its own
 * length is told as a problem. The flags and problems outlive the records, which writing gives up.
 */
#include "fixed_parts.h"

#include <algorithm>

#include "records_from_json.h"

namespace dbmaint {

namespace {

// Counts the bytes a record is written in, and keeps its first word, the
// declared size, without holding the record's bytes.
class WrittenSize final : public SinkOverflow {
  public:
    template <typename Record>
    explicit WrittenSize(const Record& record) {
        Bytes bytes;
        ByteSink sink(bytes, *this, kPiece);
        write(sink, record);
        // Counts what the sink still holds once the record is written; without it the last bytes
        // would be left out of the total.
        handOn(bytes);
    }

    std::int64_t bytes() const { return bytes_; }
    std::int64_t declaredSize() const { return declaredSize_; }

    void handOn(Bytes& bytes) override {
        // Only the first piece begins with the size word, so it is read while the count is still
        // 0, and before the bytes are cleared.
        if (bytes_ == 0) declaredSize_ = ByteCursor(bytes).i32();
        bytes_ += static_cast<std::int64_t>(bytes.size());
        bytes.clear();
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{64} << 10;
    std::int64_t bytes_ = 0;
    std::int64_t declaredSize_ = 0;
};

// A fixed record reads back with the tail its declared size frames: the
// bytes it covers past the fields, none when the fields take them all.
// Returns whether its texts' bytes as read move its size below its fields.
template <typename Record>
bool checkFraming(const Record& record, const Place& place, bool variableBytes) {
    const WrittenSize written(record);
    const std::int64_t declared = written.declaredSize();
    constexpr std::int64_t kSizeWords = 8;
    // With 120 bytes written, a tail of 12 and 8 for kSizeWords, the fields take 100. A declared
    // size of 112 frames 12 bytes and agrees; 105 frames 5 and is told as a problem; 90 frames 0,
    // which agrees only with an empty tail.
    const std::int64_t fields =
        written.bytes() - static_cast<std::int64_t>(record.tail.size()) - kSizeWords;
    const std::int64_t framed = std::max<std::int64_t>(0, declared - fields);
    if (framed == static_cast<std::int64_t>(record.tail.size())) {
        return sizeMovedBelowFields(record.header.declaredSizeAsRead, declared, fields);
    }
    place.member("record")
        .member("declared_size")
        .problem(tailReadBackProblem(static_cast<std::size_t>(framed), record.tail.size(),
                                     variableBytes));
    return false;
}

}  // namespace

bool FixedParts::read(std::string_view name, JsonValue value) {
    std::size_t which = 0;
    while (which < kNames.size() && kNames[which] != name) ++which;
    if (which == kNames.size()) return false;
    // A null member is a missing one.
    given_[which] = !value.isNull();
    // Starting afresh lets the last giving decide: a good "map" followed by a null one ends as
    // missing, and a bad one followed by a good one ends without problems.
    problems_[which] = DocumentProblems();
    sizeMoved_[which] = false;
    if (!given_[which]) return true;
    const Place document(problems_[which]);
    const Place place = document.member(name);
    // Framing is checked only for records read without a problem.
    const auto framingOf = [&](const auto& record, const Place& at, bool variableBytes) {
        // A framing problem goes into this same list, so once one hex has one, the hexes after it
        // are not checked.
        if (!problems_[which].any() && checkFraming(record, at, variableBytes)) {
            sizeMoved_[which] = true;
        }
    };
    // The cases are positions in kNames, with "political" as the default, so the two have to
    // change together.
    switch (which) {
        case 0:
            records_.header = headerFromJson(value, place);
            break;
        case 1:
            records_.campaign = campaignFromJson(value, place);
            framingOf(records_.campaign, place, true);
            break;
        case 2:
            records_.map = mapFromJson(value, place);
            // The number of hexes expected comes from the map's fields, so the map is read first.
            records_.hexes = hexesFromJson(value, records_.map, place);
            framingOf(records_.map, place, false);
            for (std::size_t i = 0; i < records_.hexes.size(); ++i) {
                framingOf(records_.hexes[i], place.member("hexes").element(i), false);
            }
            break;
        default:
            records_.political = politicalFromJson(value, place);
            framingOf(records_.political, place, true);
            break;
    }
    return true;
}

bool FixedParts::allRead() const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (!given_[i] || problems_[i].any()) return false;
    }
    return true;
}

// Does not ask allRead() itself: a record that was not given would be written with its default
// values.
void FixedParts::writeAndForget(SinkOverflow& into) {
    Bytes bytes;
    ByteSink sink(bytes, into, kPiece);
    write(sink, records_.header);
    write(sink, records_.campaign);
    write(sink, records_.map);
    for (const tMetaMapHex& hex : records_.hexes) {
        write(sink, hex);
        sink.betweenItems();
    }
    write(sink, records_.political);
    into.handOn(bytes);
    // Only the records are reset. What allRead(), told() and sizeMovedBelowFields() answer from
    // stays as it was.
    records_ = FixedRecords();
}

// False also for a name not in kNames, and for a member that was null or not given.
bool FixedParts::sizeMovedBelowFields(std::string_view name) const {
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    return found != kNames.end() && sizeMoved_[static_cast<std::size_t>(found - kNames.begin())];
}

void FixedParts::told(DocumentProblems& problems) const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (given_[i]) {
            problems.addAll(problems_[i]);
        } else {
            problems.add(kNames[i], "missing");
        }
    }
}

}  // namespace dbmaint
