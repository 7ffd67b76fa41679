#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "../core/object_framing.h"
#include "large_allocator.h"

namespace dbmaint {

inline constexpr std::size_t kObjectKinds = static_cast<std::size_t>(ObjectKind::Other) + 1;

// The order in which kinds of objects are listed and counted.
inline constexpr std::array<ObjectKind, kObjectKinds> kKindsShown{
    ObjectKind::Character,        ObjectKind::Ship, ObjectKind::Auction, ObjectKind::News,
    ObjectKind::PreparedMissions, ObjectKind::Other};

inline std::size_t kindIndex(ObjectKind kind) {
    return static_cast<std::size_t>(kind);
}

// How many differences of each kind were found.
struct DiffCounts {
    std::int64_t header = 0;
    std::int64_t campaign = 0;
    std::int64_t map = 0;  // the map's size and every field of a hex
    std::int64_t political = 0;
    std::array<std::int64_t, kObjectKinds> removed{};
    std::array<std::int64_t, kObjectKinds> added{};
    std::int64_t changedObjects = 0;
    std::int64_t objectFields = 0;  // the differences of the changed objects
    std::int64_t moved = 0;         // objects that stand elsewhere in the array

    std::int64_t removedObjects() const;
    std::int64_t addedObjects() const;
    // Every line that names a difference; the moved objects share one.
    std::int64_t total() const;
};

// Where a difference is counted.
enum class DiffArea { Header, Campaign, Map, Political, Objects };

// An object found in one database only: removed from the old or added in the new.
enum class OneSide { Removed, Added };

// The differences put together as text, section by section and record by
// record. A heading is written only once a line follows it, so a section or
// record without differences leaves no trace.
class DiffReport {
  public:
    // Starts a section of the given area ("Header").
    void section(DiffArea area, std::string_view heading);
    // Starts a record of the current section; its lines are indented under it.
    void record(std::string heading);
    // Ends the current record: the lines that follow belong to the section.
    void endRecord();

    // One difference of the current section, counted in its area.
    void difference(std::string_view line);
    // A line that is no difference of its own (an object listed under a
    // count, a note).
    void note(std::string_view line);

    // How many differences the current record has shown so far.
    std::int64_t recordDifferences() const { return recordDifferences_; }

    // An object of one database only; the caller lists it.
    void countOnOneSide(OneSide side, ObjectKind kind) {
        ++(side == OneSide::Removed ? counts_.removed : counts_.added)[kindIndex(kind)];
    }
    // Objects that stand elsewhere in the array; noted on one line.
    void countMoved(std::int64_t objects) { counts_.moved = objects; }

    const DiffCounts& counts() const { return counts_; }
    std::string_view text() const { return {text_.data(), text_.size()}; }

  private:
    void writeLine(std::string_view line);
    void append(std::string_view text);
    void count();

    DiffArea area_ = DiffArea::Header;
    std::string pendingSection_;
    std::string pendingRecord_;
    bool inRecord_ = false;
    std::int64_t recordDifferences_ = 0;
    DiffCounts counts_;
    // Held whole (on huge pages), since the summary is printed before it.
    sds::LargeVector<char> text_;
};

}  // namespace dbmaint
