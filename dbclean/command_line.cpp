/*
 * Decides from the arguments alone whether the program answers by itself or goes on to clean the
 * database. The arguments are first reduced to a single request, and that request then picks the
 * text to print and the status to return. An empty result is the only one that lets a cleaning run
 * start.
 */
#include "command_line.h"

#include <string_view>

namespace dbclean {
namespace {

// The version the build was made from (the project's version in CMake).
constexpr std::string_view kVersion = SDS_VERSION;

// File names and statuses are spelled out here, so a change to the constants in cleaner.h or to
// kStatusUsage must be repeated in this text.
constexpr std::string_view kUsage =
    "Usage: dbclean\n"
    "       dbclean --help | --version\n"
    "\n"
    "Cleans the save database Qrv7Spd.sds in the current directory without\n"
    "parsing it: removes AI captains, ships that no remaining captain owns and no\n"
    "auction offers, and auctions whose ship does not exist. The result goes to\n"
    "Qrv7Spd.out in the same directory, with the object count corrected;\n"
    "Qrv7Spd.sds itself is never changed. dbclean takes no file names: run it in\n"
    "the directory that holds the database, with the server stopped. It ends by\n"
    "waiting for a key.\n"
    "\n"
    "Exit status (a POSIX shell shows -1 as 255, -3 as 253, -4 as 252, -6 as 250):\n"
    "   0  done\n"
    "  -1  Qrv7Spd.sds cannot be read or is shorter than 8 bytes, or memory ran out\n"
    "  -3  the header's object count disagrees with the objects found\n"
    "  -4  some objects are of no kind the cleaner knows\n"
    "  -6  Qrv7Spd.out cannot be written or read back\n"
    "   2  the command line holds something other than these options\n";

enum class Request { Clean, Help, Version, Refused };

Request requestOf(const std::vector<std::string>& args) {
    bool options = true;
    Request request = Request::Clean;
    for (const std::string& arg : args) {
        // A lone "--" still means a cleaning run, but "-- --help" is refused, since nothing after
        // it counts as an option.
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h" || arg == "/?")) {
            // The first option wins: "--version --help" prints the version.
            if (request == Request::Clean) request = Request::Help;
        } else if (options && arg == "--version") {
            if (request == Request::Clean) request = Request::Version;
        } else {
            // Refusal overrides options already seen, so "--help x" returns status 2.
            return Request::Refused;
        }
    }
    return request;
}

}  // namespace

std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out) {
    switch (requestOf(args)) {
        case Request::Clean:
            return std::nullopt;
        case Request::Help:
            out << kUsage << std::flush;
            return 0;
        case Request::Version:
            out << "dbclean " << kVersion << '\n' << std::flush;
            return 0;
        case Request::Refused:
            out << "dbclean takes no file names; it works on Qrv7Spd.sds in the current "
                   "directory.\n\n"
                << kUsage << std::flush;
            return kStatusUsage;
    }
    // Every request returns above; this keeps control from running off the end without a value.
    return kStatusUsage;
}

}  // namespace dbclean
