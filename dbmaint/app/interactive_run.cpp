/*
 * Runs one session at the console: it settles the file names and the mode, reads the database,
 * then cleans it, edits it or reports on it. Output files are opened before the database is read,
 * so a bad output name shows up early. Which file is open, together with the mode, later picks the
 * branch that runs. A missing output is remembered and only changes the final status, while an
 * input that cannot be read ends the run early.
 */
#include "interactive_run.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

#include "../core/cleaning.h"
#include "../core/database_output.h"
#include "../core/database_read.h"
#include "../core/exit_status.h"
#include "../core/output_guard.h"
#include "../core/save_database.h"
#include "../edit/edit_menu.h"
#include "../report/report_driver.h"
#include "captain_prestige.h"
#include "input_database.h"
#include "replacement_file.h"

namespace dbmaint {

namespace {

using sds::ReplacementFile;

// Positions on the command line are fixed: 0 is the input, 1 the report and 2 the output database.
// A clean or edit run given two names therefore still asks for its output, and the second name
// goes unused.
struct FileNames {
    std::vector<std::string> args;

    // The name at `position` on the command line, or else asked for.
    std::string take(std::size_t position, const char* what, Console& console) const {
        if (position < args.size()) return args[position];
        console.line(std::string("Please enter the name of the ") + what);
        return console.readName();
    }
};

Mode askMode(Console& console, SessionState& session) {
    session = SessionState{};
    for (;;) {
        console.line(
            "Do you wish to clean the file, edit the file or generate a report (pick one: C, E, "
            "or R)?");
        // std::toupper is defined only for EOF and the values of unsigned char, so a negative char
        // has to be converted first.
        switch (std::toupper(static_cast<unsigned char>(console.readChar()))) {
            case 'C':
                return Mode::Clean;
            case 'E':
                return Mode::Edit;
            case 'R':
                return Mode::Report;
            default:
                break;
        }
    }
}

// Prints the closing lines and releases nothing; the objects of the run are destroyed when
// runInteractive returns. The early returns there skip these lines.
void tearDown(Console& console) {
    console.line("== finished with sMiscObject array == ");
    console.line("== finished with tPoliticalObject ==");
    console.line("== finished with MapHexPtr array ==");
    console.line("== finished tMapObject ==");
    console.line("== finished tCampaignObject ==");
    console.line("== finished tPrelimData ==");
    console.line("Exiting program");
}

// The two results are kept apart so that the summary of a clean run can depend on the database
// having been written, whatever the status says.
struct WriteOutcome {
    int status = kExitOk;
    bool databaseWritten = false;
};

WriteOutcome writeOutput(const SaveDatabase& db, ReplacementFile& output, sds::FileSystem& files,
                         Console& console) {
    const DatabaseOutputResult written = writeDatabaseOutput(db, output, files, console.out());
    return {written.failed ? kExitWriteFailed : kExitOk, written.databaseWritten};
}

int runReport(const SaveDatabase& db, ReplacementFile& reportFile, Console& console) {
    console.line("now generating report");
    const std::int32_t captainPrestige = askCaptainPrestige(console);
    // The report goes to its file as it is written.
    sds::FileStatus status = reportFile.stageText(
        [&](std::ostream& report) { writeReport(db, captainPrestige, report); });
    // The report is committed only after it was staged without error, and a failure of either step
    // ends in the same message and status.
    if (status.ok()) status = reportFile.commit();
    if (!status.ok()) {
        console.line("Unable to write " + reportFile.target() + ": " + status.reason());
        return kExitWriteFailed;
    }
    return kExitOk;
}

}  // namespace

int runInteractive(const std::vector<std::string>& names, Console& console,
                   sds::FileSystem& files) {
    const FileNames given{names};
    const std::string inputName = given.take(0, "input db file", console);
    int readStatus = kExitOk;
    std::optional<InputFile> input = readInput(inputName, console.out(), readStatus);
    if (!input) return readStatus;

    SessionState session;
    session.mode = askMode(console, session);

    // An output that cannot be opened does not stop the run, but the run
    // does not end as a success.
    bool outputMissing = false;
    ReplacementFile reportFile(files);
    if (session.mode == Mode::Report) {
        const std::string reportName = given.take(1, "report file", console);
        const std::string refusal = reasonNotToWrite("report", reportName, inputName);
        if (!refusal.empty()) console.line(refusal);
        // The refusal is tested first, so a refused name is never opened.
        if (!refusal.empty() || !reportFile.open(reportName, ReplacementFile::Mode::Text)) {
            console.line("Unable to open output file " + reportName + ",");
            console.line("   so a full report will not be generated");
            outputMissing = true;
        }
    }
    ReplacementFile output(files);
    if (session.mode == Mode::Clean || session.mode == Mode::Edit) {
        const std::string outputName = given.take(2, "output db file", console);
        const std::string clash = infoFileClash(outputName);
        if (!clash.empty()) console.line(clash);
        // A database goes only into a regular file: opening a pipe would wait
        // for a reader forever, and a device is no place for a campaign.
        if (!clash.empty() || !output.open(outputName, ReplacementFile::Mode::Binary,
                                           ReplacementFile::Devices::Refuse)) {
            console.line("Unable to open output database file " + outputName + ",");
            console.line("   so an updated database cannot be produced");
            outputMissing = true;
        }
    }

    // The input is moved into `reading`, so `input` must not be used after this line. `db` is
    // obtained from `reading`, which has to stay alive as long as `db` is in use.
    DatabaseRead reading(std::move(*input), session, console.out());
    SaveDatabase& db = reading.db();
    const ReadResult& read = reading.result();
    if (read.outcome == ReadOutcome::FixedPartBroken) {
        console.line(read.problem);
        return kExitDatabaseUnreadable;
    }
    console.line("finished with input file");

    int status = kExitOk;
    // An unknown object blocks only the modes that write a database; a report is still made from
    // what could be read.
    const bool writes = session.mode != Mode::Report;
    if (writes && read.outcome == ReadOutcome::UnknownObject) {
        // Writing now would silently drop every object after the unknown one.
        console.line(
            "ERROR: the database could not be read completely, so nothing will be written");
        output.discard();
        status = kExitDatabaseUnreadable;
    } else if (output.isOpen() && session.mode == Mode::Clean) {
        cleanDatabase(db, console.out());
        const WriteOutcome outcome = writeOutput(db, output, files, console);
        status = outcome.status;
        if (outcome.databaseWritten) {
            console.out() << "DB CLEAN COMPLETE: removed " << removedCount(db) << " out of "
                          << objectsRead(db) << " objects from database\n\n"
                          << std::flush;
        }
    } else if (output.isOpen() && session.mode == Mode::Edit) {
        runEditMenu(db, session, console);
        status = writeOutput(db, output, files, console).status;
    } else if (reportFile.isOpen()) {
        // Only report mode opens reportFile, so no other mode gets here. If the wanted output
        // could not be opened, no branch runs and the status stays kExitOk until the return below.
        status = runReport(db, reportFile, console);
    }

    tearDown(console);
    // A failure already recorded wins over a missing output: an incompletely read database still
    // ends with kExitDatabaseUnreadable, while a run that would otherwise end with kExitOk gets
    // kExitWriteFailed.
    return status == kExitOk && outputMissing ? kExitWriteFailed : status;
}

}  // namespace dbmaint
