#pragma once

#include <cstdint>
#include <string_view>

#include "../core/ship.h"
#include "report_format.h"

namespace dbmaint {

// One paragraph per ship: the header line, the items of the systems and
// supplies ten to a line, the drones, the fighter bays and an empty line.
void writeShipLines(const tShip& ship, TextBuilder& report);

// The report's name of a ship's drones, by their type and speed: "I-slow
// drones" to "IV-fast drones", with "~" and "???" for other codes.
std::string_view droneLabel(std::uint8_t type, std::uint8_t speed);

}  // namespace dbmaint
