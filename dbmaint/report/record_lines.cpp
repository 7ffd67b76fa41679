/*
 * Turns decoded records into report text, one writer per kind of record, all appending to a
 * TextBuilder the caller owns. Codes become words through the name tables, while most other values
 * go out as stored. The campaign writer hands its parts to the file-local helpers, whose order
 * fixes the order of the text. Nothing here calls writeOut, so sending the text to a stream is
 * left to the caller. Only the hex writer touches state beyond the text: it feeds the race totals.
 */
#include "record_lines.h"

#include <string>

#include "../core/name_tables.h"
#include "../text/aligned_text.h"
#include "report_format.h"

namespace dbmaint {

namespace {

// The sides the tension matrix names, whatever the record's own count.
constexpr std::int32_t kReportedSides = 18;

void writeTitle(const DbString& name, TextBuilder& report) {
    if (name.empty()) {
        report << "Campaign Information\n====================\n";
        return;
    }
    // The underline is as long as the name: a five-character name gets five signs.
    report << name << '\n' << std::string(name.size(), '=') << '\n';
}

void writeDifficulty(std::int32_t difficulty, TextBuilder& report) {
    report << "Difficulty level: " << difficultyName(difficulty);
    // An unknown code keeps its number in brackets, so the stored value is not lost behind the
    // table's name for it.
    if (!isKnownDifficulty(difficulty)) report << " (" << difficulty << ")";
    report << '\n';
}

// Returns a reference, so the fallback is static: a local one would be gone before the caller
// printed it.
const DbString& orUnspecified(const DbString& map) {
    static const DbString unspecified = "unspecified";
    return map.empty() ? unspecified : map;
}

// Era starts are stored as offsets from the base year: base 2200 and offset 63 print as 2263. Only
// the starting era and those after it are listed, and the sum wraps on extreme values instead of
// overflowing.
void writeEras(const tCampaignObject& c, TextBuilder& report) {
    const auto year = [&](std::int32_t start) { return wrapAdd(c.baseYear, start); };
    switch (c.startEra) {
        case 0:
            report << "Starts in early era, year " << year(c.earlyEraStart)
                   << " with map: " << orUnspecified(c.earlyEraMap) << '\n'
                   << "Mid era starts in year " << year(c.midEraStart)
                   << ", late era starts in year " << year(c.lateEraStart) << '\n';
            break;
        case 1:
            report << "Start in middle era, year " << year(c.midEraStart)
                   << " with map: " << orUnspecified(c.midEraMap) << '\n'
                   << "Late era starts in year " << year(c.lateEraStart) << '\n';
            break;
        case 2:
            report << "Start in late era, year " << year(c.lateEraStart)
                   << " with map: " << orUnspecified(c.lateEraMap) << '\n';
            break;
        // A code outside 0 to 2 prints as its number, with no years or maps.
        default:
            report << "Unspecified start era: " << c.startEra << '\n';
            break;
    }
}

void writeMissions(const tCampaignObject& c, TextBuilder& report) {
    report << "Mission list (" << c.missions.size() << ")\n==================\n";
    for (const std::string_view mission : c.missions) report << mission << '\n';
    if (c.specialCampaignFirstMission.empty()) {
        report << "No special campaign missions";
    } else {
        report << "Special campaign missions begin with " << c.specialCampaignFirstMission
               << " starting at prestige " << c.specialCampaignPrestige;
    }
    // Neither branch above ends its line, so this closes it and adds the empty line.
    report << "\n\n";
}

// Up to 18 bytes for each 4-byte race code: the most the report writes for
// any byte it reads.
void writePlayableRaces(const tCampaignObject& c, TextBuilder& report) {
    report << "Playable races:";
    // Every race is followed by a comma, the last one included.
    for (const std::int32_t race : c.playableRaces) report << raceName(race) << ',';
    report << "\n\n";
}

std::string tensionText(const tPoliticalObject& political, std::int32_t i, std::int32_t j) {
    const std::int64_t sides = political.sideCount;
    // Rows lie one after another, each as wide as the record's own side count. The 64-bit count
    // keeps the product from overflowing.
    const std::int64_t index = i * sides + j;
    // Testing j by itself matters: with 8 sides, row 0 column 8 gives index 8, which is really row
    // 1 column 0. The size test covers a list shorter than the side count promises. A zero or
    // negative count fails the first test, so the cast below never sees a negative index.
    if (i >= sides || j >= sides || index >= static_cast<std::int64_t>(political.tensions.size())) {
        return "-";
    }
    return std::to_string(political.tensions[static_cast<std::size_t>(index)].tension);
}

}  // namespace

void writeHeaderLines(const tPrelimData& header, TextBuilder& report) {
    report << "save version:";
    // Each byte goes out as the character with that code: 0x31 shows as 1, not 49.
    for (const std::uint8_t byte : header.saveVersion) report << static_cast<char>(byte);
    report << '\n'
           << "Object count: " << header.objectCount << ", last object id " << header.lastObjectId
           << '\n';
}

void writeCampaignInformation(const tCampaignObject& c, TextBuilder& report) {
    report << '\n';
    writeTitle(c.campaignName, report);
    // Both arms must have one type, hence the DbString around the literal.
    report << (c.description.empty() ? DbString("No description given") : c.description) << "\n\n";
    writeDifficulty(c.difficulty, report);
    writeEras(c, report);
    report << "Current date is " << campaignDate(c) << "\n\n";
    writeMissions(c, report);
    writePlayableRaces(c, report);
    report << "Accounts created: " << c.accountsCreated << ", of maximum " << c.maximumAccounts
           << '\n'
           << "Currently online: " << c.currentlyOnline << ", of maximum " << c.maximumOnline
           << "\n\n"
           << "Running server version " << c.serverVersion << "\n\n"
           << "Expecting client version " << c.clientVersion << "\n\n";
    // An empty captain name drops the whole line, race and prestige included.
    if (!c.singlePlayerCaptainName.empty()) {
        report << "Single player campaign: captain " << c.singlePlayerCaptainName << ", "
               << raceName(c.singlePlayerCaptainRace) << ", prestige "
               << c.singlePlayerCaptainPrestige << '\n';
    }
    // Printed as stored; unlike the era years, no base year is added here.
    report << "   Current year: " << c.currentYear << "\n\n";
}

void writeMapLines(const tMapObject& map, TextBuilder& report) {
    report << "\nMap size " << hexCount(map) << " hexes: " << map.columns << " columns by "
           << map.rows << " rows\n"
           << "Map variable(s) of unknown purpose (unknown1): " << map.unknown1 << "\n\n";
}

void writeHexLines(const tMetaMapHex& hex, TextBuilder& report, RaceTotals& totals) {
    // The same slot numbers index the owners and both defence arrays, so each owner stays paired
    // with its own values.
    const std::int32_t race = hex.owners[kRaceSlot];
    const std::int32_t cartel = hex.owners[kCartelSlot];
    report << raceName(race) << " hex (" << hex.column << ',' << hex.row << ") DV "
           << hex.currentDv[kRaceSlot] << '/' << hex.maximumDv[kRaceSlot]
           << ",  cartel: " << raceName(cartel) << ", DV " << hex.currentDv[kCartelSlot] << '/'
           << hex.maximumDv[kCartelSlot] << '\n'
           << "   Econ " << hex.currentEcon << '/' << hex.maximumEcon
           << ", contents: " << baseName(hex.base) << ", " << planetName(hex.planet)
           << planetListSeparator(hex.planet) << terrainName(hex.terrain) << ", \n";
    // Call this writer once per hex and report, since a second call would count the hex's economy
    // again.
    addHexEconomy(hex, totals);
}

void writePoliticalMatrix(const tPoliticalObject& political, TextBuilder& report) {
    report << "\nPolitical tension matrix:\n=========================\n";
    for (std::int32_t i = 0; i < kReportedSides; ++i) {
        report << raceName(i) << " tensions\n";
        for (std::int32_t j = 0; j < kReportedSides; ++j) {
            // Four columns align the usual values: 7 gets three blanks before it, and a longer
            // number is kept whole and shifts its line.
            report << rightAligned(tensionText(political, i, j), 4) << " vs " << raceName(j)
                   << '\n';
        }
        report << '\n';
    }
    // Widened first because TextBuilder prints only integers larger than one byte in decimal; a
    // plain byte of 65 would come out as the letter A.
    const unsigned ally = unsignedByte(political.ratios.allyRatio);
    const unsigned neutral = unsignedByte(political.ratios.neutralRatio);
    // The last line multiplies by ten by writing a 0 after the ratio: an ally ratio of 30 and a
    // neutral ratio of 60 read as 0-300 and 600-1000.
    report << "\nTension levels for allies/neutrals/enemies\n"
           << "==========================================\n"
           << "Ally ratio (0-100): " << ally << '\n'
           << "Neutral ratio (0-100): " << neutral << '\n'
           << "Roughly, tension 0-" << ally << "0 is ally, " << neutral << "0-1000 is enemy\n";
}

void writeAuctionLines(const tAuctionItem& a, TextBuilder& report) {
    report << "Shipyard bid by " << a.bidder << ": turn " << a.turn << ", closing " << a.closingTurn
           << " amount " << a.amount << " on ship " << a.shipId << ' ' << a.shipText << " bpv "
           << a.bpv << "\n\n";
}

void writeNewsLines(const tNewsStory& news, TextBuilder& report) {
    report << "News story: " << news.story << "\n\n";
}

// The record is left unnamed because none of its content is printed; the line only marks that it
// is there.
void writePreparedMissionsLines(const tPreparedMissions&, TextBuilder& report) {
    report << "Prepared Missions List \n\n";
}

}  // namespace dbmaint
