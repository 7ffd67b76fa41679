#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "../core/ship.h"
#include "../text/text_builder.h"

namespace dbmaint {

// A system of a ship with the label the report gives it.
struct SystemItem {
    SystemId system;
    std::string_view label;
};

// The systems in the order the report lists them; the cloak cost stands among
// them but is printed only when above 0.
inline constexpr std::array<SystemItem, 25> kReportedSystems{{
    {SystemId::RightWarp, "r. warp"},
    {SystemId::LeftWarp, "l. warp"},
    {SystemId::CenterWarp, "c. warp"},
    {SystemId::Impulse, "impulse"},
    {SystemId::AuxPower, "apr"},
    {SystemId::Bridge, "bridge"},
    {SystemId::Sensor, "sensor"},
    {SystemId::Scanner, "scanner"},
    {SystemId::DamageControlBoxes, "dam ctrl"},
    {SystemId::Repair, "repair"},
    {SystemId::ForwardHull, "f. hull"},
    {SystemId::AftHull, "a. hull"},
    {SystemId::CenterHull, "c. hull"},
    {SystemId::Tractors, "trac"},
    {SystemId::ExcessDamage, "ex dam"},
    {SystemId::Transporters, "trans"},
    {SystemId::ShuttleBoxes, "shut"},
    {SystemId::Batteries, "btty"},
    {SystemId::Labs, "labs"},
    {SystemId::Cargo, "cargo"},
    {SystemId::Armour, "armour"},
    {SystemId::CloakCost, "cloak cost"},
    {SystemId::DamageControlGroup, "damcon"},
    {SystemId::Probes, "probes"},
    {SystemId::Barracks, "barracks"},
}};

// One paragraph per ship: the header line, the items of the systems and
// supplies ten to a line, the drones, the fighter bays and an empty line.
void writeShipLines(const tShip& ship, TextBuilder& report);

}  // namespace dbmaint
