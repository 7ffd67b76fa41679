/*
 * Runs dbmaint for the tests either as a child process or through runDbmaint over string streams,
 * and turns fixture bytes into the program's own reading types. Both kinds of run end in the same
 * RunResult, so a test checks status and console text alike. The in-process runs share the test's
 * working directory and other process state, which the child process does not.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/program.h"
#include "program_runner.h"

namespace testing_support {

RunResult runDbmaintExe(const TempDir& dir, const std::vector<std::string>& args,
                        const std::string& input) {
    const ProgramResult run =
        runProgram({.program = DBMAINT_EXE, .args = args, .directory = dir.path(), .input = input});
    // This check does not end the call: a hung run fails the test, yet its status and output still
    // reach the caller.
    EXPECT_FALSE(run.hung) << "dbmaint did not finish";
    return {shellStatus(run.status), fromNativeText(run.output)};
}

RunResult runInProcess(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunResult result;
    result.status = dbmaint::runDbmaint(args, in, out);
    result.console = out.str();
    return result;
}

RunResult runInProcessIn(const std::filesystem::path& folder, const std::vector<std::string>& args,
                         const std::string& input, sds::FileSystem& files) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back after the run;
    // otherwise relative paths in later tests would resolve in `folder`.
    std::filesystem::current_path(folder);
    std::istringstream in(input);
    std::ostringstream out;
    RunResult result;
    result.status = dbmaint::runDbmaint(args, in, out, files);
    result.console = out.str();
    std::filesystem::current_path(before);
    return result;
}

dbmaint::ObjectReadResult readObjectInHand(dbmaint::ByteCursor& in,
                                           const dbmaint::SessionState& session,
                                           std::ostream& console, dbmaint::ObjectSlot& slot) {
    dbmaint::ObjectReader reader(session, console, nullptr);
    const dbmaint::ObjectReadResult result = reader.read(in, slot);
    // The reader has set the kind by now, and it picks the record type to edit. The returned
    // record is dropped because only the change to the slot matters.
    switch (slot.kind) {
        case dbmaint::ObjectKind::PreparedMissions:
            (void)dbmaint::edit<dbmaint::tPreparedMissions>(slot, session);
            break;
        case dbmaint::ObjectKind::News:
            (void)dbmaint::edit<dbmaint::tNewsStory>(slot, session);
            break;
        case dbmaint::ObjectKind::Character:
            (void)dbmaint::edit<dbmaint::tServCharacter>(slot, session);
            break;
        case dbmaint::ObjectKind::Ship:
            (void)dbmaint::edit<dbmaint::tShip>(slot, session);
            break;
        case dbmaint::ObjectKind::Auction:
            (void)dbmaint::edit<dbmaint::tAuctionItem>(slot, session);
            break;
        // No record type is matched to this kind, so the slot stays as the reader left it.
        case dbmaint::ObjectKind::Other:
            break;
    }
    return result;
}

dbmaint::DatabaseRead readDatabase(const fixture::Bytes& bytes) {
    // Sized in full first, since std::copy writes into existing storage; the copy is then moved
    // into the InputFile, leaving the caller's bytes untouched.
    sds::ByteBuffer buffer(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    return dbmaint::DatabaseRead(dbmaint::InputFile(std::move(buffer)));
}

}  // namespace testing_support
