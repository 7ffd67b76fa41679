#include "character_lines.h"

#include <array>
#include <string>
#include <string_view>

#include "../core/name_tables.h"
#include "report_format.h"

namespace dbmaint {

namespace {

struct FlagWord {
    std::int32_t bit;
    std::string_view word;
};

// Bit 1 and the bits above 1024 have no meaning here and print nothing.
constexpr std::array<FlagWord, 10> kFlagWords{{
    {2, "logged on,"},
    {4, "AI,"},
    {8, "Base AI,"},
    {16, "not playing,"},
    {32, "playing as client,"},
    {64, "playing as host,"},
    {128, "has mandatory,"},
    {256, "has trigger mission,"},
    {512, "unresolved damage,"},
    {1024, "mission AI"},
}};

std::int32_t shownLifetime(const tServCharacter& c, std::int32_t captainPrestige) {
    return wrapSub(c.lifetimePrestige, captainPrestige);
}

void writeBids(const tServCharacter& c, TextBuilder& report) {
    report << ", bids in on " << c.bids.size() << " ships";
    if (c.bids.empty()) return;
    report << '(';
    for (const BidEntry& bid : c.bids) report << bid.bidId << ',';
    report << ')';
}

void writeCaptainLine(const tServCharacter& c, std::int32_t captainPrestige, TextBuilder& report) {
    report << (c.isAiCaptain ? "AI " : "Human ") << c.header.objectId << ": " << rankName(c.rank)
           << c.characterName << " (" << raceName(c.race) << ")"
           << " in hex (" << c.hexRow << ',' << c.hexColumn << ')' << ", glicko " << c.glicko
           << ", prestige " << c.prestige << ", lifetime " << shownLifetime(c, captainPrestige)
           << ", missions " << c.missions;
    writeBids(c, report);
    // An AI captain's object holds no homeworld; it shows (0,0).
    std::int32_t homeworldColumn = 0;
    std::int32_t homeworldRow = 0;
    if (!c.isAiCaptain) {
        report << ", email " << c.human.email << ", IP " << c.human.ip;
        homeworldColumn = c.human.homeworldColumn;
        homeworldRow = c.human.homeworldRow;
    }
    report << ", homeworld (" << homeworldColumn << ',' << homeworldRow << ")\n";
}

void writeShipSummary(const ShipSummary& ship, TextBuilder& report) {
    report << "   ship " << ship.shipId << ' ' << ship.shipType << ' ' << ship.shipName
           << ", class " << shipClassName(ship.hullClass) << ", bpv " << ship.bpv << '\n';
}

}  // namespace

std::string flagWords(std::int32_t flags) {
    std::string words;
    for (const FlagWord& flag : kFlagWords) {
        if ((flags & flag.bit) != 0) words += flag.word;
    }
    return words;
}

void writeCharacterLines(const tServCharacter& c, std::int32_t captainPrestige,
                         TextBuilder& report) {
    writeCaptainLine(c, captainPrestige, report);
    for (const ShipSummary& ship : c.ships) writeShipSummary(ship, report);
    report << "Medals: " << c.medals << ", Flags: " << flagWords(c.flags) << "\n\n";
}

void writePlayerListEntry(const tServCharacter& c, std::int32_t captainPrestige,
                          TextBuilder& report, RaceTotals& totals) {
    if (c.isAiCaptain) return;
    const std::int32_t lifetime = shownLifetime(c, captainPrestige);
    report << rightAligned(c.header.objectId, 7) << " (" << raceName(c.race).substr(0, 3) << ") "
           << paddedRight(c.characterName, 19) << paddedRight(c.human.email, 32)
           << paddedRight(c.human.ip, 16) << "PP: " << rightAligned(lifetime, 6)
           << ", missions: " << rightAligned(c.missions, 4) << '\n';
    addHumanCaptain(c, captainPrestige, totals);
}

}  // namespace dbmaint
