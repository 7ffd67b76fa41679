#include "program.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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
    "  2  the input database cannot be opened, or the command line holds an option\n"
    "     dbmaint does not have\n"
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

enum class Action { Run, Help, Version, OptionMode, UnknownOption };

struct CommandLine {
    Action action = Action::Run;
    const OptionMode* mode = nullptr;  // the option's mode, for Action::OptionMode
    std::vector<std::string> names;
    std::string unknown;  // the word, for Action::UnknownOption
};

// The options a command line may hold before "--", besides the modes'.
constexpr std::string_view kOtherOptions[] = {"--help", "--version", "--without-suspects"};

bool isOtherOption(std::string_view word) {
    return std::find(std::begin(kOtherOptions), std::end(kOtherOptions), word) !=
           std::end(kOtherOptions);
}

// A word that stands for an option: a dash and at least one more character.
bool looksLikeOption(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

// How many single-character edits turn one word into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The option an unknown word was most likely meant to be, or nothing when
// none is close.
std::string_view nearestOption(std::string_view word) {
    // Options are short: a word of any length is compared by its first part.
    constexpr std::size_t kLongestCompared = 32;
    constexpr std::size_t kFarthest = 2;
    word = word.substr(0, kLongestCompared);
    std::string_view nearest;
    std::size_t best = kFarthest + 1;
    const auto consider = [&](std::string_view option) {
        const std::size_t distance = editDistance(word, option);
        if (distance < best) {
            best = distance;
            nearest = option;
        }
    };
    for (const OptionMode& mode : optionModes()) consider(mode.option);
    for (const std::string_view option : kOtherOptions) consider(option);
    return nearest;
}

// The lines that refuse an option dbmaint does not have.
void refuseUnknownOption(std::string_view word, Console& console) {
    std::string line = std::string(word) + " is no option of dbmaint";
    if (const std::string_view nearest = nearestOption(word); !nearest.empty()) {
        line.append("; did you mean ").append(nearest).append("?");
    }
    console.line(line);
    console.line("dbmaint --help lists the options; put -- before a name that begins with a dash");
}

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
        const bool chosen = command.action != Action::Run;
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h" || arg == "/?")) {
            if (!chosen) command.action = Action::Help;
        } else if (options && arg == "--version") {
            if (!chosen) command.action = Action::Version;
        } else if (const OptionMode* mode = options ? optionModeOf(arg) : nullptr) {
            if (!chosen) command = {Action::OptionMode, mode, std::move(command.names), {}};
        } else {
            if (options && looksLikeOption(arg) && !isOtherOption(arg) && command.unknown.empty()) {
                command.unknown = arg;
            }
            command.names.push_back(arg);
        }
    }
    // A word that looks like an option and is none is refused rather than
    // taken as a file's name, whatever else the command line asks for.
    if (!command.unknown.empty()) command.action = Action::UnknownOption;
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
    for (const std::string& name : command.names) console.keepAsIs(name);
    switch (command.action) {
        case Action::Help:
            console.out() << usage() << std::flush;
            return kExitOk;
        case Action::Version:
            console.out() << "dbmaint " << kVersion << '\n' << std::flush;
            return kExitOk;
        case Action::OptionMode:
            return command.mode->run(command.names, console.out(), files);
        case Action::UnknownOption:
            refuseUnknownOption(command.unknown, console);
            return kExitCannotOpenInput;
        case Action::Run:
            break;
    }
    try {
        return runInteractive(command.names, console, files);
    } catch (const InputEnded&) {
        console.line("Input ended before an answer was given; nothing was written");
        return kExitInputEnded;
    }
}

}  // namespace dbmaint
