#include "cleaner.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "byte_view.h"
#include "census.h"
#include "marker_search.h"
#include "removal.h"

namespace dbclean {
namespace {

constexpr std::string_view kBanner =
    "========================================================================\n"
    "Vantirox\n"
    "                       Database Cleaner\n"
    "Written by Marrowquill                               Compiled: 4/16/2004\n"
    "Version 1.05 R1 \n"
    "                     In Defense of the Aurelan,    \n"
    "                                               by any means nessasary...\n"
    "========================================================================\n"
    "\n";

constexpr std::string_view kInstructions =
    "        The filtered database is named Qrv7Spd.out and must be copied to your\n"
    "        ..\\saves\\Auto Save\\ directory as well.  Backup your old database and\n"
    "        rename the new database to Qrv7Spd.sds, and start up your server.\n";

constexpr std::string_view kKeyPrompt = "\nPress any key to exit...";

// The header's object count stands at offsets 4 to 7.
constexpr std::size_t kObjectCountEnd = 8;

class Console {
  public:
    explicit Console(std::ostream& out) : out_(out) {}

    // Prints the pieces and flushes, so the operator sees each line (and each progress line
    // ending in a carriage return) as soon as it is printed.
    template <typename... Pieces>
    void print(const Pieces&... pieces) {
        (out_ << ... << pieces);
        out_.flush();
    }

  private:
    std::ostream& out_;
};

std::int32_t objectCountField(ByteView view) {
    return static_cast<std::int32_t>(view.u32At(4));
}

std::int64_t countClassMarkers(ByteView view) {
    return static_cast<std::int64_t>(countOccurrences(view, asBytes(kAnyClassMarker)));
}

class CleanerRun {
  public:
    explicit CleanerRun(CleanerIo& io) : io_(io), console_(io.console) {}

    int run() {
        console_.print(kBanner);
        auto input = io_.files.readWhole(kInputName);
        if (!input) return fail(kStatusInputUnusable, "Fatal:  Couldn't open file!\n");
        input_ = std::move(*input);
        console_.print("Info:   Database opened.\n",
                       "Info:   Reading database into the buffer...\n");
        if (input_.size() < kObjectCountEnd) return failTooShort();

        const ByteView view(input_);
        const std::int32_t headerCount = objectCountField(view);
        console_.print("Info:   Database object count: ", headerCount, "\n");
        console_.print("Info:   Now counting objects manually, to be sure value is correct...\n");
        const MarkerScan scan = scanClassMarkers(view);
        console_.print("Info:   File object count: ", scan.census.markers, "\n");
        if (scan.census.markers != headerCount)
            return failCountMismatch(scan.census.markers, headerCount);

        console_.print("Info:   Objects found match the database object count.\n",
                       "Info:   Sorting objects, this may take a few minutes.\n",
                       "        Please wait.\n");
        console_.print("Info:   ", scan.census.hexes, " ?AVtMetaMapHex objects found.\n");
        if (scan.census.unaccounted() != 0) return failUnaccounted(scan.census.unaccounted());

        console_.print("Info:   Finished object sorting.\n",
                       "Info:   Database clean is in progress...\n",
                       "        This may take a few minutes, please wait...\n");
        decideRemovals(view, scan);
        return writeOutput(view);
    }

  private:
    void decideRemovals(ByteView view, const MarkerScan& scan) {
        progress("Info:   Getting character object locations...\r");
        characters_ = locateCharacters(view, scan.characterMarkers);
        progress("Info:   Getting character object sizes...    \r");  // read with the locations
        progress("Info:   Sorting AI/Character Objects...      \r");
        flagAiCharacters(view, characters_);
        progress("Info:   Getting character IDs...             \r");
        readCharacterIds(view, characters_);

        progress("Info:   Getting ship object locations...     \r");
        ships_ = locateShips(view, scan.shipMarkers);
        progress("Info:   Getting ship objeect sizes...        \r");
        progress("Info:   Determining ship owners...           \r");
        readShipOwners(view, ships_);
        progress("Info:   Getting ship IDs...                  \r");
        readShipIds(view, ships_);

        progress("Info:   Getting auction locations....        \r");
        auctions_ = locateAuctions(view, scan.auctionMarkers);
        progress("Info:   Getting auction sizes...             \r");
        progress("Info:   Determining which ships are in auction...\r");
        readAuctionShipIds(view, auctions_);
        progress("Info:   Looking for invalid auctions...          \r");
        validateAuctions(auctions_, ships_);
        reportAuctions();
        progress("Info:   Sorting AI/Character ships...            \r");
        flagShipsForRemoval(ships_, characters_, auctions_);
    }

    void reportAuctions() {
        for (std::size_t i = 0; i < auctions_.size(); ++i) {
            console_.print(
                "Info:   ?AVtAuctionItem object ", i,
                auctions_[i].invalid ? " is invalid and will be thrown out!\n" : " is OK.\n");
        }
    }

    // The first pass writes the filtered bytes; they are read back to count the objects that
    // remain, and the second pass writes them again with that count in the header.
    int writeOutput(ByteView view) {
        console_.print("Info:   Starting first pass...                   \n");
        const auto removed = removedRanges(view.size(), characters_, ships_, auctions_);
        Bytes& filtered = input_;  // the input is not needed any more; filter it in place
        dropRanges(filtered, removed);
        if (!io_.files.writeWhole(kOutputName, filtered)) return failWrite();

        const auto readBack = io_.files.readExactly(kOutputName, filtered.size());
        if (!readBack) return fail(kStatusOutputFailed, "Fatal:  Couldn't open file!\n");
        console_.print("Info:   Getting new object count...\n");
        const std::int64_t newCount = countClassMarkers(ByteView(*readBack));
        console_.print("Info:   New object count is: ", newCount, "\n");
        console_.print("Info:   Starting second pass...\n");

        patchObjectCount(filtered, static_cast<std::uint32_t>(newCount));
        if (!io_.files.writeWhole(kOutputName, filtered)) return failWrite();
        console_.print(kInstructions);
        return finish(kStatusComplete);
    }

    void progress(std::string_view line) { console_.print(line); }

    int finish(int status) {
        console_.print(kKeyPrompt);
        if (io_.waitForKey) io_.waitForKey();
        return status;
    }

    int fail(int status, std::string_view reason) {
        console_.print(reason, "Fatal:  Error (", status, ") encountered. Shutting down.\n");
        return finish(status);
    }

    int failTooShort() {
        return fail(kStatusInputUnusable,
                    "Fatal:  The database is too short to hold an object count.\n");
    }

    int failWrite() { return fail(kStatusOutputFailed, "Fatal:  Couldn't write file!\n"); }

    int failCountMismatch(std::int64_t found, std::int32_t declared) {
        console_.print("Fatal:  The number of objects found was ", found, ", but\n",
                       "        according to the database, there should be ", declared,
                       " objects.\n", "        The object count will have to be changed to ", found,
                       " before the\n", "        database is useable.\n",
                       "        (The object count is hex pairs 5,6,7,8 -- pairs read in "
                       "reverse)\n\n",
                       "Fatal:  Error (-3) encountered.  Shutting down.\n");
        return finish(kStatusCountMismatch);
    }

    int failUnaccounted(std::int64_t unaccounted) {
        console_.print("Fatal:  ", unaccounted, " objects unaccounted for during sort process.\n",
                       "        This should not have happened.  Please send me a copy of your "
                       "database \n",
                       "        so I can update the program.\n",
                       "Fatal:  Error (-4) encountered.  Shutting down.\n");
        return finish(kStatusUnaccountedObjects);
    }

    CleanerIo& io_;
    Console console_;
    Bytes input_;
    std::vector<CharacterRow> characters_;
    std::vector<ShipRow> ships_;
    std::vector<AuctionRow> auctions_;
};

}  // namespace

int runCleaner(CleanerIo& io) {
    return CleanerRun(io).run();
}

}  // namespace dbclean
