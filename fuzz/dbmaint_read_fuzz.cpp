// libFuzzer target: any bytes as a save database, read, cleaned and written
// back in memory. Build with fuzz/build_dbmaint_fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "core/cleaning.h"
#include "core/db_writer.h"
#include "core/save_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    std::ostringstream console;
    const auto result = dbmaint::readSaveDatabase({data, size}, session, console, db);
    if (result.outcome == dbmaint::ReadOutcome::FixedPartBroken) return 0;
    const auto unchanged = dbmaint::encodeDatabase(db);
    if (unchanged.bytes.size() > size) __builtin_trap();  // never invents bytes
    db.deletionMarks.assign(db.objects.size(), 0);
    dbmaint::cleanDatabase(db, console);
    dbmaint::encodeDatabase(db);
    return 0;
}
