/*
 * Runs one session: loads the input whole, asks for the mode, opens the output that mode needs,
 * parses the database, then cleans, edits or reports. Outputs are opened before parsing, so a bad
 * name is reported early. Changes are made in memory, and a target is replaced only once its new
 * content is complete. Each stage hands back an exit status, while console input that runs out
 * ends the session by exception.
 */
#include "program.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "../edit/edit_menu.h"
#include "../report/report_driver.h"
#include "cleaning.h"
#include "console.h"
#include "db_writer.h"
#include "info_files.h"
#include "platform.h"
#include "replacement_file.h"
#include "save_database.h"

namespace dbmaint {

namespace {

// Positions are fixed whatever the mode: 0 is the input, 1 the report, 2 the output database. A
// clean started with two names therefore ignores the second and asks for the output.
struct FileNames {
    std::vector<std::string> args;

    // The name at `position` on the command line, or else asked for.
    std::string take(std::size_t position, const char* what, Console& console) const {
        if (position < args.size()) return args[position];
        console.line(std::string("Please enter the name of the ") + what);
        std::string name = console.readWord();
        // Drops the rest of the line, which would otherwise be read as the answer to the next
        // question.
        console.discardThroughLineEnd();
        return name;
    }
};

std::optional<Bytes> readWholeFile(const std::string& name) {
    // Some systems let a directory be opened as a stream, so it is ruled out first.
    if (platform::isDirectory(name)) return std::nullopt;
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

Mode askMode(Console& console, SessionState& session) {
    // Resets the whole session; the caller stores the returned mode in it afterwards.
    session = SessionState{};
    for (;;) {
        console.line(
            "Do you wish to clean the file, edit the file or generate a report (pick one: C, E, "
            "or R)?");
        // The cast keeps a negative char out of toupper, which is undefined for it. Either letter
        // case is accepted, and another character asks again.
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

// Only prints; the database itself is released when run returns.
void tearDown(Console& console) {
    console.line("== finished with sMiscObject array == ");
    console.line("== finished with tPoliticalObject ==");
    console.line("== finished with MapHexPtr array ==");
    console.line("== finished tMapObject ==");
    console.line("== finished tCampaignObject ==");
    console.line("== finished tPrelimData ==");
    console.line("Exiting program");
}

// Two answers, because the database can be in place while an info file failed: the status then
// reports a failed write although databaseWritten is true.
struct WriteOutcome {
    int status = kExitOk;
    bool databaseWritten = false;
};

// Writes the database and, beside it, the info files of its campaign. The
// database is staged first; the info files follow it into place.
WriteOutcome writeOutput(const SaveDatabase& db, ReplacementFile& output, Console& console) {
    // The database is encoded completely before the output is touched, so staging receives
    // finished bytes.
    const EncodedDatabase encoded = encodeDatabase(db);
    if (const std::string error = output.stage(encoded.bytes); !error.empty()) {
        console.line("Unable to write " + output.target() + ": " + error);
        return {kExitWriteFailed, false};
    }
    InfoFiles infoFiles;
    infoFiles.stage(db.campaign, console.out());
    // Until this succeeds the info files are only staged, so a failed commit returns without
    // putting them beside the old database.
    if (const std::string error = output.commit(); !error.empty()) {
        console.line("Unable to write " + output.target() + ": " + error);
        return {kExitWriteFailed, false};
    }
    infoFiles.commit(console.out());
    console.out() << "Wrote " << encoded.recordsWritten << " objects\n" << std::flush;
    return {infoFiles.writeFailed() ? kExitWriteFailed : kExitOk, true};
}

int runReport(const SaveDatabase& db, ReplacementFile& reportFile, Console& console) {
    console.line("now generating report");
    // Collected in memory, so the report file is replaced by a finished text or not at all.
    std::ostringstream report;
    writeReport(db, console, report);
    if (const std::string error = reportFile.replaceWith(report.str()); !error.empty()) {
        console.line("Unable to write " + reportFile.target() + ": " + error);
        return kExitWriteFailed;
    }
    return kExitOk;
}

int run(const FileNames& names, Console& console) {
    const std::string inputName = names.take(0, "input db file", console);
    const std::optional<Bytes> input = readWholeFile(inputName);
    if (!input) {
        console.line("Unable to open input file " + inputName + ",   terminating program");
        return kExitCannotOpenInput;
    }

    SessionState session;
    session.mode = askMode(console, session);

    ReplacementFile reportFile;
    if (session.mode == Mode::Report) {
        const std::string reportName = names.take(1, "report file", console);
        // A failure here does not end the run: the database is still read and its warnings
        // printed, and the isOpen tests below skip the work that needs the file.
        if (!reportFile.open(reportName, ReplacementFile::Mode::Text)) {
            console.line("Unable to open output file " + reportName + ",");
            console.line("   so a full report will not be generated");
        }
    }
    ReplacementFile output;
    if (session.mode == Mode::Clean || session.mode == Mode::Edit) {
        const std::string outputName = names.take(2, "output db file", console);
        if (!output.open(outputName, ReplacementFile::Mode::Binary)) {
            console.line("Unable to open output database file " + outputName + ",");
            console.line("   so an updated database cannot be produced");
        }
    }

    SaveDatabase db;
    // The slots of db keep spans into the bytes of input, so input must stay alive and unchanged
    // for as long as db is used.
    const ReadResult read = readSaveDatabase(*input, session, console.out(), db);
    if (read.outcome == ReadOutcome::FixedPartBroken) {
        console.line(read.problem);
        return kExitDatabaseUnreadable;
    }
    console.line("finished with input file");
    // One mark per object, so this has to wait until the reader has settled how many there are.
    db.deletionMarks.assign(db.objects.size(), 0);

    int status = kExitOk;
    const bool writes = session.mode != Mode::Report;
    // Only the writing modes stop here; a report still goes ahead with the objects read before the
    // unknown one.
    if (writes && read.outcome == ReadOutcome::UnknownObject) {
        // Writing now would silently drop every object after the unknown one.
        console.line(
            "ERROR: the database could not be read completely, so nothing will be written");
        output.discard();
        status = kExitDatabaseUnreadable;
    } else if (output.isOpen() && session.mode == Mode::Clean) {
        // Cleaning only marks objects as removed; they drop out when the database is encoded, so
        // this must come before writeOutput.
        cleanDatabase(db, console.out());
        const WriteOutcome outcome = writeOutput(db, output, console);
        status = outcome.status;
        // The tally describes the file on disk, so it is held back when the database was not
        // replaced, but still shown when only an info file failed.
        if (outcome.databaseWritten) {
            console.out() << "DB CLEAN COMPLETE: removed " << removedCount(db) << " out of "
                          << objectsRead(db) << " objects from database\n\n"
                          << std::flush;
        }
    } else if (output.isOpen() && session.mode == Mode::Edit) {
        runEditMenu(db, session, console);
        status = writeOutput(db, output, console).status;
    } else if (reportFile.isOpen()) {
        status = runReport(db, reportFile, console);
    }

    tearDown(console);
    return status;
}

}  // namespace

int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
    Console console(in, out);
    try {
        return run(FileNames{args}, console);
    } catch (const InputEnded&) {
        // The prompts, those of the edit menu included, come before any commit, so no target has
        // been replaced when this is reached.
        console.line("Input ended before an answer was given; nothing was written");
        return kExitInputEnded;
    }
}

}  // namespace dbmaint
