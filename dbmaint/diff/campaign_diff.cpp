#include "campaign_diff.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "../core/name_tables.h"
#include "diff_text.h"
#include "framing_diff.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

template <typename Field>
struct Named {
    const char* label;
    Field tCampaignObject::*field;
};

// The texts, with the labels the campaign editor and the report give them.
constexpr Named<DbString> kTexts[] = {
    {"name", &tCampaignObject::campaignName},
    {"description", &tCampaignObject::description},
    {"early era map", &tCampaignObject::earlyEraMap},
    {"mid era map", &tCampaignObject::midEraMap},
    {"late era map", &tCampaignObject::lateEraMap},
    {"special campaign first mission", &tCampaignObject::specialCampaignFirstMission},
    {"server name", &tCampaignObject::serverName},
    {"single-player captain name", &tCampaignObject::singlePlayerCaptainName},
    {"server version", &tCampaignObject::serverVersion},
    {"client version", &tCampaignObject::clientVersion},
};

constexpr Named<std::int32_t> kNumbers[] = {
    {"start era", &tCampaignObject::startEra},
    {"difficulty", &tCampaignObject::difficulty},
    {"special campaign prestige", &tCampaignObject::specialCampaignPrestige},
    {"single-player captain prestige", &tCampaignObject::singlePlayerCaptainPrestige},
    {"current turn", &tCampaignObject::currentTurn},
    {"current year", &tCampaignObject::currentYear},
    {"turns per year", &tCampaignObject::turnsPerYear},
    {"turn length", &tCampaignObject::turnLength},
    {"base year", &tCampaignObject::baseYear},
    {"early era start", &tCampaignObject::earlyEraStart},
    {"mid era start", &tCampaignObject::midEraStart},
    {"late era start", &tCampaignObject::lateEraStart},
    {"fourth era start", &tCampaignObject::fourthEraStart},
    {"accounts created", &tCampaignObject::accountsCreated},
    {"maximum accounts", &tCampaignObject::maximumAccounts},
    {"currently online", &tCampaignObject::currentlyOnline},
    {"maximum online", &tCampaignObject::maximumOnline},
};

// What one list holds and the other does not, each entry as often as it
// is there more often.
template <typename Entry>
std::vector<Entry> entriesMissingFrom(std::vector<Entry> from, std::vector<Entry> in) {
    std::sort(from.begin(), from.end());
    std::sort(in.begin(), in.end());
    std::vector<Entry> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                        std::back_inserter(missing));
    return missing;
}

// Entries added and removed, one line each; a list that holds the same
// entries in another order says so once.
template <typename List, typename Show>
void diffList(const char* label, const List& before, const List& after, Show show,
              DiffReport& report) {
    if (before == after) return;
    using Entry = std::ranges::range_value_t<List>;
    const std::vector<Entry> added =
        entriesMissingFrom(std::vector<Entry>(after.begin(), after.end()),
                           std::vector<Entry>(before.begin(), before.end()));
    const std::vector<Entry> removed =
        entriesMissingFrom(std::vector<Entry>(before.begin(), before.end()),
                           std::vector<Entry>(after.begin(), after.end()));
    for (const Entry& entry : added)
        report.difference(std::string(label) + ": added " + show(entry));
    for (const Entry& entry : removed) {
        report.difference(std::string(label) + ": removed " + show(entry));
    }
    if (added.empty() && removed.empty()) {
        report.difference(std::string(label) + ": the same entries in another order");
    }
}

std::string raceShown(std::int32_t race) {
    return namedCode(raceName(race), race);
}

void adoptNamedFields(const tCampaignObject& from, tCampaignObject& into) {
    for (const auto& text : kTexts) {
        into.*text.field = from.*text.field;
    }
    for (const auto& number : kNumbers) {
        into.*number.field = from.*number.field;
    }
    into.missions = from.missions;
    into.playableRaces = from.playableRaces;
    into.singlePlayerCaptainRace = from.singlePlayerCaptainRace;
    into.variableBytesAsRead = from.variableBytesAsRead;
    into.textsOrListsEdited = from.textsOrListsEdited;
    adoptFraming(from, into);
}

}  // namespace

void diffCampaign(const tCampaignObject& before, const tCampaignObject& after, const AsRead& bytes,
                  DiffReport& report) {
    report.section(DiffArea::Campaign, "Campaign settings");
    const std::int64_t differencesBefore = report.counts().total();
    diffFraming(bytes, report);
    for (const auto& text : kTexts) {
        if (before.*text.field == after.*text.field) continue;
        report.difference(
            changeLine(text.label, quotedText(before.*text.field), quotedText(after.*text.field)));
    }
    for (const auto& number : kNumbers) {
        if (before.*number.field == after.*number.field) continue;
        report.difference(changeLine(number.label, before.*number.field, after.*number.field));
    }
    if (before.singlePlayerCaptainRace != after.singlePlayerCaptainRace) {
        report.difference(changeLine("single-player captain race",
                                     raceShown(before.singlePlayerCaptainRace),
                                     raceShown(after.singlePlayerCaptainRace)));
    }
    diffList("playable races", before.playableRaces, after.playableRaces, raceShown, report);
    diffList(
        "missions", before.missions, after.missions,
        [](std::string_view mission) { return quotedText(mission); }, report);
    compareUnparsedBytes(before, after, adoptNamedFields, report);
    diffBytesReadAlike(bytes, differencesBefore, report);
}

}  // namespace dbmaint
