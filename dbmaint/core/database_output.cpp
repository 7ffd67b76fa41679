/*
 * Both the database and the info files are staged before either is committed, and a database
 * failure in either phase returns before any info file is committed.
 */
#include "database_output.h"

#include <cstdint>
#include <ostream>

#include "db_writer.h"
#include "info_files.h"

namespace dbmaint {

using sds::ReplacementFile;

DatabaseOutputResult writeDatabaseOutput(const SaveDatabase& db, ReplacementFile& output,
                                         sds::FileSystem& files, std::ostream& console) {
    // Set by the callback during staging and printed only once the database is in place.
    std::int64_t recordsWritten = 0;
    const sds::FileStatus staged = output.stage([&](const ReplacementFile::ByteEmitter& emit) {
        recordsWritten = writeDatabase(db, emit);
    });
    if (!staged.ok()) {
        console << "Unable to write " << output.target() << ": " << staged.reason() << '\n'
                << std::flush;
        return {false, true};
    }
    InfoFiles infoFiles(files);
    infoFiles.stage(db.campaign, console);
    if (const sds::FileStatus moved = output.commit(); !moved.ok()) {
        console << "Unable to write " << output.target() << ": " << moved.reason() << '\n'
                << std::flush;
        return {false, true};
    }
    infoFiles.commit(console);
    console << "Wrote " << recordsWritten << " objects\n" << std::flush;
    // A failed info file does not undo the database: the result is then {true, true}, written yet
    // failed.
    return {true, infoFiles.failed()};
}

}  // namespace dbmaint
