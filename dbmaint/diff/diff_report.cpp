/*
 * Collects difference lines as indented text and counts them by area. section and record only
 * store a heading; writeLine puts out the stored headings before the first line that follows and
 * clears them, so each appears once. Notes take the same path as differences but are not counted.
 */
#include "diff_report.h"

#include <numeric>

namespace dbmaint {

std::int64_t DiffCounts::removedObjects() const {
    return std::accumulate(removed.begin(), removed.end(), std::int64_t{0});
}

std::int64_t DiffCounts::addedObjects() const {
    return std::accumulate(added.begin(), added.end(), std::int64_t{0});
}

// The moved objects add 1 however many there are: 2 header differences, 7 object fields and 40
// moved objects give 10.
std::int64_t DiffCounts::total() const {
    return header + campaign + map + political + removedObjects() + addedObjects() + objectFields +
           (moved > 0 ? 1 : 0);
}

void DiffReport::section(DiffArea area, std::string_view heading) {
    endRecord();
    area_ = area;
    pendingSection_ = heading;
}

void DiffReport::record(std::string heading) {
    pendingRecord_ = std::move(heading);
    inRecord_ = true;
    recordDifferences_ = 0;
}

void DiffReport::endRecord() {
    pendingRecord_.clear();
    inRecord_ = false;
    recordDifferences_ = 0;
}

void DiffReport::difference(std::string_view line) {
    count();
    writeLine(line);
}

void DiffReport::note(std::string_view line) {
    writeLine(line);
}

void DiffReport::count() {
    // Raised before the switch, so the first difference of an object's record sees 1 and counts
    // the object as changed; later ones add only to objectFields. record() must be called for each
    // object to start again at 0.
    ++recordDifferences_;
    switch (area_) {
        case DiffArea::Header:
            ++counts_.header;
            break;
        case DiffArea::Campaign:
            ++counts_.campaign;
            break;
        case DiffArea::Map:
            ++counts_.map;
            break;
        case DiffArea::Political:
            ++counts_.political;
            break;
        case DiffArea::Objects:
            ++counts_.objectFields;
            if (recordDifferences_ == 1) ++counts_.changedObjects;
            break;
    }
}

void DiffReport::writeLine(std::string_view line) {
    if (!pendingSection_.empty()) {
        append("\n");
        append(pendingSection_);
        append(":\n");
        pendingSection_.clear();
    }
    if (!pendingRecord_.empty()) {
        append("  ");
        append(pendingRecord_);
        append(":\n");
        pendingRecord_.clear();
    }
    append(inRecord_ ? "    " : "  ");
    append(line);
    append("\n");
}

void DiffReport::append(std::string_view text) {
    text_.insert(text_.end(), text.begin(), text.end());
}

}  // namespace dbmaint
