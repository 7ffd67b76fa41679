/*
 * Builds the console output of a cleaner run as plain strings, so expected text can be put
 * together from the parts a run reaches. Each function covers one stretch of the output and takes
 * the numbers or results that vary in it. completeTranscript joins the stretches in the order they
 * are printed and adds the closing messages that no other function holds.
 */
#include "transcripts.h"

namespace dbclean::testing {

// Spaces at the ends of lines belong to the text, so an editor that strips trailing blanks must
// not touch those inside the quotes.
std::string bannerText() {
    return "========================================================================\n"
           "Vantirox\n"
           "                       Database Cleaner\n"
           "Written by Marrowquill                               Compiled: 4/16/2004\n"
           "Version 1.05 R1 \n"
           "                     In Defense of the Aurelan,    \n"
           "                                               by any means nessasary...\n"
           "========================================================================\n"
           "\n";
}

// The two counts are separate parameters so that a run whose header and markers disagree can be
// written too.
std::string countingText(long long headerCount, long long markers) {
    return "Info:   Database opened.\n"
           "Info:   Reading database into the buffer...\n"
           "Info:   Database object count: " +
           std::to_string(headerCount) +
           "\n"
           "Info:   Now counting objects manually, to be sure value is correct...\n"
           "Info:   File object count: " +
           std::to_string(markers) + "\n";
}

// Opens with the match message, so it fits only after a countingText whose two numbers are equal.
std::string sortingText(long long hexes) {
    return "Info:   Objects found match the database object count.\n"
           "Info:   Sorting objects, this may take a few minutes.\n"
           "        Please wait.\n"
           "Info:   " +
           std::to_string(hexes) + " ?AVtMetaMapHex objects found.\n";
}

// Lines ending in \r overwrite one another on a console, and their trailing spaces cover what is
// left of a longer line before. "Getting character object sizes..." is 33 characters and gets 4
// spaces to reach the 37 of the line above it.
std::string cleaningText(const std::vector<bool>& auctionValid) {
    std::string text =
        "Info:   Finished object sorting.\n"
        "Info:   Database clean is in progress...\n"
        "        This may take a few minutes, please wait...\n"
        "Info:   Getting character object locations...\r"
        "Info:   Getting character object sizes...    \r"
        "Info:   Sorting AI/Character Objects...      \r"
        "Info:   Getting character IDs...             \r"
        "Info:   Getting ship object locations...     \r"
        "Info:   Getting ship objeect sizes...        \r"
        "Info:   Determining ship owners...           \r"
        "Info:   Getting ship IDs...                  \r"
        "Info:   Getting auction locations....        \r"
        "Info:   Getting auction sizes...             \r"
        "Info:   Determining which ships are in auction...\r"
        "Info:   Looking for invalid auctions...          \r";
    // Auctions are numbered from 0 in file order: {true, false} gives "object 0 is OK." and then
    // "object 1 is invalid and will be thrown out!". An empty vector adds no line.
    for (std::size_t i = 0; i < auctionValid.size(); ++i) {
        text += "Info:   ?AVtAuctionItem object " + std::to_string(i) +
                (auctionValid[i] ? " is OK.\n" : " is invalid and will be thrown out!\n");
    }
    // Padded to the width of "Determining which ships are in auction...", the longest of the
    // progress messages.
    text +=
        "Info:   Sorting AI/Character ships...            \r"
        "Info:   Starting first pass...                   \n";
    return text;
}

// The leading newline leaves a blank line when the text before it already ended its own line, and
// the prompt itself ends without one.
std::string keyPromptText() {
    return "\nPress any key to exit...";
}

// objectCount goes in as both counts because a run gets this far only when they agree. newCount is
// printed as given, not worked out from auctionValid.
std::string completeTranscript(const CompleteRun& run) {
    return bannerText() + countingText(run.objectCount, run.objectCount) + sortingText(run.hexes) +
           cleaningText(run.auctionValid) +
           "Info:   Getting new object count...\n"
           "Info:   New object count is: " +
           std::to_string(run.newCount) +
           "\n"
           "Info:   Starting second pass...\n"
           "        The filtered database is named Qrv7Spd.out and must be copied to your\n"
           "        ..\\saves\\Auto Save\\ directory as well.  Backup your old database and\n"
           "        rename the new database to Qrv7Spd.sds, and start up your server.\n" +
           keyPromptText();
}

}  // namespace dbclean::testing
