#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "byte_cursor.h"
#include "class_tags.h"
#include "record_header.h"
#include "session_state.h"

namespace dbmaint {

// The class tag of the campaign record.
inline constexpr std::string_view kCampaignClassTag = sds::tags::kCampaignObject;

// The campaign settings: the first framed record of the database.
struct tCampaignObject {
    RecordHeader header;
    std::int32_t unnamedWord1 = 0;
    DbString campaignName;
    DbString description;
    DbString earlyEraMap;
    DbString midEraMap;
    DbString lateEraMap;
    std::vector<DbString> missions;
    std::vector<std::int32_t> playableRaces;
    std::int32_t startEra = 0;
    std::int32_t difficulty = 0;
    std::int32_t specialCampaignPrestige = 0;
    DbString specialCampaignFirstMission;
    DbString serverName;
    DbString singlePlayerCaptainName;
    std::int32_t singlePlayerCaptainRace = 0;
    std::int32_t singlePlayerCaptainPrestige = 0;
    std::int32_t unnamedWord2 = 0;
    std::uint8_t unnamedByte = 0;
    std::int32_t currentTurn = 0;
    std::int32_t currentYear = 0;
    std::int32_t turnsPerYear = 0;
    std::int32_t turnLength = 0;
    std::int32_t baseYear = 0;
    std::int32_t earlyEraStart = 0;
    std::int32_t midEraStart = 0;
    std::int32_t lateEraStart = 0;
    std::int32_t fourthEraStart = 0;
    std::int32_t accountsCreated = 0;
    std::int32_t maximumAccounts = 0;
    std::int32_t currentlyOnline = 0;
    std::int32_t maximumOnline = 0;
    DbString serverVersion;
    DbString clientVersion;
    Bytes tail;
    // How many bytes the strings and lists took when the record was read;
    // the declared size it is written with follows from it.
    std::int64_t variableBytesAsRead = 0;
    // Set once an editor has changed a text or a list. The two size words of
    // the campaign record are written as read until then; after it, the size
    // copy is written equal to the declared size.
    bool textsOrListsEdited = false;
};

// Reads the record and tells the session the campaign kind and current era.
void read(ByteCursor& in, tCampaignObject& campaign, SessionState& session);
void write(ByteSink& out, const tCampaignObject& campaign);

SizeWords sizeWords(const tCampaignObject& campaign);

// The fields from the header word to the client version, as the campaign
// record and camp.info both carry them.
void writeCampaignBody(ByteSink& out, const tCampaignObject& campaign);

// The era the campaign is in now, 0 to 3; 0 when a year has no turns.
std::int32_t currentEra(const tCampaignObject& campaign);

}  // namespace dbmaint
