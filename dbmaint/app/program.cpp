/*
 * Turns the command line into one action and carries it out. The words are sorted into an action
 * and a list of names, the names are made known to the console, and then the usage text, the
 * version, an option's mode or the interactive run follows. Options and their help come from the
 * mode table, so neither the parser nor the usage text names a mode's option in its code.
 */
#include "program.h"

#include <string_view>

#include "../core/exit_status.h"
#include "interactive_run.h"
#include "option_modes.h"

namespace dbmaint {

namespace {

// The version the build was made from (the project's version in CMake).
constexpr std::string_view kVersion = SDS_VERSION;

// The usage text around the option modes' lines and paragraphs.
constexpr std::string_view kUsageFirstLine =
    "Usage: dbmaint [input-db [report-file [output-db]]]\n";

// The first line is indented by seven spaces, the width of "Usage: ", because it continues the
// list of synopses printed just above it.
constexpr std::string_view kUsageGeneral =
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
    "\n";

constexpr std::string_view kUsageEnd =
    "Every file is written under a temporary name and moved into place complete;\n"
    "a run interrupted by Ctrl-C or a kill removes what it had begun to write.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  standard input ended at a prompt; nothing was written\n"
    "     (--salvage: something was left out; the rest was written)\n"
    "  2  the input database cannot be opened\n"
    "  3  the database cannot be read completely; nothing was written\n"
    "     (--check: problems were found; --salvage: nothing could be salvaged)\n"
    "  4  an output file could not be opened or written\n";

// Walks the mode table twice, once for the synopsis lines at the top and once for the paragraphs
// further down.
std::string usage() {
    std::string text(kUsageFirstLine);
    for (const OptionMode& mode : optionModes()) {
        text.append("       dbmaint ").append(mode.synopsis).append("\n");
    }
    text.append(kUsageGeneral);
    bool first = true;
    for (const OptionMode& mode : optionModes()) {
        // The general text already ends with a blank line, so the first paragraph must not add
        // another.
        if (!first) text.append("\n");
        text.append(mode.description);
        first = false;
    }
    return text.append(kUsageEnd);
}

enum class Action { Run, Help, Version, OptionMode };

// The mode is set together with Action::OptionMode and is null for every other action.
struct CommandLine {
    Action action = Action::Run;
    const OptionMode* mode = nullptr;  // the option's mode, for Action::OptionMode
    std::vector<std::string> names;
};

// Compares the whole word, case included: "--map" matches, "--Map" and "--map=x" give null and so
// end up as names.
const OptionMode* optionModeOf(std::string_view word) {
    for (const OptionMode& mode : optionModes()) {
        if (mode.option == word) return &mode;
    }
    return nullptr;
}

// The first option that chooses what to do counts, anywhere before "--";
// every other word is a name, so the names keep their positions.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine command;
    bool options = true;
    for (const std::string& arg : args) {
        // A later option is dropped, not kept as a name: "--check a --map b" runs the check with
        // the names a and b.
        const bool chosen = command.action != Action::Run;
        // Only the first "--" is swallowed. After it every word is a name, even a second "--" or
        // "--help".
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h" || arg == "/?")) {
            if (!chosen) command.action = Action::Help;
        } else if (options && arg == "--version") {
            // After "--" the lookup is skipped and yields null, which sends the word on to the
            // names.
            if (!chosen) command.action = Action::Version;
        } else if (const OptionMode* mode = options ? optionModeOf(arg) : nullptr) {
            // The names gathered so far are moved into the new value before it replaces the old
            // one, so in "a --check b" the a is kept and stays first.
            if (!chosen) command = {Action::OptionMode, mode, std::move(command.names)};
        } else {
            command.names.push_back(arg);
        }
    }
    return command;
}

}  // namespace

int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               ConsoleText text) {
    // The modes get this object by reference, so it has to live until the run returns.
    sds::SystemFileSystem files("dbmaint");
    return runDbmaint(args, in, out, files, text);
}

int runDbmaint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               sds::FileSystem& files, ConsoleText text) {
    CommandLine command = parseCommandLine(args);
    Console console(in, out, text);
    // Done before any action prints, since the option modes write to this console's stream as
    // well.
    for (const std::string& name : command.names) console.keepAsIs(name);
    switch (command.action) {
        case Action::Help:
            console.out() << usage() << std::flush;
            return kExitOk;
        case Action::Version:
            console.out() << "dbmaint " << kVersion << '\n' << std::flush;
            return kExitOk;
        case Action::OptionMode:
            // The parser set the mode along with this action, so the pointer is not null here.
            return command.mode->run(command.names, console.out(), files);
        case Action::Run:
            break;
    }
    // Only the interactive run is given the console to ask questions with; the option modes get
    // just its output stream. The end of input is therefore handled here alone, and other
    // exceptions pass through to the caller.
    try {
        return runInteractive(command.names, console, files);
    } catch (const InputEnded&) {
        console.line("Input ended before an answer was given; nothing was written");
        return kExitInputEnded;
    }
}

}  // namespace dbmaint
