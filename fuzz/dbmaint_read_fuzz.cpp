// Any bytes as a save database: read, written, read back, cleaned and
// reported. Besides the sanitizers' checks: writing never invents bytes, what
// was written reads back and writes again to the same bytes, a database that
// read without a finding writes one that reads without a finding, and the
// clean's output reads back too.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "core/cleaning.h"
#include "core/console.h"
#include "report/report_driver.h"
#include "support/fuzz_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto held = fuzzing::readHeld({data, size});
    if (held->outcome == dbmaint::ReadOutcome::FixedPartBroken) return 0;
    const bool readCleanly = held->notes.notes.empty();
    const auto written = fuzzing::writeAndCheckRoundTrip(held->db, !readCleanly);
    if (written.size() > size) fuzzing::fail("writing invented bytes");

    fuzzing::DiscardingStream discard;
    std::istringstream answers("15000\n");
    dbmaint::Console console(answers, discard);
    try {
        dbmaint::writeReport(held->db, console, discard);
    } catch (const dbmaint::InputEnded&) {
        fuzzing::fail("the report asked more than its one question");
    }
    dbmaint::cleanDatabase(held->db, discard);
    fuzzing::writeAndCheckRoundTrip(held->db, true);
    return 0;
}
