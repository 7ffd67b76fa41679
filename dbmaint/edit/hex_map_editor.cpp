#include "hex_map_editor.h"

namespace dbmaint {

void editHexMap(const tMapObject& map, std::vector<tMetaMapHex>& hexes, Console& console) {
    (void)map;
    (void)hexes;
    (void)console;
}

}  // namespace dbmaint
