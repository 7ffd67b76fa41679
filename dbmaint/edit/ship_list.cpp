/*
 * Gives a ship the systems and supplies of a type looked up in a TAB-separated ship list.
 * assignShipType opens the list and hands the stream to assignShipTypeFromList, which skips the
 * headings, finds the line by type name and passes each following column to a ShipTypeAssignment.
 * The columns must be applied from left to right, because some set up state that later ones build
 * on: the cloak column clears the drone totals, and a hardpoint's count comes before its weapon
 * kind. Failure is reported only while the ship is still unchanged.
 */
#include "ship_list.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../core/record_header.h"

namespace dbmaint {

namespace {

// Columns of a ship type's line (numbered from 1).
constexpr int kTypeColumn = 3;
// Reading starts here once the type has matched, so this is also the first column applied.
constexpr int kHullColumn = 4;
constexpr int kPointValueColumn = 5;
constexpr int kMarinesColumn = 16;
constexpr int kMarinesMaxColumn = 17;
constexpr int kCloakColumn = 26;
constexpr int kFirstHardpointColumn = 27;  // three columns per hardpoint
// 25 hardpoints of three columns each cover columns 27 to 101.
constexpr int kLastHardpointColumn = kFirstHardpointColumn + 3 * 25 - 1;
constexpr int kFirstBayColumn = 114;  // two columns per fighter bay
// Four bays of two columns each cover columns 114 to 121.
constexpr int kLastBayColumn = kFirstBayColumn + 2 * 4 - 1;
// Columns after this one are skipped with the rest of the line.
constexpr int kLastColumn = 146;

// Reads the list column by column. A column is the run of characters up to
// the next TAB; only a TAB or the end of the file ends it, so a line end can
// be part of a column.
class ColumnReader {
  public:
    // Only a reference is kept, so the stream must outlive the reader.
    explicit ColumnReader(std::istream& in) : in_(in) {}

    struct Column {
        std::string text;
        bool endOfFile = false;  // the file ended before the column's TAB
    };

    // Since a line end does not stop a column, a line with too few TABs would run on into the next
    // one. The text read before the end of the file is still returned, with endOfFile set so that
    // the caller can reject it.
    Column next() {
        Column column;
        for (int c = get(); c != '\t'; c = get()) {
            if (c == std::char_traits<char>::eof()) {
                column.endOfFile = true;
                break;
            }
            column.text.push_back(static_cast<char>(c));
        }
        return column;
    }

    // Also stops at the end of the file, so a last line without a line end cannot loop forever.
    void skipLine() {
        for (int c = get(); c != '\n'; c = get()) {
            if (c == std::char_traits<char>::eof()) break;
        }
    }

    // Turns true only after a read has hit the end, not when the last character has been taken. A
    // list that ends in a line end therefore costs findTypeLine one more, empty round.
    bool ended() const { return ended_; }

  private:
    // Every read goes through here, so that ended_ cannot miss the end of the file.
    int get() {
        const int c = in_.get();
        if (c == std::char_traits<char>::eof()) ended_ = true;
        return c;
    }

    std::istream& in_;
    bool ended_ = false;
};

// A number column: blanks skipped, an optional sign and digits; anything else
// ends it. No digits give 0; the value wraps as a 32-bit number.
std::int32_t columnNumber(const std::string& text) {
    // The cast to unsigned char is needed because isspace is undefined for negative char values.
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    bool negative = false;
    // The sign is consumed even when it is a plus; only a minus sets the flag.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Unsigned arithmetic makes overflow wrap instead of being undefined: 4294967297 reads as 1.
    // Text after the digits is ignored, so "12abc" gives 12.
    std::uint32_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        value = value * 10u + static_cast<std::uint32_t>(text[at] - '0');
    }
    // Subtracting from zero negates modulo 2 to the 32nd, so "-12" comes out as -12 after the
    // cast.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Keeps the low eight bits, so a list value of 300 is stored as 44.
std::uint8_t lowByte(std::int64_t value) {
    return static_cast<std::uint8_t>(value);
}

// Type names are compared whole, including any blanks around them; only upper and lower case are
// treated alike.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Hull class keywords of column 4, by hull class code.
constexpr std::array<std::string_view, 20> kHullKeywords{"SHUTTLE",
                                                         "PSEUDOFIGHTER",
                                                         "FREIGHTER",
                                                         "FRIGATE",
                                                         "DESTROYER",
                                                         "WAR_DESTROYER",
                                                         "LIGHT_CRUISER",
                                                         "HEAVY_CRUISER",
                                                         "NEW_HEAVY_CRUISER",
                                                         "HEAVY BATTLECRUISER",
                                                         "CARRIER",
                                                         "DREADNOUGHT",
                                                         "BATTLESHIP",
                                                         "LISTENING_POST",
                                                         "BASE_STATION",
                                                         "BATTLE_STATION",
                                                         "STARBASE",
                                                         "MONSTER",
                                                         "PLANET",
                                                         "SPECIAL"};

// Applies the columns of the matching line to the ship, one at a time, into
// its systems block.
class ShipTypeAssignment {
  public:
    // Holds references to the ship and the session, so one object serves a single ship and must
    // not outlive either.
    ShipTypeAssignment(tShip& ship, const SessionState& session) : ship_(ship), session_(session) {}

    // Sorts each column by range: hardpoints and bays have repeating groups and get an offset from
    // the start of their range, the hull column stays text, and everything else is read as a
    // number.
    void apply(int column, const std::string& text) {
        if (column >= kFirstHardpointColumn && column <= kLastHardpointColumn) {
            applyHardpointColumn(column - kFirstHardpointColumn, text);
        } else if (column >= kFirstBayColumn && column <= kLastBayColumn) {
            applyBayColumn(column - kFirstBayColumn, text);
        } else if (column == kHullColumn) {
            applyHullKeyword(text);
        } else {
            applyNumberColumn(column, columnNumber(text));
        }
    }

  private:
    void setBlockByte(std::size_t offset, std::uint8_t value) {
        // The qualified name is needed because this member hides the free function of the same
        // name.
        dbmaint::setBlockByte(ship_, offset, value);
    }

    void setSystem(SystemId system, std::int32_t value) {
        const std::uint8_t b = lowByte(value);
        // Both halves get the same value, so a newly assigned system starts undamaged.
        dbmaint::setSystem(ship_, system, {b, b});
    }

    // The match is exact, including case, and the position in the table is the code stored:
    // "FRIGATE" gives 3. An unknown keyword leaves the old hull class in place.
    void applyHullKeyword(const std::string& text) {
        for (std::size_t code = 0; code < kHullKeywords.size(); ++code) {
            if (text == kHullKeywords[code]) {
                ship_.hullClass = static_cast<std::int32_t>(code);
                return;
            }
        }
    }

    // Clears what the previous type left behind. applyDroneRacks only adds to the rack and drone
    // totals, so without this step they would grow with each new type.
    void prepareDrones() {
        setBlockByte(block::kDroneRacks, 0);
        setBlockByte(block::kDroneType, 0);
        setBlockByte(block::kDroneSpeed, lowByte(session_.currentEra));
        setBlockByte(block::kDroneCode, 2);
        setBlockByte(block::kDronesMax, 0);
        setBlockByte(block::kDronesCurrent, 0);
    }

    void applyNumberColumn(int column, std::int32_t n) {
        Supplies& s = ship_.supplies;
        switch (column) {
            case kPointValueColumn:
                ship_.bpv = n;
                // The list has one point value, so the EPV starts out equal to the BPV.
                ship_.epv = n;
                break;
            case kMarinesColumn:
                s.marinesCount = s.marinesLoaded = lowByte(n);
                break;
            case kMarinesMaxColumn:
                s.marinesMax = lowByte(n);
                break;
            case kCloakColumn:
                setSystem(SystemId::CloakCost, n);
                // This is the last column before the hardpoints, so the totals are cleared just
                // before the first rack can add to them. Moving it later would wipe racks already
                // counted.
                prepareDrones();
                break;
            case 102:
                setSystem(SystemId::Probes, n);
                break;
            case 103:
                s.tBombsCount = s.tBombsLoaded = lowByte(n);
                break;
            case 104:
                s.tBombsMax = lowByte(n);
                break;
            case 110:
                setSystem(SystemId::ShuttleBoxes, n);
                break;
            case 112:
                // The count and the loaded number both start from this column; the maximum comes
                // from the next one.
                setBlockByte(block::kShuttlesCount, lowByte(n));
                setBlockByte(block::kShuttlesLoaded, lowByte(n));
                break;
            case 113:
                setBlockByte(block::kShuttlesMax, lowByte(n));
                break;
            case 122:
                setSystem(SystemId::Armour, n);
                break;
            case 123:
                setSystem(SystemId::ForwardHull, n);
                break;
            case 124:
                setSystem(SystemId::CenterHull, n);
                break;
            case 125:
                setSystem(SystemId::AftHull, n);
                break;
            case 126:
                setSystem(SystemId::Cargo, n);
                break;
            case 127:
                setSystem(SystemId::Barracks, n);
                break;
            case 128:
                setSystem(SystemId::Repair, n);
                break;
            case 129:
                // One column serves both side engines, and each gets the full value: 15 gives 15
                // on the right and 15 on the left.
                setSystem(SystemId::RightWarp, n);
                setSystem(SystemId::LeftWarp, n);
                break;
            case 130:
                setSystem(SystemId::CenterWarp, n);
                break;
            case 131:
                setSystem(SystemId::Impulse, n);
                break;
            case 132:
                setSystem(SystemId::AuxPower, n);
                break;
            case 133:
                setSystem(SystemId::Batteries, n);
                break;
            case 134:
                setSystem(SystemId::Bridge, n);
                break;
            case 136:
                setSystem(SystemId::Labs, n);
                break;
            case 137:
                setSystem(SystemId::Transporters, n);
                break;
            case 138:
                setSystem(SystemId::Tractors, n);
                break;
            case 141:
                setSystem(SystemId::Sensor, n);
                break;
            case 142:
                setSystem(SystemId::Scanner, n);
                break;
            case 145:
                setSystem(SystemId::DamageControlBoxes, n);
                setSystem(SystemId::DamageControlGroup, n);
                // Spare parts follow from the damage control value: 4 gives a maximum of 20 and a
                // starting load of 8. The product is taken in 64 bits so that a huge column value
                // cannot overflow before it is cut to a byte.
                s.sparesMax = lowByte(5 * static_cast<std::int64_t>(n));
                s.sparesCount = s.sparesLoaded = lowByte(2 * static_cast<std::int64_t>(n));
                break;
            case 146:
                setSystem(SystemId::ExcessDamage, n);
                break;
            default:
                break;  // a column the ship record has no use for
        }
    }

    // Hardpoint i takes three columns: its weapon count, its weapon kind and
    // one that is not used.
    void applyHardpointColumn(int offset, const std::string& text) {
        // Column 31, for example, has offset 4, which is hardpoint 1 with remainder 1, its weapon
        // kind.
        const auto hardpoint = static_cast<std::size_t>(offset / 3);
        switch (offset % 3) {
            case 0: {
                // Kept in a member because the next column, the weapon kind, needs it to count
                // drone racks. Both bytes of the hardpoint get it, so all its weapons start
                // undamaged.
                hardpointCount_ = lowByte(columnNumber(text));
                const std::size_t at = block::kWeaponHardpoints + 2 * hardpoint;
                setBlockByte(at, hardpointCount_);
                setBlockByte(at + 1, hardpointCount_);
                break;
            }
            case 1:
                applyDroneRacks(hardpoint, text);
                break;
            default:
                break;
        }
    }

    // A kind beginning with "Dro" is a drone rack; a fourth character B or C
    // marks the large racks of six drones, anything else the racks of four.
    void applyDroneRacks(std::size_t hardpoint, const std::string& kind) {
        // Each hardpoint has its own drone entry besides the ship's totals.
        const std::size_t entry = block::droneEntry(hardpoint);
        // A text shorter than three characters, or an empty one, simply does not match. The entry
        // is cleared so that no racks from the previous type stay on a hardpoint that now mounts
        // something else.
        if (kind.compare(0, 3, "Dro") != 0) {
            setBlockByte(entry + block::kEntryStorage, 0);
            setBlockByte(entry + block::kEntryRacks, 0);
            setBlockByte(entry + block::kEntryRackSize, 0);
            return;
        }
        // The length is tested first, so a kind of just "Dro" counts as small racks without
        // reading past its end.
        const bool largeRacks = kind.size() > 3 && (kind[3] == 'B' || kind[3] == 'C');
        // Twice the rack size stored below, 12 for racks of six and 8 for racks of four.
        const unsigned dronesPerRack = largeRacks ? 12u : 8u;
        const unsigned count = hardpointCount_;
        // Adds to a byte of the ship's totals, so several drone hardpoints accumulate; a sum above
        // 255 wraps.
        const auto grown = [&](std::size_t offset, unsigned by) {
            setBlockByte(offset, lowByte(blockByte(ship_, offset) + by));
        };
        grown(block::kDroneRacks, count);
        setBlockByte(entry + block::kEntryRacks, lowByte(count));
        setBlockByte(entry + block::kEntryRackSize, largeRacks ? 6 : 4);
        // Two large racks give this entry 24 and raise both drone totals by 24, so the ship starts
        // with its full load.
        setBlockByte(entry + block::kEntryStorage, lowByte(std::int64_t{dronesPerRack} * count));
        grown(block::kDronesMax, dronesPerRack * count);
        grown(block::kDronesCurrent, dronesPerRack * count);
    }

    // Bay j takes two columns: its capacity and its fighter type.
    void applyBayColumn(int offset, const std::string& text) {
        // Offsets 0 and 1 belong to bay 0, and offsets 6 and 7 to bay 3.
        FighterBay& bay = ship_.fighterBays[static_cast<std::size_t>(offset / 2)];
        if (offset % 2 == 0) {
            // The capacity also fills the current count, so a bay starts full.
            bay.fightersMax = bay.fightersMaxCopy = bay.fightersCurrent =
                lowByte(columnNumber(text));
            return;
        }
        // Relies on the capacity column having been applied just before. An empty bay gets an
        // empty type, whatever the list says, and so does a capacity byte of 128 or more, which is
        // negative when read as signed.
        const bool present = static_cast<std::int8_t>(bay.fightersMax) > 0;
        bay.fighterType = present ? text : std::string{};
        bay.fighterTypeCopy = bay.fighterType;
    }

    tShip& ship_;
    const SessionState& session_;
    std::uint8_t hardpointCount_ = 0;
};

// The rule line is passed in so that it can suit the length of the warning below it.
void warnShipList(Console& console, std::string_view rule, std::string_view warning) {
    console.line();
    console.line(rule);
    console.line(warning);
    console.line("You will need to enter the ship system information using the edit menu");
    console.line("======================================================================");
    console.line();
}

// Finds the line whose column 3 is the type; true with the reader just after
// that column. A column 3 cut off by the end of the file does not match.
bool findTypeLine(ColumnReader& reader, const std::string& type) {
    // Each round starts at the beginning of a line and leaves at the beginning of the next, so the
    // first matching line wins.
    while (!reader.ended()) {
        for (int column = 1; column < kTypeColumn; ++column) reader.next();
        const ColumnReader::Column name = reader.next();
        if (!name.endOfFile && sameIgnoringCase(name.text, type)) return true;
        reader.skipLine();
    }
    return false;
}

}  // namespace

// Returns null when the file is missing, is not a regular file or cannot be opened. The name is
// relative, so the program's current directory decides which list is used.
std::unique_ptr<std::istream> openShipListFile() {
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file("shiplist.txt", error)) return nullptr;
    auto file = std::make_unique<std::ifstream>("shiplist.txt");
    if (!file->is_open()) return nullptr;
    return file;
}

bool assignShipType(tShip& ship, const ShipListOpener& openList, const SessionState& session,
                    Console& console) {
    console.line("(Assuming shiplist.txt is available in this directory)");
    // An empty opener is treated like a list that could not be opened; calling it would throw. The
    // stream is owned here and closed on return.
    const std::unique_ptr<std::istream> list = openList ? openList() : nullptr;
    if (!list) {
        warnShipList(console,
                     "================================", "WARNING: UNABLE TO OPEN SHIPLIST");
        return false;
    }
    return assignShipTypeFromList(ship, *list, session, console);
}

bool assignShipTypeFromList(tShip& ship, std::istream& list, const SessionState& session,
                            Console& console) {
    ColumnReader reader(list);
    reader.skipLine();  // the two heading lines
    reader.skipLine();
    // A type of fewer than two characters fails quietly, without a warning or a search, and the
    // ship keeps its values.
    if (ship.shipType.size() < 2) return false;
    console.line("Attempting to assign ship type " + ship.shipType + " from the current shiplist");

    if (!findTypeLine(reader, ship.shipType)) {
        warnShipList(console, "=======================================================",
                     "WARNING: UNABLE TO FIND SPECIFIED SHIP TYPE IN SHIPLIST");
        return false;
    }

    // One object handles the whole line, because it carries the hardpoint count from one column to
    // the next.
    ShipTypeAssignment assignment(ship, session);
    for (int column = kHullColumn; column <= kLastColumn; ++column) {
        const ColumnReader::Column text = reader.next();
        // A column cut off by the end of the file is not applied. If that is already the first
        // one, nothing has changed and the call fails; if it comes later, the columns before it
        // stay applied, the remaining fields keep their old values and the call succeeds.
        if (text.endOfFile) return column != kHullColumn;
        assignment.apply(column, text.text);
    }
    // Leaves the stream at the start of the next line.
    reader.skipLine();
    return true;
}

}  // namespace dbmaint
