#include "political_diff.h"

#include <algorithm>
#include <string>

#include "../core/name_tables.h"
#include "diff_text.h"
#include "framing_diff.h"
#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

// The entry of the matrix for sides i and j, or nothing where the record
// holds fewer entries than its count of sides promises.
const Tension* tensionOf(const tPoliticalObject& political, std::int64_t i, std::int64_t j) {
    const std::int64_t index = i * political.sideCount + j;
    if (index >= static_cast<std::int64_t>(political.tensions.size())) return nullptr;
    return &political.tensions[static_cast<std::size_t>(index)];
}

std::string sides(std::int64_t i, std::int64_t j) {
    const auto name = [](std::int64_t side) {
        return std::string(raceName(static_cast<std::int32_t>(side)));
    };
    return name(i) + " - " + name(j);
}

void diffCell(std::int64_t i, std::int64_t j, const Tension& a, const Tension& b,
              DiffReport& report) {
    if (a.tension != b.tension) {
        report.difference(changeLine(sides(i, j), a.tension, b.tension));
    } else if (a.percent != b.percent) {
        // The file keeps the tension divided by ten beside it; only that copy changed.
        report.difference(changeLine(sides(i, j) + " (tenths)", a.percent, b.percent));
    }
}

void adoptNamedFields(const tPoliticalObject& from, tPoliticalObject& into) {
    adoptLabelledFields(from, into);
    into.tensions = from.tensions;
    adoptLabelledFields(from.ratios, into.ratios);
    into.variableBytesAsRead = from.variableBytesAsRead;
    adoptFraming(from, into);
}

// The ratios, then the bytes no named field explains.
void diffRatios(const tPoliticalObject& before, const tPoliticalObject& after, DiffReport& report) {
    diffLabelledFields(before.ratios, after.ratios, report);
    compareUnparsedBytes(before, after, adoptNamedFields, report);
}

void diffTensions(const tPoliticalObject& before, const tPoliticalObject& after,
                  DiffReport& report) {
    const std::int64_t common = std::min(before.sideCount, after.sideCount);
    // Entries lie in ascending order, so the walk ends at the first one
    // either record lacks: never more steps than entries.
    for (std::int64_t i = 0; i < common; ++i) {
        for (std::int64_t j = 0; j < common; ++j) {
            const Tension* a = tensionOf(before, i, j);
            const Tension* b = tensionOf(after, i, j);
            if (a == nullptr || b == nullptr) return;
            diffCell(i, j, *a, *b, report);
        }
    }
}

}  // namespace

void diffPolitical(const tPoliticalObject& before, const tPoliticalObject& after,
                   const AsRead& bytes, DiffReport& report) {
    report.section(DiffArea::Political, "Political tensions");
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report);
    diffLabelledFields(before, after, report);
    diffTensions(before, after, report);
    diffRatios(before, after, report);
    diffBytesReadAlike(bytes, differencesBefore, report);
}

}  // namespace dbmaint
