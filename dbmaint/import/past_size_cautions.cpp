/*
 * Traces reading notes back to the document: a note of fields that run past a declared size
 * carries a byte offset, which leads to the record that begins there and then to the member that
 * sets its size. Tagged objects are looked up first, the fixed records after them. Both lookups
 * turn a position in an offset list into a path, so those lists and the shapes must keep the order
 * of the document's records.
 */
#include "past_size_cautions.h"

#include <algorithm>
#include <string>
#include <variant>

namespace dbmaint {

namespace {

// The document's place of a fixed record, by its place among the notes'
// offsets, and whether its texts' bytes as read moved its size.
struct FixedPlace {
    std::string path;
    bool sizeMoved = false;
};

// The campaign and map are told by constants and the political record by being last, so what
// remains is a hex, numbered from 0 at kFirstHexPlace.
FixedPlace fixedPlace(std::size_t place, const ReadNotes& notes, const FixedParts& fixed) {
    if (place == ReadNotes::kCampaignPlace) {
        return {"campaign", fixed.sizeMovedBelowFields("campaign")};
    }
    if (place == ReadNotes::kMapPlace) return {"map", false};
    if (place + 1 == notes.fixedRecordOffsets.size()) {
        return {"political", fixed.sizeMovedBelowFields("political")};
    }
    return {"map.hexes[" + std::to_string(place - ReadNotes::kFirstHexPlace) + ']', false};
}

// The place of the record that begins at `offset`.
FixedPlace placeOf(std::size_t offset, const ReadNotes& notes, const FixedParts& fixed,
                   const std::vector<ObjectShape>& shapes) {
    const auto& objects = notes.objectOffsets;
    // The binary search needs the object offsets in ascending order.
    const auto object = std::lower_bound(objects.begin(), objects.end(), offset);
    if (object != objects.end() && *object == offset) {
        const auto index = static_cast<std::size_t>(object - objects.begin());
        // An object without a shape counts as not moved, which names its declared size.
        const bool moved = index < shapes.size() && shapes[index].sizeMovedBelowFields;
        return {"objects[" + std::to_string(index) + ']', moved};
    }
    const auto& fixedOffsets = notes.fixedRecordOffsets;
    const auto found = std::find(fixedOffsets.begin(), fixedOffsets.end(), offset);
    return fixedPlace(static_cast<std::size_t>(found - fixedOffsets.begin()), notes, fixed);
}

}  // namespace

void addPastSizeCautions(const ReadNotes& notes, const FixedParts& fixed,
                         const std::vector<ObjectShape>& shapes, DocumentProblems& cautions) {
    for (const ReadNote& note : notes.notes) {
        const auto* past = std::get_if<noted::FieldsPastSize>(&note.what);
        if (past == nullptr) continue;
        const FixedPlace place = placeOf(note.offset, notes, fixed, shapes);
        // The size is widened before the addition, so the sum is taken in 64 bits: 227 and 8 give
        // 235.
        cautions.add(place.path + '.' + std::string(pastSizeMember(place.sizeMoved)),
                     "written as given, " + fieldsPastSizeText(past->past, past->size) +
                         "; they take " + std::to_string(std::int64_t{past->size} + past->past));
    }
}

}  // namespace dbmaint
