#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_cursor.h"
#include "class_tags.h"
#include "fields.h"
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
    TextList missions;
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

// The era the campaign is in now, 0 to 3; 0 when a year has no turns.
std::int32_t currentEra(const tCampaignObject& campaign);

// The campaign date: base year + turns / turns per year, "." and the rest of
// the turns. A year without turns never ends: base year "." current turn.
std::string campaignDate(const tCampaignObject& campaign);

// The fields between the record's header and its tail.
template <typename Fields, Described<tCampaignObject> Campaign>
void describeFields(Fields& f, Campaign& c) {
    f.word("unnamed_word_1", c.unnamedWord1);
    f.text(labelled("campaign_name", "name"), c.campaignName);
    f.text(labelled("description", "description"), c.description);
    f.text(labelled("early_era_map", "early era map"), c.earlyEraMap);
    f.text(labelled("mid_era_map", "mid era map"), c.midEraMap);
    f.text(labelled("late_era_map", "late era map"), c.lateEraMap);
    f.texts(labelled("missions", "missions"), c.missions);
    f.codes(labelled("playable_races", "playable races"), c.playableRaces,
            {"playable_race_names", CodeNames::Race});
    f.word(labelled("start_era", "start era", 0, 3), c.startEra);
    f.code(labelled("difficulty", "difficulty"), c.difficulty,
           {"difficulty_name", CodeNames::Difficulty});
    f.word(labelled("special_campaign_prestige", "special campaign prestige"),
           c.specialCampaignPrestige);
    f.text(labelled("special_campaign_first_mission", "special campaign first mission"),
           c.specialCampaignFirstMission);
    f.text(labelled("server_name", "server name"), c.serverName);
    f.text(labelled("single_player_captain_name", "single-player captain name"),
           c.singlePlayerCaptainName);
    f.code(labelled("single_player_captain_race", "single-player captain race"),
           c.singlePlayerCaptainRace, {"single_player_captain_race_name", CodeNames::Race});
    f.word(labelled("single_player_captain_prestige", "single-player captain prestige"),
           c.singlePlayerCaptainPrestige);
    f.word("unnamed_word_2", c.unnamedWord2);
    f.byte("unnamed_byte", c.unnamedByte);
    f.word(labelled("current_turn", "current turn"), c.currentTurn);
    f.word(labelled("current_year", "current year"), c.currentYear);
    f.word(labelled("turns_per_year", "turns per year"), c.turnsPerYear);
    f.word(labelled("turn_length", "turn length"), c.turnLength);
    f.word(labelled("base_year", "base year"), c.baseYear);
    f.derivedText(labelled("current_date", "current date"), campaignDate(c));
    f.word(labelled("early_era_start", "early era start"), c.earlyEraStart);
    f.word(labelled("mid_era_start", "mid era start"), c.midEraStart);
    f.word(labelled("late_era_start", "late era start"), c.lateEraStart);
    f.word(labelled("fourth_era_start", "fourth era start"), c.fourthEraStart);
    f.derivedNumber(labelled("current_era", "current era"), currentEra(c));
    f.word(labelled("accounts_created", "accounts created"), c.accountsCreated);
    f.word(labelled("maximum_accounts", "maximum accounts"), c.maximumAccounts);
    f.word(labelled("currently_online", "currently online"), c.currentlyOnline);
    f.word(labelled("maximum_online", "maximum online"), c.maximumOnline);
    f.text(labelled("server_version", "server version"), c.serverVersion);
    f.text(labelled("client_version", "client version"), c.clientVersion);
}

// Reads the record and tells the session the campaign kind and current era.
void read(ByteCursor& in, tCampaignObject& campaign, SessionState& session);
void write(ByteSink& out, const tCampaignObject& campaign);

SizeWords sizeWords(const tCampaignObject& campaign);
// How many bytes the record's texts and lists take now.
std::int64_t variableBytes(const tCampaignObject& campaign);

// The fields from the header word to the client version, as the campaign
// record and camp.info both carry them.
void writeCampaignBody(ByteSink& out, const tCampaignObject& campaign);

}  // namespace dbmaint
