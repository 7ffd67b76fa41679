// The fuzzer's bytes are the operator's keystrokes at the edit menu, over a
// fixed example database. Besides the sanitizers' checks: whatever the
// editors did, the database written afterwards reads back without a finding
// (so every size word agrees with the record it frames) and writes again to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/console.h"
#include "edit/edit_menu.h"
#include "support/fuzz_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto held = fuzzing::readExample();
    std::istringstream keys(std::string(reinterpret_cast<const char*>(data), size));
    fuzzing::DiscardingStream discard;
    dbmaint::Console console(keys, discard);
    try {
        dbmaint::runEditMenu(held->db, held->session, console);
    } catch (const dbmaint::InputEnded&) {
        // The keystrokes ran out; what was changed so far is still written.
    }
    fuzzing::writeAndCheckRoundTrip(held->db, false);
    return 0;
}
