/*
 * Turns a JSON document into a save database file. runFromJson settles whether the output may be
 * written before it parses the document, and hands the result to writeDatabaseOutput only when the
 * outcome is Database. Everything the operator is told goes to `out`, and each way of ending has
 * its own exit status.
 */
#include "from_json_run.h"

#include <sstream>

#include "../core/database_output.h"
#include "../core/exit_status.h"
#include "../core/output_guard.h"
#include "../core/shown_text.h"
#include "../import/database_from_json.h"
#include "replacement_file.h"

namespace dbmaint {

namespace {

void say(std::ostream& out, const std::string& line) {
    out << line << '\n' << std::flush;
}

}  // namespace

int runFromJson(const std::vector<std::string>& names, std::ostream& out, sds::FileSystem& files) {
    if (names.size() < 2) {
        say(out,
            "--from-json needs the name of the JSON document and the name of the database to "
            "write");
        return kExitCannotOpenInput;
    }
    const std::string& documentName = names[0];
    const std::string& outputName = names[1];
    // An empty text means the name may be used. This runs before open, so a refused name is never
    // opened for output.
    if (const std::string refusal = reasonNotToReplaceWithDocument(outputName, documentName);
        !refusal.empty()) {
        say(out, refusal);
        return kExitWriteFailed;
    }
    // Checked before the document is read, which takes a while for a large one.
    sds::ReplacementFile output(files);
    if (!output.open(outputName, sds::ReplacementFile::Mode::Binary,
                     sds::ReplacementFile::Devices::Refuse)) {
        say(out, "Unable to open output database file " + outputName);
        return kExitWriteFailed;
    }
    say(out, "Reading the JSON document " + documentName);
    const DatabaseFromJson made = databaseFromJson(documentName);
    switch (made.outcome) {
        case DocumentOutcome::Database:
            break;
        case DocumentOutcome::CannotOpen:
            say(out, "Unable to open input file " + documentName + ",   terminating program");
            return kExitCannotOpenInput;
        case DocumentOutcome::NotADatabase:
            // `refusal` is one sentence about the document as a whole and gets its line end here.
            // Without it, the list of problems follows a heading line.
            if (!made.refusal.empty()) {
                writeUtf8(out, made.refusal + '\n');
            } else {
                say(out, documentName + " does not describe a save database:");
                // The lines quote the document's texts, which are UTF-8.
                std::ostringstream problems;
                made.problems.say(problems);
                writeUtf8(out, problems.str());
            }
            say(out, "Nothing was written");
            return kExitDatabaseUnreadable;
    }
    // Written as given all the same, so that a document gives back its file.
    std::ostringstream cautions;
    made.cautions.say(cautions);
    writeUtf8(out, cautions.str());
    // `made.database` is dereferenced only past the switch, which every outcome but Database
    // leaves by returning.
    const DatabaseOutputResult written =
        writeDatabaseOutput(made.database->db(), output, files, out);
    return written.failed ? kExitWriteFailed : kExitOk;
}

}  // namespace dbmaint
