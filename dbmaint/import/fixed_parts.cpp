#include "fixed_parts.h"

#include "records_from_json.h"

namespace dbmaint {

bool FixedParts::read(std::string_view name, JsonValue value) {
    std::size_t which = 0;
    while (which < kNames.size() && kNames[which] != name) ++which;
    if (which == kNames.size()) return false;
    // A null member is a missing one.
    given_[which] = !value.isNull();
    problems_[which] = DocumentProblems();
    if (!given_[which]) return true;
    const Place document(problems_[which]);
    const Place place = document.member(name);
    switch (which) {
        case 0:
            records_.header = headerFromJson(value, place);
            break;
        case 1:
            records_.campaign = campaignFromJson(value, place);
            break;
        case 2:
            records_.map = mapFromJson(value, place);
            records_.hexes = hexesFromJson(value, records_.map, place);
            break;
        default:
            records_.political = politicalFromJson(value, place);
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

Bytes FixedParts::bytes() const {
    Bytes bytes;
    ByteSink sink(bytes);
    write(sink, records_.header);
    write(sink, records_.campaign);
    write(sink, records_.map);
    for (const tMetaMapHex& hex : records_.hexes) write(sink, hex);
    write(sink, records_.political);
    return bytes;
}

const FixedRecords& FixedParts::told(DocumentProblems& problems) const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (given_[i]) {
            problems.addAll(problems_[i]);
        } else {
            problems.add(kNames[i], "missing");
        }
    }
    return records_;
}

}  // namespace dbmaint
