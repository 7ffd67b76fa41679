#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "map_object.h"
#include "object_reader.h"
#include "object_slot.h"
#include "read_notes.h"
#include "save_database.h"
#include "session_state.h"

// Values a record reads with that no record of the game could hold, judged
// by the records' descriptions: a code its table does not name, a map
// coordinate outside the map, a text or a list that runs past the end of its
// record. A campaign may still hold them; they are worth a look, not errors.
namespace dbmaint {

enum class Implausibility {
    NoName,          // a code no name table holds (isNamedCode)
    OffTheMap,       // a column or row outside the map's columns x rows
    TextPastRecord,  // a text that runs past the end of its record
    ListPastRecord,  // a list whose items run past the end of its record
};

struct ImplausibleValue {
    // Where the field lies in the file; where its record begins for a value
    // the description derives from other fields.
    std::size_t offset = 0;
    std::string record;      // "ship 206", "captain 102", "campaign record", "hex record at (1,0)"
    std::string_view field;  // the field's name in the description: "hull_class"
    // The code or the coordinate; for a text its length, for a list its count.
    std::string value;
    Implausibility why = Implausibility::NoName;
};

// "ship 206: hull_class 913 has no name", "captain 102: hex_row 7 lies
// outside the map", "news story 160: story of 9000 bytes runs past the end of
// its record".
std::string describeImplausibleValue(const ImplausibleValue& value);
// The same without the record: "hull_class 913 has no name".
std::string describeImplausibleField(const ImplausibleValue& value);

// The values of one object read (as ObjectReader leaves it in its slot) that
// begins at `offset` in the file, against the map's columns x rows. A slot
// kept as its bytes is parsed again with `session`, the one it was read with;
// a slot of no known kind holds none. Costs one parse of the object at most.
std::vector<ImplausibleValue> implausibleValues(const ObjectSlot& slot, std::size_t offset,
                                                const tMapObject& map, const SessionState& session);

// Calls `found` with every such value of the database, in file order: the
// campaign record and the hexes read whole, then every object, at the
// offsets reading noted (records reading gave no offset are left out).
void forEachImplausibleValue(const SaveDatabase& db, const ReadNotes& notes,
                             const std::function<void(const ImplausibleValue&)>& found);
// The same, gathered.
std::vector<ImplausibleValue> implausibleValues(const SaveDatabase& db, const ReadNotes& notes);

// The same while the database is read, without parsing an object again:
// a watcher for reading that calls `found` with the values of every object
// as it is read, and the values of the fixed records once it is read.
ObjectWatcher implausibleValueWatcher(const std::function<void(const ImplausibleValue&)>& found);
void forEachImplausibleFixedValue(const SaveDatabase& db, const ReadNotes& notes,
                                  const std::function<void(const ImplausibleValue&)>& found);

}  // namespace dbmaint
