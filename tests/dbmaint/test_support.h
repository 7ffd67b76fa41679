#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/byte_cursor.h"
#include "core/database_read.h"
#include "core/object_reader.h"
#include "core/session_state.h"
#include "file_system.h"
#include "native_text.h"
#include "sds_fixture.h"
#include "temp_dir.h"

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string console;  // standard output, with LF line ends
};

// Runs the real dbmaint executable in `dir` with the given arguments and
// standard input text. The status is as the shell shows it.
RunResult runDbmaintExe(const TempDir& dir, const std::vector<std::string>& args,
                        const std::string& input);

// Runs dbmaint in-process with string streams (in the current directory).
RunResult runInProcess(const std::vector<std::string>& args, const std::string& input);

// The same with `folder` as the current directory of the run (where the info
// files and the ship list are), writing through `files`.
RunResult runInProcessIn(const std::filesystem::path& folder, const std::vector<std::string>& args,
                         const std::string& input, sds::FileSystem& files);

// Reads one object through the program's reader, then takes its record in
// hand as an editor does: the slot holds the record, no longer the bytes, so
// writing it encodes the record.
dbmaint::ObjectReadResult readObjectInHand(dbmaint::ByteCursor& in,
                                           const dbmaint::SessionState& session,
                                           std::ostream& console, dbmaint::ObjectSlot& slot);

// Reads the bytes as the modes that gather reading notes do, quietly.
dbmaint::DatabaseRead readDatabase(const fixture::Bytes& bytes);

}  // namespace testing_support
