#include "campaign_object.h"

namespace dbmaint {

namespace {

// A list count of 0 or less means an empty list; a count the rest of the
// input cannot hold fails the reading before anything is allocated.
std::vector<DbString> readStrings(ByteCursor& in, std::int32_t count) {
    std::vector<DbString> items;
    if (!in.canHold(count, 4)) return items;
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) items.push_back(in.dbString());
    return items;
}

std::vector<std::int32_t> readWords(ByteCursor& in, std::int32_t count) {
    std::vector<std::int32_t> items;
    if (!in.canHold(count, 4)) return items;
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) items.push_back(in.i32());
    return items;
}

void applyToSession(const tCampaignObject& campaign, SessionState& session) {
    if (!campaign.singlePlayerCaptainName.empty()) {
        session.multiplayer = false;
        session.singlePlayerCaptain = campaign.singlePlayerCaptainName;
    }
    session.currentEra = currentEra(campaign);
}

// A list's count word is fixed; each item adds its own bytes: a mission its
// length word and characters, a race its code word.
constexpr std::int64_t kItemWordBytes = 4;

std::int64_t variableBytes(const tCampaignObject& c) {
    std::int64_t bytes = 0;
    for (const DbString* text : {&c.campaignName, &c.description, &c.earlyEraMap, &c.midEraMap,
                                 &c.lateEraMap, &c.specialCampaignFirstMission, &c.serverName,
                                 &c.singlePlayerCaptainName, &c.serverVersion, &c.clientVersion}) {
        bytes += lengthOf(*text);
    }
    for (const DbString& mission : c.missions) bytes += kItemWordBytes + lengthOf(mission);
    bytes += kItemWordBytes * static_cast<std::int64_t>(c.playableRaces.size());
    return bytes;
}

}  // namespace

SizeWords sizeWords(const tCampaignObject& c) {
    const std::int32_t declared =
        declaredSizeNow(c.header, c.variableBytesAsRead, variableBytes(c));
    return {declared, c.textsOrListsEdited ? declared : c.header.sizeCopyAsRead};
}

std::int32_t currentEra(const tCampaignObject& campaign) {
    if (campaign.turnsPerYear == 0) return 0;
    // INT32_MIN / -1 does not fit in 32 bits; its quotient is computed wide.
    const std::int64_t years = std::int64_t{campaign.currentTurn} / campaign.turnsPerYear;
    if (years < campaign.midEraStart) return 0;
    if (years < campaign.lateEraStart) return 1;
    if (years < campaign.fourthEraStart) return 2;
    return 3;
}

void read(ByteCursor& in, tCampaignObject& c, SessionState& session) {
    const RecordFrame frame = readRecordHeader(in, c.header);
    c.unnamedWord1 = in.i32();
    in.dbString(c.campaignName);
    in.dbString(c.description);
    in.dbString(c.earlyEraMap);
    in.dbString(c.midEraMap);
    in.dbString(c.lateEraMap);
    c.missions = readStrings(in, in.i32());
    c.playableRaces = readWords(in, in.i32());
    c.startEra = in.i32();
    c.difficulty = in.i32();
    c.specialCampaignPrestige = in.i32();
    in.dbString(c.specialCampaignFirstMission);
    in.dbString(c.serverName);
    in.dbString(c.singlePlayerCaptainName);
    c.singlePlayerCaptainRace = in.i32();
    c.singlePlayerCaptainPrestige = in.i32();
    c.unnamedWord2 = in.i32();
    c.unnamedByte = in.u8();
    c.currentTurn = in.i32();
    c.currentYear = in.i32();
    c.turnsPerYear = in.i32();
    c.turnLength = in.i32();
    c.baseYear = in.i32();
    c.earlyEraStart = in.i32();
    c.midEraStart = in.i32();
    c.lateEraStart = in.i32();
    c.fourthEraStart = in.i32();
    c.accountsCreated = in.i32();
    c.maximumAccounts = in.i32();
    c.currentlyOnline = in.i32();
    c.maximumOnline = in.i32();
    in.dbString(c.serverVersion);
    in.dbString(c.clientVersion);
    c.tail = readTail(in, frame);
    c.variableBytesAsRead = variableBytes(c);
    c.textsOrListsEdited = false;
    applyToSession(c, session);
}

void writeCampaignBody(ByteSink& out, const tCampaignObject& c) {
    out.i32(c.header.headerWord);
    out.bytes(c.header.headerBytes);
    out.i32(c.header.objectId);
    out.i32(c.unnamedWord1);
    out.dbString(c.campaignName);
    out.dbString(c.description);
    out.dbString(c.earlyEraMap);
    out.dbString(c.midEraMap);
    out.dbString(c.lateEraMap);
    out.i32(static_cast<std::int32_t>(c.missions.size()));
    for (const DbString& mission : c.missions) out.dbString(mission);
    out.i32(static_cast<std::int32_t>(c.playableRaces.size()));
    for (std::int32_t race : c.playableRaces) out.i32(race);
    out.i32(c.startEra);
    out.i32(c.difficulty);
    out.i32(c.specialCampaignPrestige);
    out.dbString(c.specialCampaignFirstMission);
    out.dbString(c.serverName);
    out.dbString(c.singlePlayerCaptainName);
    out.i32(c.singlePlayerCaptainRace);
    out.i32(c.singlePlayerCaptainPrestige);
    out.i32(c.unnamedWord2);
    out.u8(c.unnamedByte);
    out.i32(c.currentTurn);
    out.i32(c.currentYear);
    out.i32(c.turnsPerYear);
    out.i32(c.turnLength);
    out.i32(c.baseYear);
    out.i32(c.earlyEraStart);
    out.i32(c.midEraStart);
    out.i32(c.lateEraStart);
    out.i32(c.fourthEraStart);
    out.i32(c.accountsCreated);
    out.i32(c.maximumAccounts);
    out.i32(c.currentlyOnline);
    out.i32(c.maximumOnline);
    out.dbString(c.serverVersion);
    out.dbString(c.clientVersion);
}

void write(ByteSink& out, const tCampaignObject& c) {
    const SizeWords words = sizeWords(c);
    out.i32(words.declared);
    out.i32(words.copy);
    out.dbString(c.header.classTag);
    writeCampaignBody(out, c);
    out.bytes(c.tail);
}

}  // namespace dbmaint
