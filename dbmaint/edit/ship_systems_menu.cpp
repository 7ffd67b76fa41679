/*
 * Asks for new figures for a ship's systems and supplies and writes the answers straight into the
 * ship record, so leaving with Q undoes nothing. Tables of prompts drive five of the groups
 * through askSystems and askSystem. Inventory and specialty shuttles have functions of their own
 * because they also fill bytes of the systems block and the supplies directly. Answers arrive as
 * 32-bit numbers and are cut to bytes before they are stored. The menu's actions refer to the
 * caller's ship and console, so both must outlive the menu.
 */
#include "ship_systems_menu.h"

#include <span>
#include <string_view>

#include "../core/menu.h"

namespace dbmaint {

namespace {

// One question of a group. A pair asks for the total and then the undamaged
// figure; a single system (no second text) keeps both bytes equal.
struct SystemPrompt {
    SystemId system;
    // Ends in "(currently: " because askByteShowing adds the present figure and the closing
    // bracket.
    std::string_view enter;
    std::string_view nowEnter;  // empty for a single system
};

// Questions are asked in row order, so moving a row changes what the user has to type next.
constexpr SystemPrompt kPowerPrompts[] = {
    {SystemId::RightWarp, "Enter the amount of right warp engines (currently: ",
     "Now enter the amount of undamaged r-warp engines:"},
    {SystemId::LeftWarp, "Enter the amount of left warp engines (currently: ",
     "Now enter the amount of undamaged l-warp engines:"},
    {SystemId::CenterWarp, "Enter the amount of center warp engines (currently: ",
     "Now enter the amount of undamaged center-warp:"},
    {SystemId::Impulse, "Enter the amount of impulse engines (currently: ",
     "Now enter the amount of undamaged impulse:"},
    {SystemId::AuxPower,
     "Enter the amount of aux. power (currently: ", "Now enter the amount of undamaged apr:"},
    {SystemId::Batteries,
     "Enter the amount of batteries (currently: ", "Now enter the number of undamaged batteries:"},
};

// No row here has a second text, so one answer sets both the total and the undamaged byte.
constexpr SystemPrompt kCommandPrompts[] = {
    {SystemId::Bridge, "Enter the amount of bridge (currently: ", {}},
    {SystemId::Sensor, "Enter the amount of sensor boxes (currently: ", {}},
    {SystemId::Scanner, "Enter the amount of scanner boxes (currently: ", {}},
};

constexpr SystemPrompt kRepairPrompts[] = {
    {SystemId::DamageControlBoxes, "Enter the amount of damage control boxes (currently: ", {}},
    {SystemId::DamageControlGroup, "Enter the damage control group (currently: ", {}},
    {SystemId::Repair, "Enter the amount of repair (currently: ", {}},
};

// Excess damage and barracks are single systems among the pairs; the empty second text is what
// tells askSystem so.
constexpr SystemPrompt kHullPrompts[] = {
    {SystemId::ForwardHull,
     "Enter the amount of forward hull (currently: ", "Now enter the amount of undamaged f-hull:"},
    {SystemId::AftHull,
     "Enter the amount of aft hull (currently: ", "Now enter the amount of undamaged a-hull:"},
    {SystemId::CenterHull,
     "Enter the amount of center hull (currently: ", "Now enter the amount of undamaged c-hull:"},
    {SystemId::ExcessDamage, "Enter the amount of excess damage (currently: ", {}},
    {SystemId::Cargo,
     "Enter the amount of cargo (currently: ", "Now enter the amount of undamaged cargo boxes:"},
    {SystemId::Armour,
     "Enter the amount of armour (currently: ", "Now enter the amount of undamaged armour:"},
    {SystemId::Barracks, "Enter the amount of barracks (currently: ", {}},
};

constexpr SystemPrompt kSciencePrompts[] = {
    {SystemId::Tractors,
     "Enter the amount of tractors (currently: ", "Now enter the number of undamaged tractors:"},
    {SystemId::Transporters, "Enter the amount of transporters (currently: ",
     "Now enter the number of undamaged transporters:"},
    {SystemId::Labs,
     "Enter the amount of labs (currently: ", "Now enter the number of undamaged labs:"},
    {SystemId::CloakCost, "Enter the cost of cloak (currently: ", {}},
    {SystemId::Probes, "Enter the amount of probes (currently: ", {}},
};

constexpr SystemPrompt kShuttleBoxPrompt = {
    SystemId::ShuttleBoxes,
    "Enter the number of shuttle boxes (currently: ", "Now unter the number of undamaged boxes:"};

// The menu shows a byte as the signed byte it holds, printed unsigned: 200
// shows as 4294967240.
std::uint32_t shownValue(std::uint8_t value) {
    // The step through int8_t spreads the sign bit: 200 becomes -56 and then 4294967240.
    // Converting the byte straight to 32 bits would show 200 instead. Values up to 127 look the
    // same either way.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(value)));
}

// Keeps the low eight bits of the answer: 255 stays 255, 256 becomes 0 and 300 becomes 44. The
// prompt has no line end, so it is flushed to be visible before the input is read.
std::uint8_t askByte(Console& console, std::string_view prompt) {
    const std::uint32_t n = console.askUnsigned([&] { console.out() << prompt << std::flush; });
    return static_cast<std::uint8_t>(n);
}

// Cuts the answer to a byte as askByte does. The current value is just shown; storing the new one
// is left to the caller.
std::uint8_t askByteShowing(Console& console, std::string_view enter, std::uint8_t current) {
    const std::uint32_t n = console.askUnsigned(
        [&] { console.out() << enter << shownValue(current) << ")" << std::flush; });
    return static_cast<std::uint8_t>(n);
}

// Changes one system through a local pair that is stored after the last answer. For impulse, the
// answers 6 and 4 give a total of 6 with 4 undamaged; for the bridge, the single answer 2 gives 2
// and 2.
void askSystem(tShip& ship, Console& console, const SystemPrompt& prompt) {
    SystemPair pair = systemOf(ship, prompt.system);
    // Must come before the undamaged figure, which copies this new total when the system is a
    // single one.
    pair.total = askByteShowing(console, prompt.enter, pair.total);
    pair.undamaged = prompt.nowEnter.empty() ? pair.total : askByte(console, prompt.nowEnter);
    setSystem(ship, prompt.system, pair);
}

void askSystems(tShip& ship, Console& console, std::span<const SystemPrompt> prompts) {
    for (const SystemPrompt& prompt : prompts) askSystem(ship, console, prompt);
}

// Half of a new maximum, taken as a signed byte and rounded toward zero.
std::uint8_t halfOf(std::uint8_t maximum) {
    // Works on the signed value: 7 gives 3, but 200 counts as -56 and gives -28, stored as 228.
    // Halving the unsigned byte would give 100.
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(maximum) / 2);
}

// A supply with a maximum, a count kept at half the maximum and a load.
void askSupply(Console& console, std::string_view enter, std::string_view nowEnter,
               std::uint8_t& maximum, std::uint8_t& count, std::uint8_t& loaded) {
    // The new maximum is stored first because the count is worked out from it: a maximum of 11
    // sets the count to 5 without a question. The load is asked for separately and does not change
    // the count. All three parameters are references, so these lines change the ship itself.
    maximum = askByteShowing(console, enter, maximum);
    count = halfOf(maximum);
    loaded = askByte(console, nowEnter);
}

// Shuttle boxes are an ordinary pair, while the shuttle maximum and load are single bytes of the
// block. Unlike the supplies below, shuttles get no count derived from their maximum here.
void askInventory(tShip& ship, Console& console) {
    askSystem(ship, console, kShuttleBoxPrompt);
    setBlockByte(ship, block::kShuttlesMax,
                 askByteShowing(console, "Enter the maximum number of shuttles (currently: ",
                                blockByte(ship, block::kShuttlesMax)));
    setBlockByte(ship, block::kShuttlesLoaded,
                 askByte(console, "Now enter the current number of shuttles you want on board:"));
    Supplies& s = ship.supplies;
    askSupply(console, "Enter the maximum number of marines (currently: ",
              "Now enter the current number of marines you want on board:", s.marinesMax,
              s.marinesCount, s.marinesLoaded);
    askSupply(console, "Enter the maximum number of spares (currently: ",
              "Now enter the number of spares presently loaded:", s.sparesMax, s.sparesCount,
              s.sparesLoaded);
    askSupply(console, "Enter the maximum number of t-bombs (currently: ",
              "Now enter the number of t-bombs you want loaded on board:", s.tBombsMax,
              s.tBombsCount, s.tBombsLoaded);
}

// Each specialty shuttle is held in three equal bytes of the block.
void askSpecialtyShuttles(tShip& ship, Console& console, std::string_view prompt,
                          std::size_t offset) {
    // One answer serves all three bytes, and the number now stored is not shown with the question.
    const std::uint32_t n = console.askUnsigned([&] { console.line(prompt); });
    // Fills offset to offset + 2, so the offset must be that of the first byte of the three. An
    // answer of 4 leaves 4, 4, 4.
    for (std::size_t i = 0; i < 3; ++i)
        ship.systemsBlock[offset + i] = static_cast<std::uint8_t>(n);
}

// The numbers typed replace those in the block and are not added to them, so 0 clears a kind of
// shuttle.
void askExtraShuttles(tShip& ship, Console& console) {
    console.line("Allocating extra specialty shuttles to the ship");
    askSpecialtyShuttles(ship, console,
                         "Enter the number of extra pre-built scatterpacks to be assigned",
                         block::kScatterpacks);
    askSpecialtyShuttles(ship, console,
                         "Enter the number of extra pre-built suicide shuttles to be assigned",
                         block::kSuicideShuttles);
    askSpecialtyShuttles(ship, console,
                         "Enter the number of extra pre-built wild weasels to be assigned",
                         block::kWildWeasels);
}

Menu systemsMenu(tShip& ship, Console& console) {
    // Builds the action for one prompt table. The span is captured by value because this parameter
    // is gone by the time the action runs; the table it points to lives as long as the program.
    auto ask = [&](std::span<const SystemPrompt> prompts) {
        return andShowAgain([&ship, &console, prompts] { askSystems(ship, console, prompts); });
    };
    return Menu{
        {menuText("Select a system to edit:"),
         menuChoice("P", "   P to edit power systems (warp, impulse, etc)", ask(kPowerPrompts)),
         menuChoice("C", "   C to edit command/control systems (bridge, sensors, dam con, etc)",
                    ask(kCommandPrompts)),
         menuChoice("R", "   R to edit repair systems (damage control, repair etc)",
                    ask(kRepairPrompts)),
         menuChoice("H", "   H to edit hull systems (cargo, armour, hull, barracks, etc)",
                    ask(kHullPrompts)),
         menuChoice("S", "   S to edit science systems (probe, labs, cloak, tractors, etc)",
                    ask(kSciencePrompts)),
         menuChoice("I", "   I to edit inventory systems (marines, shuttles, spare parts, etc)",
                    andShowAgain([&] { askInventory(ship, console); })),
         menuChoice("X",
                    "   X to try directly assigning extra scatterpacks, weasels, and suicide "
                    "shuttles to the ship",
                    andShowAgain([&] { askExtraShuttles(ship, console); })),
         menuChoice("Q", "   or Q to quit", leave)},
        false,
        sayAndShowAgain(console, "Invalid system, please try again")};
}

}  // namespace

// The menu is built once for all rounds. Current figures are read when a question is asked, so a
// group opened again shows what was just entered.
void editShipSystems(tShip& ship, Console& console) {
    runMenu(console, systemsMenu(ship, console));
}

}  // namespace dbmaint
