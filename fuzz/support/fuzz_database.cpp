/*
 * Loads databases for the fuzz targets and checks that what is written can be read again. Both
 * readExample and writeAndCheckRoundTrip get their database from readHeld. Either one ends the
 * process through fail when an expectation is broken, so their callers see only good results.
 */
#include "fuzz_database.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "core/db_writer.h"

namespace fuzzing {

std::unique_ptr<HeldDatabase> readHeld(std::span<const std::uint8_t> bytes) {
    auto held = std::make_unique<HeldDatabase>();
    // The copy comes before the read because the database refers to these bytes and outlives the
    // caller's span.
    held->bytes.assign(bytes.begin(), bytes.end());
    std::ostream quiet(nullptr);
    held->outcome = dbmaint::readSaveDatabase(held->bytes, held->session, quiet, held->db,
                                              &held->notes)
                        .outcome;
    return held;
}

std::unique_ptr<HeldDatabase> readExample() {
    std::ifstream file(SDS_FUZZ_EXAMPLE_DATABASE, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto held = readHeld(bytes);
    // A file that cannot be opened gives an empty vector, not an exception, hence the test for no
    // bytes.
    if (bytes.empty() || held->outcome != dbmaint::ReadOutcome::Complete ||
        !held->notes.notes.empty()) {
        fail("the example database " SDS_FUZZ_EXAMPLE_DATABASE " does not read cleanly");
    }
    return held;
}

void fail(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

std::vector<std::uint8_t> writeAndCheckRoundTrip(const dbmaint::SaveDatabase& db,
                                                 bool findingsAllowed) {
    std::vector<std::uint8_t> written = dbmaint::encodeDatabase(db).bytes;
    const auto again = readHeld(written);
    if (again->outcome != dbmaint::ReadOutcome::Complete) fail("what was written does not read");
    if (!findingsAllowed && !again->notes.notes.empty()) {
        fail("what was written reads with a finding");
    }
    // The comparison is of bytes: encode, read, encode again must end where it began.
    if (dbmaint::encodeDatabase(again->db).bytes != written) fail("writing is not idempotent");
    return written;
}

}  // namespace fuzzing
