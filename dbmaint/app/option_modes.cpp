/*
 * Holds the table of modes that an option on the command line can choose, and the functions behind
 * most of them. program.cpp goes over the table through optionModes to match a word, to build the
 * usage text and to call `run`, whose return value becomes the exit status. The modes that make
 * one file share writeFileFromDatabase and differ only in the words and callbacks they pass to it.
 * The check and the comparison read their input and leave the rest, status included, to
 * checkDatabase and diffDatabases.
 */
#include "option_modes.h"

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "../core/database_read.h"
#include "../core/exit_status.h"
#include "../core/input_file.h"
#include "../core/output_guard.h"
#include "../core/save_database.h"
#include "../diff/database_diff.h"
#include "../export/database_json.h"
#include "../page/status_page.h"
#include "../report/galaxy_map.h"
#include "../report/health_check.h"
#include "from_json_run.h"
#include "input_database.h"
#include "replacement_file.h"
#include "salvage_run.h"

namespace dbmaint {

namespace {

using sds::ReplacementFile;

// dbmaint --check DB: no question is asked and nothing is written.
int runCheck(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& /*files*/) {
    // Only the first name counts; further ones are ignored without a message.
    if (names.empty()) {
        out << "--check needs the name of the database to check\n" << std::flush;
        return kExitCannotOpenInput;
    }
    int status = kExitOk;
    // `status` matters only when readInput gives nothing back: it then holds the reason as an exit
    // status.
    std::optional<InputFile> input = readInput(names.front(), out, status);
    if (!input) return status;
    return checkDatabase(names.front(), std::move(*input), out);
}

// A mode that makes one file from the database: --map, --page and --json. A
// database whose object array could not be read to its end gives what was
// read.
struct ReadInput {
    // Owns nothing: a span and references to what the DatabaseRead in writeFileFromDatabase gives
    // out. A callback must not keep any of it beyond its call.
    std::span<const std::uint8_t> bytes;
    const SaveDatabase& db;
    const ReadResult& read;
    const ReadNotes& notes;
};
// What sets one such mode apart from another. `write` fills the file while it is staged, and
// `done` is called only after the commit succeeded, so its text may speak of the file as finished.
// The two string views do not own their text; the modes here pass literals.
struct FileFromDatabase {
    std::string_view option;  // "--map"
    std::string_view kind;    // "picture": what the output is called in messages
    // Returns nothing, so a failed output is noticed through the FileStatus of stageText and
    // commit, not through this callback.
    std::function<void(const ReadInput&, std::ostream&)> write;
    // What to say once it is written, with its line ends.
    std::function<std::string(const ReadInput&, const std::string& outputName)> done;
};

// The order is read, judge the reading, check the output's name, open, stage, commit, report.
// Every failure returns at its step, so the output is not opened for a database that cannot be
// used.
int writeFileFromDatabase(const std::vector<std::string>& names, std::ostream& out,
                          sds::FileSystem& files, const FileFromDatabase& file) {
    // `--map` with one name gives "--map needs the name of the database and the name of the
    // picture".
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
    // The file is moved into `reading`, so `input` must not be used from here on.
    const DatabaseRead reading(std::move(*input));
    // Only a broken fixed part ends the run. Damage further on lets it continue with the objects
    // read so far, which is why the callbacks also get the ReadResult and the notes.
    if (reading.result().outcome == ReadOutcome::FixedPartBroken) {
        out << reading.result().problem << '\n' << std::flush;
        return kExitDatabaseUnreadable;
    }
    ReplacementFile output(files);
    // The input's name goes along so that the output can be held against it. `kind` is copied into
    // a string because the guard does not take a view.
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
    // The commit is tried only when staging went well. `status` therefore holds the first failure,
    // and one message serves both steps.
    sds::FileStatus status = output.stageText([&](std::ostream& text) { file.write(what, text); });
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
    return writeFileFromDatabase(
        names, out, files,
        {"--map", "picture",
         [](const ReadInput& in, std::ostream& svg) { drawGalaxyMap(in.db, svg); },
         [](const ReadInput& in, const std::string& name) {
             // For a map of 40 columns and 30 rows written to g.svg the line is "Drew the map of
             // 40 x 30 hexes into g.svg".
             return "Drew the map of " + std::to_string(in.db.map.columns) + " x " +
                    std::to_string(in.db.map.rows) + " hexes into " + name + "\n";
         }});
}

// dbmaint --page DB PAGE: the campaign's status page to publish.
int runPage(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files) {
    return writeFileFromDatabase(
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
    return writeFileFromDatabase(
        names, out, files,
        {"--json", "JSON file",
         [](const ReadInput& in, std::ostream& text) {
             // The facts are worked out from the same ReadInput as in the closing message below,
             // so the document and the message agree on whether the reading was complete.
             writeDatabaseJson(in.db, readingFacts(in.bytes, in.read, in.notes), text);
         },
         [](const ReadInput& in, const std::string& name) {
             std::string said = "Wrote " + std::to_string(objectsRead(in.db)) + " objects, " +
                                std::to_string(in.db.MapHexPtr.size()) +
                                " hexes and the fixed records as JSON into " + name + "\n";
             // An incomplete reading only adds this sentence. The exit status stays kExitOk,
             // because writeFileFromDatabase returns it once the commit succeeded.
             if (!readingFacts(in.bytes, in.read, in.notes).complete) {
                 said +=
                     "The database could not be read completely; the JSON file holds what "
                     "was read and the bytes after it\n";
             }
             return said;
         }});
}

// dbmaint --diff OLD NEW: no question is asked and nothing is written.
int runDiff(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& /*files*/) {
    if (names.size() < 2) {
        out << "--diff needs the names of the two databases to compare\n" << std::flush;
        return kExitCannotOpenInput;
    }
    int status = kExitOk;
    // The old database is read first. When it cannot be had, the run ends with its status and the
    // new one is not tried, so the operator hears of one file at a time.
    std::optional<InputFile> before = readInput(names[0], out, status);
    if (!before) return status;
    std::optional<InputFile> after = readInput(names[1], out, status);
    if (!after) return status;
    // The files are moved into the call while the names are copied from `names`. The result of the
    // comparison is passed on as the exit status.
    return diffDatabases({names[0], std::move(*before)}, {names[1], std::move(*after)}, out);
}

// The order here is the order of the usage text. A new entry is enough to make a mode known: the
// parser, the usage text and the suggestion for a mistyped option all go over this table. Each
// description must end with its own line end, since usage() adds just one more between two
// paragraphs to make the blank line. A word that merely modifies a mode, such as
// --without-suspects, has no entry; program.cpp lists it separately and passes it on among the
// names.
constexpr OptionMode kOptionModes[] = {
    {"--check", "--check input-db",
     "--check reads input-db as every mode does, writes nothing and asks nothing, and\n"
     "lists what is wrong with it: damaged or cut-off records (with their byte\n"
     "offsets), ships, captains and auctions that name missing objects, object ids\n"
     "used twice, and what a clean would remove. It ends with status 0 when it\n"
     "found no problem and 3 when it found any.\n",
     runCheck},
    {"--map", "--map input-db picture.svg",
     "--map draws the galaxy of input-db as an SVG picture (owners, cartels, planets,\n"
     "bases and captains, with a tooltip on every hex) and writes nothing else.\n",
     runMap},
    {"--page", "--page input-db page.html",
     "--page writes the campaign's status page to publish: one HTML file that any\n"
     "browser shows without a network, with the leaderboard of the human captains,\n"
     "the races and empire economies, the galaxy, the shipyard and the news. It holds\n"
     "no e-mail or IP address. It asks nothing and writes nothing else.\n",
     runPage},
    {"--json", "--json input-db database.json",
     "--json writes everything read from input-db as one JSON document (UTF-8): the\n"
     "header, the campaign settings, the map with every hex, the political tensions\n"
     "and every object with every field, unparsed bytes as hexadecimal digits. It\n"
     "holds the players' e-mail and IP addresses: it is the operator's own copy.\n"
     "docs/sds.schema.json describes it. It asks nothing and writes nothing else.\n",
     runJson},
    {"--from-json", "--from-json database.json output-db",
     "--from-json writes the save database a JSON document of --json describes into\n"
     "output-db, with camp.info and version.info beside it, as clean and edit do. The\n"
     "document is checked whole first: every problem is listed with its place, and\n"
     "nothing is written. It asks nothing. It ends with status 0 when the database was\n"
     "written, 2 when the document cannot be opened, 3 when it describes no database\n"
     "and 4 when output-db cannot be written or holds something else than a database.\n",
     runFromJson},
    {"--diff", "--diff old-db new-db",
     "--diff reads both databases as every mode does, writes nothing and asks\n"
     "nothing, and lists what changed from old-db to new-db: the header, the campaign\n"
     "settings, the map and its hexes, the political tensions, and the objects by\n"
     "object id (removed, added, changed field by field), with a summary before and\n"
     "after. It ends with status 0 when the two do not differ, 1 when they do, 2 when\n"
     "one cannot be opened and 3 when one cannot be read completely.\n",
     runDiff},
    {"--salvage", "--salvage [--without-suspects] damaged-db output-db [older-db]",
     "--salvage reads damaged-db as every mode does and goes on past damage: it\n"
     "writes every object that is whole into output-db (with camp.info and\n"
     "version.info, as clean and edit do), never touches damaged-db, and lists each\n"
     "byte range it left out, with its offset and what could be told of the objects\n"
     "in it. An object that reads whole but may be damaged is written and named as\n"
     "suspect; --without-suspects leaves such objects out instead. Fixed records\n"
     "that cannot be read are taken from older-db, an older save of the same\n"
     "campaign. It ends with status 0 when damaged-db read completely, 1\n"
     "when something was left out (run --check on output-db, then a clean), 3 when\n"
     "nothing could be salvaged and 4 when output-db cannot be written or would\n"
     "replace an input.\n",
     runSalvage},
};

}  // namespace

// The table has static storage, so the span and pointers to its entries stay valid for the whole
// run. CommandLine in program.cpp relies on this when it keeps a pointer to the chosen mode.
std::span<const OptionMode> optionModes() {
    return kOptionModes;
}

}  // namespace dbmaint
