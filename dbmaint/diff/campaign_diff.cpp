/*
 * Compares two campaign records in layers: framing first, then labelled fields, then bytes no
 * field explains, and last the raw bytes.
 */
#include "campaign_diff.h"

#include "framing_diff.h"
#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

void adoptNamedFields(const tCampaignObject& from, tCampaignObject& into) {
    adoptLabelledFields(from, into);
    into.variableBytesAsRead = from.variableBytesAsRead;
    into.textsOrListsEdited = from.textsOrListsEdited;
    adoptFraming(from, into);
}

}  // namespace

void diffCampaign(const tCampaignObject& before, const tCampaignObject& after, const AsRead& bytes,
                  DiffReport& report) {
    report.section(DiffArea::Campaign, "Campaign settings");
    // Taken before the first comparison, so that diffBytesReadAlike adds its line only when no
    // step in between has counted a difference.
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report);
    diffLabelledFields(before, after, report);
    compareUnparsedBytes(before, after, adoptNamedFields, report);
    diffBytesReadAlike(bytes, differencesBefore, report);
}

}  // namespace dbmaint
