/*
 * Reads and writes the campaign record and derives its era and date from the turn counter. Reading
 * goes header, fields, tail, then measures the variable bytes and passes the results to the
 * session; writing recomputes the size words from that measurement. The field order itself comes
 * from describeFields, which reading and writing share.
 */
#include "campaign_object.h"

#include "variable_bytes.h"

namespace dbmaint {

namespace {

void applyToSession(const tCampaignObject& campaign, SessionState& session) {
    // An empty captain name leaves the session's multiplayer flag and captain as they were.
    if (!campaign.singlePlayerCaptainName.empty()) {
        session.multiplayer = false;
        session.singlePlayerCaptain = campaign.singlePlayerCaptainName;
    }
    session.currentEra = currentEra(campaign);
}

}  // namespace

std::int64_t variableBytes(const tCampaignObject& c) {
    return variableBytesOf(c);
}

SizeWords sizeWords(const tCampaignObject& c) {
    const std::int32_t declared =
        declaredSizeNow(c.header, c.variableBytesAsRead, variableBytes(c));
    // Until an edit, a size copy that differs from the declared size is preserved as read.
    return {declared, c.textsOrListsEdited ? declared : c.header.sizeCopyAsRead};
}

std::int32_t currentEra(const tCampaignObject& campaign) {
    if (campaign.turnsPerYear == 0) return 0;
    // INT32_MIN / -1 does not fit in 32 bits; its quotient is computed wide.
    const std::int64_t years = std::int64_t{campaign.currentTurn} / campaign.turnsPerYear;
    // Era starts count elapsed years, without baseYear, and are tested in ascending order: turn
    // 130 at 12 turns per year gives 10, so a midEraStart of 10 is already reached.
    if (years < campaign.midEraStart) return 0;
    if (years < campaign.lateEraStart) return 1;
    if (years < campaign.fourthEraStart) return 2;
    return 3;
}

std::string campaignDate(const tCampaignObject& c) {
    if (c.turnsPerYear == 0) {
        return std::to_string(c.baseYear) + "." + std::to_string(c.currentTurn);
    }
    const std::int64_t turn = c.currentTurn;
    const std::int64_t perYear = c.turnsPerYear;
    // The year wraps as a 32-bit word would.
    const auto year = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(c.baseYear + turn / perYear)));
    return std::to_string(year) + "." + std::to_string(turn % perYear);
}

void read(ByteCursor& in, tCampaignObject& c, SessionState& session) {
    const RecordFrame frame = readRecordHeader(in, c.header);
    readFields(in, c);
    c.tail = readTail(in, frame);
    // Must follow readFields: this is the baseline against which sizeWords() measures later
    // changes in length.
    c.variableBytesAsRead = variableBytes(c);
    c.textsOrListsEdited = false;
    applyToSession(c, session);
}

void writeCampaignBody(ByteSink& out, const tCampaignObject& c) {
    writeHeaderAfterTag(out, c.header);
    writeFields(out, c);
}

void write(ByteSink& out, const tCampaignObject& c) {
    writeRecordHeader(out, c.header, sizeWords(c));
    writeFields(out, c);
    out.bytes(c.tail);
}

}  // namespace dbmaint
