#include "program.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

#include "../core/cleaning.h"
#include "../core/console.h"
#include "../core/database_read.h"
#include "../core/db_writer.h"
#include "../core/info_files.h"
#include "../core/input_file.h"
#include "../core/save_database.h"
#include "../diff/database_diff.h"
#include "../edit/edit_menu.h"
#include "../export/database_json.h"
#include "../page/status_page.h"
#include "../report/galaxy_map.h"
#include "../report/health_check.h"
#include "../report/report_driver.h"
#include "captain_prestige.h"
#include "file_names.h"
#include "file_platform.h"
#include "replacement_file.h"

namespace dbmaint {

namespace {

using sds::ReplacementFile;

// The version the build was made from (the project's version in CMake).
constexpr std::string_view kVersion = SDS_VERSION;

constexpr std::string_view kUsage =
    "Usage: dbmaint [input-db [report-file [output-db]]]\n"
    "       dbmaint --check input-db\n"
    "       dbmaint --map input-db picture.svg\n"
    "       dbmaint --page input-db page.html\n"
    "       dbmaint --json input-db database.json\n"
    "       dbmaint --diff old-db new-db\n"
    "       dbmaint --help | --version\n"
    "\n"
    "Cleans, edits or reports on a save database of the campaign server. Stop the\n"
    "server and run it on a copy of the database.\n"
    "\n"
    "The position of a name decides its meaning:\n"
    "  input-db     the save database to read\n"
    "  report-file  report mode only: the plain-text report to write\n"
    "  output-db    clean and edit modes only: the database to write (it may be\n"
    "               input-db itself)\n"
    "A name the chosen mode needs and the command line does not give is asked for.\n"
    "Put -- before a name that begins with a dash.\n"
    "\n"
    "Then dbmaint asks what to do:\n"
    "  C  clean: removes AI captains, their ships, ships whose captain is gone and\n"
    "     all news stories\n"
    "  E  edit: text menus for the campaign, characters, ships, the map and the\n"
    "     political tensions; Q at the main menu writes the database\n"
    "  R  report: writes a plain-text report of the whole database\n"
    "Clean and edit also write camp.info and version.info into the current folder.\n"
    "\n"
    "--check reads input-db as every mode does, writes nothing and asks nothing, and\n"
    "lists what is wrong with it: damaged or cut-off records (with their byte\n"
    "offsets), ships, captains and auctions that name missing objects, object ids\n"
    "used twice, and what a clean would remove. It ends with status 0 when it\n"
    "found no problem and 3 when it found any.\n"
    "\n"
    "--map draws the galaxy of input-db as an SVG picture (owners, cartels, planets,\n"
    "bases and captains, with a tooltip on every hex) and writes nothing else.\n"
    "\n"
    "--page writes the campaign's status page to publish: one HTML file that any\n"
    "browser shows without a network, with the leaderboard of the human captains,\n"
    "the races and empire economies, the galaxy, the shipyard and the news. It holds\n"
    "no e-mail or IP address. It asks nothing and writes nothing else.\n"
    "\n"
    "--json writes everything read from input-db as one JSON document (UTF-8): the\n"
    "header, the campaign settings, the map with every hex, the political tensions\n"
    "and every object with every field, unparsed bytes as hexadecimal digits. It\n"
    "holds the players' e-mail and IP addresses: it is the operator's own copy.\n"
    "docs/sds.schema.json describes it. It asks nothing and writes nothing else.\n"
    "\n"
    "--diff reads both databases as every mode does, writes nothing and asks\n"
    "nothing, and lists what changed from old-db to new-db: the header, the campaign\n"
    "settings, the map and its hexes, the political tensions, and the objects by\n"
    "object id (removed, added, changed field by field), with a summary before and\n"
    "after. It ends with status 0 when the two do not differ, 1 when they do, 2 when\n"
    "one cannot be opened and 3 when one cannot be read completely.\n"
    "Every file is written under a temporary name and moved into place complete;\n"
    "a run interrupted by Ctrl-C or a kill removes what it had begun to write.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  standard input ended at a prompt; nothing was written\n"
    "  2  the input database cannot be opened\n"
    "  3  the database cannot be read completely; nothing was written\n"
    "     (--check: problems were found)\n"
    "  4  an output file could not be opened or written\n";

enum class Action { Run, Help, Version, Check, Map, Page, Json, Diff };

struct CommandLine {
    Action action = Action::Run;
    std::vector<std::string> names;
};

// Help and version options count anywhere before "--"; every other word is
// a name, so the names keep their positions.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine command;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h" || arg == "/?")) {
            if (command.action == Action::Run) command.action = Action::Help;
        } else if (options && arg == "--version") {
            if (command.action == Action::Run) command.action = Action::Version;
        } else if (options && arg == "--check") {
            if (command.action == Action::Run) command.action = Action::Check;
        } else if (options && arg == "--map") {
            if (command.action == Action::Run) command.action = Action::Map;
        } else if (options && arg == "--page") {
            if (command.action == Action::Run) command.action = Action::Page;
        } else if (options && arg == "--json") {
            if (command.action == Action::Run) command.action = Action::Json;
        } else if (options && arg == "--diff") {
            if (command.action == Action::Run) command.action = Action::Diff;
        } else {
            command.names.push_back(arg);
        }
    }
    return command;
}

struct FileNames {
    std::vector<std::string> args;

    // The name at `position` on the command line, or else asked for.
    std::string take(std::size_t position, const char* what, Console& console) const {
        if (position < args.size()) return args[position];
        console.line(std::string("Please enter the name of the ") + what);
        return sds::platform::nameTypedAtConsole(console.readName());
    }
};

// Reads an input database whole. Where it cannot be had, says why in one line
// and sets the status the run ends with.
std::optional<InputFile> readInput(const std::string& name, std::ostream& out, int& status) {
    InputProblem problem = InputProblem::CannotOpen;
    std::optional<InputFile> input = InputFile::read(name, problem);
    if (input) return input;
    if (problem == InputProblem::TooLarge) {
        out << name << " holds more than 4 GiB, more than any save database; terminating program\n";
        status = kExitDatabaseUnreadable;
    } else {
        out << "Unable to open input file " << name << ",   terminating program\n";
        status = kExitCannotOpenInput;
    }
    out << std::flush;
    return std::nullopt;
}

// Why a report or picture (`what`) must not be written to `reportName`, or
// nothing: it never replaces a save database, the input's least of all.
std::string reasonNotToWrite(const std::string& what, const std::string& reportName,
                             const std::string& inputName) {
    if (sds::platform::isSameFile(reportName, inputName)) {
        return "The " + what + " would replace the input database " + inputName + "; a " + what +
               " is never written over a save database";
    }
    // Only a regular file can hold a database; opening a pipe or a terminal
    // to look would wait for input.
    if (!sds::platform::isRegularFile(reportName)) return {};
    std::ifstream existing(sds::platform::pathOf(reportName), std::ios::binary);
    Bytes start(kSaveDatabaseSignatureBytes);
    existing.read(reinterpret_cast<char*>(start.data()),
                  static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(existing.gcount()));
    if (looksLikeSaveDatabase(start)) {
        return "The " + what + " would replace " + reportName +
               ", which holds a save database; a " + what +
               " is never written over a save database";
    }
    return {};
}

// Why the output database must not be written to `outputName`, or nothing:
// the run writes camp.info and version.info into the current folder after the
// database, and either would take the database's place.
std::string infoFileClash(const std::string& outputName) {
    for (const char* infoFile : {kCampInfoName, kVersionInfoName}) {
        if (sds::platform::isSameTarget(outputName, infoFile)) {
            return std::string("The output database ") + outputName + " would be the " + infoFile +
                   " this run writes beside it; give the database another name";
        }
    }
    return {};
}

Mode askMode(Console& console, SessionState& session) {
    session = SessionState{};
    for (;;) {
        console.line(
            "Do you wish to clean the file, edit the file or generate a report (pick one: C, E, "
            "or R)?");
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

void tearDown(Console& console) {
    console.line("== finished with sMiscObject array == ");
    console.line("== finished with tPoliticalObject ==");
    console.line("== finished with MapHexPtr array ==");
    console.line("== finished tMapObject ==");
    console.line("== finished tCampaignObject ==");
    console.line("== finished tPrelimData ==");
    console.line("Exiting program");
}

struct WriteOutcome {
    int status = kExitOk;
    bool databaseWritten = false;
};

// Writes the database and, beside it, the info files of its campaign. The
// database is staged first; the info files follow it into place.
WriteOutcome writeOutput(const SaveDatabase& db, ReplacementFile& output, sds::FileSystem& files,
                         Console& console) {
    std::int64_t recordsWritten = 0;
    const sds::FileStatus staged = output.stage([&](const ReplacementFile::ByteEmitter& emit) {
        recordsWritten = writeDatabase(db, emit);
    });
    if (!staged.ok()) {
        console.line("Unable to write " + output.target() + ": " + staged.reason());
        return {kExitWriteFailed, false};
    }
    InfoFiles infoFiles(files);
    infoFiles.stage(db.campaign, console.out());
    if (const sds::FileStatus moved = output.commit(); !moved.ok()) {
        console.line("Unable to write " + output.target() + ": " + moved.reason());
        return {kExitWriteFailed, false};
    }
    infoFiles.commit(console.out());
    console.out() << "Wrote " << recordsWritten << " objects\n" << std::flush;
    return {infoFiles.failed() ? kExitWriteFailed : kExitOk, true};
}

int runReport(const SaveDatabase& db, ReplacementFile& reportFile, Console& console) {
    console.line("now generating report");
    const std::int32_t captainPrestige = askCaptainPrestige(console);
    // The report goes to its file as it is written.
    sds::FileStatus status = reportFile.stageText(
        [&](std::ostream& report) { writeReport(db, captainPrestige, report); });
    if (status.ok()) status = reportFile.commit();
    if (!status.ok()) {
        console.line("Unable to write " + reportFile.target() + ": " + status.reason());
        return kExitWriteFailed;
    }
    return kExitOk;
}

// dbmaint --check DB: no question is asked and nothing is written.
int runCheck(const std::vector<std::string>& names, std::ostream& out) {
    if (names.empty()) {
        out << "--check needs the name of the database to check\n" << std::flush;
        return kExitCannotOpenInput;
    }
    int status = kExitOk;
    std::optional<InputFile> input = readInput(names.front(), out, status);
    if (!input) return status;
    return checkDatabase(names.front(), std::move(*input), out);
}

// A mode that makes one file from the database and asks nothing: --map,
// --page and --json. A database whose object array could not be read to its
// end gives what was read.
struct ReadInput {
    std::span<const std::uint8_t> bytes;
    const SaveDatabase& db;
    const ReadResult& read;
    const ReadNotes& notes;
};
struct DrawnFile {
    std::string_view option;  // "--map"
    std::string_view kind;    // "picture": what the output is called in messages
    std::function<void(const ReadInput&, std::ostream&)> draw;
    // What to say once it is written, with its line ends.
    std::function<std::string(const ReadInput&, const std::string& outputName)> done;
};

int runDrawing(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files,
               const DrawnFile& file) {
    if (names.size() < 2) {
        out << file.option << " needs the name of the database and the name of the " << file.kind
            << '\n'
            << std::flush;
        return kExitCannotOpenInput;
    }
    const std::string& inputName = names[0];
    const std::string& outputName = names[1];
    int readStatus = kExitOk;
    std::optional<InputFile> input = readInput(inputName, out, readStatus);
    if (!input) return readStatus;
    const DatabaseRead reading(std::move(*input));
    if (reading.result().outcome == ReadOutcome::FixedPartBroken) {
        out << reading.result().problem << '\n' << std::flush;
        return kExitDatabaseUnreadable;
    }
    ReplacementFile output(files);
    if (const std::string refusal = reasonNotToWrite(std::string(file.kind), outputName, inputName);
        !refusal.empty()) {
        out << refusal << '\n' << std::flush;
        return kExitWriteFailed;
    }
    if (!output.open(outputName, ReplacementFile::Mode::Binary)) {
        out << "Unable to open output file " << outputName << '\n' << std::flush;
        return kExitWriteFailed;
    }
    const ReadInput what{reading.bytes(), reading.db(), reading.result(), reading.notes()};
    sds::FileStatus status = output.stageText([&](std::ostream& text) { file.draw(what, text); });
    if (status.ok()) status = output.commit();
    if (!status.ok()) {
        out << "Unable to write " << outputName << ": " << status.reason() << '\n' << std::flush;
        return kExitWriteFailed;
    }
    out << file.done(what, outputName) << std::flush;
    return kExitOk;
}

// dbmaint --map DB PICTURE: the galaxy as an SVG picture.
int runMap(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files) {
    return runDrawing(names, out, files,
                      {"--map", "picture",
                       [](const ReadInput& in, std::ostream& svg) { drawGalaxyMap(in.db, svg); },
                       [](const ReadInput& in, const std::string& name) {
                           return "Drew the map of " + std::to_string(in.db.map.columns) + " x " +
                                  std::to_string(in.db.map.rows) + " hexes into " + name + "\n";
                       }});
}

// dbmaint --page DB PAGE: the campaign's status page to publish.
int runPage(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files) {
    return runDrawing(
        names, out, files,
        {"--page", "page",
         [](const ReadInput& in, std::ostream& html) { writeStatusPage(in.db, html); },
         [](const ReadInput&, const std::string& name) {
             return "Wrote the status page into " + name + "\n";
         }});
}

// dbmaint --json DB FILE: the whole database as one JSON document; where the
// object array could not be read to its end, what was read and the bytes
// after it.
int runJson(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files) {
    return runDrawing(
        names, out, files,
        {"--json", "JSON file",
         [](const ReadInput& in, std::ostream& text) {
             writeDatabaseJson(in.db, readingFacts(in.bytes, in.read, in.notes), text);
         },
         [](const ReadInput& in, const std::string& name) {
             std::string said = "Wrote " + std::to_string(objectsRead(in.db)) + " objects, " +
                                std::to_string(in.db.MapHexPtr.size()) +
                                " hexes and the fixed records as JSON into " + name + "\n";
             if (!readingFacts(in.bytes, in.read, in.notes).complete) {
                 said +=
                     "The database could not be read completely; the JSON file holds what "
                     "was read and the bytes after it\n";
             }
             return said;
         }});
}

// dbmaint --diff OLD NEW: no question is asked and nothing is written.
int runDiff(const std::vector<std::string>& names, std::ostream& out) {
    if (names.size() < 2) {
        out << "--diff needs the names of the two databases to compare\n" << std::flush;
        return kExitCannotOpenInput;
    }
    int status = kExitOk;
    std::optional<InputFile> before = readInput(names[0], out, status);
    if (!before) return status;
    std::optional<InputFile> after = readInput(names[1], out, status);
    if (!after) return status;
    return diffDatabases({names[0], std::move(*before)}, {names[1], std::move(*after)}, out);
}

int run(const FileNames& names, Console& console, sds::FileSystem& files) {
    const std::string inputName = names.take(0, "input db file", console);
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
        const std::string reportName = names.take(1, "report file", console);
        const std::string refusal = reasonNotToWrite("report", reportName, inputName);
        if (!refusal.empty()) console.line(refusal);
        if (!refusal.empty() || !reportFile.open(reportName, ReplacementFile::Mode::Text)) {
            console.line("Unable to open output file " + reportName + ",");
            console.line("   so a full report will not be generated");
            outputMissing = true;
        }
    }
    ReplacementFile output(files);
    if (session.mode == Mode::Clean || session.mode == Mode::Edit) {
        const std::string outputName = names.take(2, "output db file", console);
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

    DatabaseRead reading(std::move(*input), session, console.out());
    SaveDatabase& db = reading.db();
    const ReadResult& read = reading.result();
    if (read.outcome == ReadOutcome::FixedPartBroken) {
        console.line(read.problem);
        return kExitDatabaseUnreadable;
    }
    console.line("finished with input file");

    int status = kExitOk;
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
        status = runReport(db, reportFile, console);
    }

    tearDown(console);
    return status == kExitOk && outputMissing ? kExitWriteFailed : status;
}

}  // namespace

int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               TypedText typed) {
    sds::SystemFileSystem files("dbmaint");
    return runDbmaint(args, in, out, files, typed);
}

int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               sds::FileSystem& files, TypedText typed) {
    const CommandLine command = parseCommandLine(args);
    if (command.action == Action::Help) {
        out << kUsage << std::flush;
        return kExitOk;
    }
    if (command.action == Action::Version) {
        out << "dbmaint " << kVersion << '\n' << std::flush;
        return kExitOk;
    }
    if (command.action == Action::Check) return runCheck(command.names, out);
    if (command.action == Action::Map) return runMap(command.names, out, files);
    if (command.action == Action::Page) return runPage(command.names, out, files);
    if (command.action == Action::Json) return runJson(command.names, out, files);
    if (command.action == Action::Diff) return runDiff(command.names, out);
    Console console(in, out, typed);
    try {
        return run(FileNames{command.names}, console, files);
    } catch (const InputEnded&) {
        console.line("Input ended before an answer was given; nothing was written");
        return kExitInputEnded;
    }
}

}  // namespace dbmaint
