/*
 * Formats one captain record as text for two reports, a full listing and a one-line player list.
 * The full form is put together from small writers that append to the same TextBuilder in reading
 * order: captain line, ships, then medals and flags. The list form writes padded columns and
 * passes the same record on to the race totals. Nothing is kept between calls, so the order of
 * captains in a report is the order in which the caller passes them.
 */
#include "character_lines.h"

#include <span>
#include <string>
#include <string_view>

#include "../core/name_tables.h"
#include "../text/aligned_text.h"
#include "report_format.h"

namespace dbmaint {

namespace {

std::int32_t shownLifetime(const tServCharacter& c, std::int32_t captainPrestige) {
    // Both forms take the figure from here, so the listing and the player list agree on a
    // captain's lifetime prestige.
    return wrapSub(c.lifetimePrestige, captainPrestige);
}

void writeBids(const tServCharacter& c, TextBuilder& report) {
    report << ", bids in on " << c.bids.size() << " ships";
    if (c.bids.empty()) return;
    report << '(';
    // Every id is followed by a comma, the last one too: bids 4 and 9 print as "(4,9,)".
    for (const BidEntry& bid : c.bids) report << bid.bidId << ',';
    report << ')';
}

void writeCaptainLine(const tServCharacter& c, std::int32_t captainPrestige, TextBuilder& report) {
    report << (c.isAiCaptain ? "AI " : "Human ") << c.header.objectId << ": ";
    // The space goes with the rank, so a rank without a name leaves no gap before the captain's
    // name.
    if (const std::string_view rank = rankName(c.rank); !rank.empty()) report << rank << ' ';
    // The hex is shown row first, while the homeworld at the end of the line is shown column
    // first.
    report << c.characterName << " (" << raceName(c.race) << ")"
           << " in hex (" << c.hexRow << ',' << c.hexColumn << ')' << ", glicko " << c.glicko
           << ", prestige " << c.prestige << ", lifetime " << shownLifetime(c, captainPrestige)
           << ", missions " << c.missions;
    writeBids(c, report);
    // An AI captain's object holds no homeworld; it shows (0,0).
    std::int32_t homeworldColumn = 0;
    std::int32_t homeworldRow = 0;
    // The human part of the record is read for human captains only.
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
    const std::span<const FlagName> names = flagNames();
    for (const FlagName& flag : names) {
        if ((flags & flag.bit) == 0) continue;
        words += flag.name;
        // The addresses tell whether this is the last name of the table, so the loop must go by
        // reference. The comma depends on the table and not on the flags: if the table held A, B
        // and C, bits A and B alone would give "A,B,", and A and C would give "A,C".
        if (&flag != &names.back()) words += ',';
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
    // The race is cut to three characters to keep the columns in line; a shorter name is taken
    // whole.
    report << rightAligned(c.header.objectId, 7) << " (" << raceName(c.race).substr(0, 3) << ") "
           << paddedRight(c.characterName, 19) << paddedRight(c.human.email, 32)
           << paddedRight(c.human.ip, 16) << "PP: " << rightAligned(lifetime, 6)
           << ", missions: " << rightAligned(c.missions, 4) << '\n';
    // The totals get the record and the captain prestige as they came, not the difference worked
    // out above.
    addHumanCaptain(c, captainPrestige, totals);
}

}  // namespace dbmaint
