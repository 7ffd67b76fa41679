// The fuzzer's bytes are a ship list, applied to the first ship of the
// example database. Besides the sanitizers'
// checks: the ship, written alone, reads back as the same bytes with the same
// tail, so its size words agree with its strings.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/byte_cursor.h"
#include "core/console.h"
#include "core/object_entry.h"
#include "edit/ship_list.h"
#include "support/fuzz_database.h"

namespace {

dbmaint::Bytes encoded(const dbmaint::tShip& ship) {
    dbmaint::Bytes bytes;
    dbmaint::ByteSink out(bytes);
    write(out, ship);
    return bytes;
}

void checkReadsBack(const dbmaint::tShip& ship, const dbmaint::SessionState& session) {
    const dbmaint::Bytes bytes = encoded(ship);
    dbmaint::ByteCursor in(bytes);
    fuzzing::DiscardingStream discard;
    dbmaint::ObjectEntry slot;
    if (dbmaint::readObject(in, session, discard, slot) != dbmaint::ObjectReadResult::Read ||
        !in.atEnd()) {
        fuzzing::fail("the ship does not read back whole");
    }
    const auto* again = dbmaint::recordOf<dbmaint::tShip>(slot);
    if (again == nullptr || again->tail != ship.tail) fuzzing::fail("the ship's tail moved");
    if (encoded(*again) != bytes) fuzzing::fail("the ship does not write back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto example = fuzzing::readExample();
    const std::string list(reinterpret_cast<const char*>(data), size);
    for (const dbmaint::ObjectEntry& slot : example->db.objects) {
        if (slot.kind != dbmaint::ObjectKind::Ship) continue;
        dbmaint::tShip ship = *dbmaint::load<dbmaint::tShip>(slot, example->session);
        std::istringstream in(list);
        std::istringstream noAnswers;
        fuzzing::DiscardingStream discard;
        dbmaint::Console console(noAnswers, discard);
        dbmaint::assignShipTypeFromList(ship, in, example->session, console);
        checkReadsBack(ship, example->session);
        return 0;
    }
    fuzzing::fail("the example database holds no ship");
}
