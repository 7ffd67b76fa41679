#include "cleaner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "byte_token.h"
#include "byte_view.h"
#include "census.h"
#include "marker_search.h"
#include "removal.h"

namespace dbclean {
namespace {

using namespace std::string_literals;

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

constexpr std::string_view kOutOfMemory =
    "Fatal:  There is not enough memory to clean the database.\n";

constexpr std::string_view kKeyPrompt = "\nPress any key to exit...";

// A database must hold at least the header's object count, offsets 4 to 7.
constexpr std::size_t kObjectCountEnd = kObjectCountOffset + 4;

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

    void printUnflushed(std::string_view text) { out_ << text; }

  private:
    std::ostream& out_;
};

std::int32_t headerObjectCount(ByteView view) {
    return static_cast<std::int32_t>(view.u32At(kObjectCountOffset));
}

class CleanerRun {
  public:
    explicit CleanerRun(CleanerIo& io) : io_(io), console_(io.console) {}

    // Memory that runs out once the input is in hand ends the run like an unreadable input.
    int run() {
        try {
            return runSteps();
        } catch (const std::bad_alloc&) {
            return fail(kStatusInputUnusable, kOutOfMemory);
        }
    }

  private:
    int runSteps() {
        console_.print(kBanner);
        auto input = io_.files.readWhole(kInputName);
        if (!input) {
            return fail(kStatusInputUnusable, "Fatal:  Couldn't open file!\n        Looked for "s +
                                                  kInputName + " in " + io_.files.folder() + "\n");
        }
        input_ = std::move(*input);
        console_.print("Info:   Database opened.\n",
                       "Info:   Reading database into the buffer...\n");
        if (input_.size() < kObjectCountEnd) return failTooShort();

        const ByteView view(input_.bytes());
        const std::int32_t headerCount = headerObjectCount(view);
        console_.print("Info:   Database object count: ", headerCount, "\n");
        console_.print("Info:   Now counting objects manually, to be sure value is correct...\n");
        ObjectSurvey survey = surveyObjects(view);
        const ObjectCensus& census = survey.census;
        console_.print("Info:   File object count: ", census.markers, "\n");
        if (census.markers != headerCount) return failCountMismatch(census.markers, headerCount);

        console_.print("Info:   Objects found match the database object count.\n",
                       "Info:   Sorting objects, this may take a few minutes.\n",
                       "        Please wait.\n");
        console_.print("Info:   ", census.hexes, " ?AVtMetaMapHex objects found.\n");
        if (census.unaccounted() != 0) return failUnaccounted(census.unaccounted());

        console_.print("Info:   Finished object sorting.\n",
                       "Info:   Database clean is in progress...\n",
                       "        This may take a few minutes, please wait...\n");
        decideRemovals(std::move(survey.tables));
        return writeOutput();
    }

    // The pass that counted the objects has found the places and fields of the characters,
    // ships and auctions as well; the progress lines still name each step as the operator
    // knows them.
    void decideRemovals(ObjectTables tables) {
        progress("Info:   Getting character object locations...\r");
        characters_ = std::move(tables.characters);
        ships_ = std::move(tables.ships);
        auctions_ = std::move(tables.auctions);
        progress("Info:   Getting character object sizes...    \r");
        progress("Info:   Sorting AI/Character Objects...      \r");
        progress("Info:   Getting character IDs...             \r");

        progress("Info:   Getting ship object locations...     \r");
        progress("Info:   Getting ship objeect sizes...        \r");
        progress("Info:   Determining ship owners...           \r");
        progress("Info:   Getting ship IDs...                  \r");

        progress("Info:   Getting auction locations....        \r");
        progress("Info:   Getting auction sizes...             \r");
        progress("Info:   Determining which ships are in auction...\r");
        progress("Info:   Looking for invalid auctions...          \r");
        validateAuctions(auctions_, ships_);
        reportAuctions();
        progress("Info:   Sorting AI/Character ships...            \r");
        flagShipsForRemoval(ships_, characters_, auctions_);
    }

    // One line per auction. A database may hold hundreds of thousands: the lines go out in
    // blocks, flushed once at the end, instead of one console write each.
    void reportAuctions() {
        constexpr std::size_t kBlockSize = std::size_t{64} << 10;
        std::string block;
        block.reserve(kBlockSize + 128);
        for (std::size_t i = 0; i < auctions_.size(); ++i) {
            block += "Info:   ?AVtAuctionItem object ";
            block += std::to_string(i);
            block += auctions_[i].invalid ? " is invalid and will be thrown out!\n" : " is OK.\n";
            if (block.size() >= kBlockSize) {
                console_.printUnflushed(block);
                block.clear();
            }
        }
        console_.print(block);
    }

    // The filtered bytes are gathered at the front of the input buffer (nothing more is read
    // from the input) and written by the first pass; they are read back to count the objects
    // that remain, and the second pass writes them again with that count in the header.
    int writeOutput() {
        console_.print("Info:   Starting first pass...                   \n");
        RemovedRanges removed(input_.size(), characters_, ships_, auctions_);
        const std::span<std::uint8_t> filtered =
            input_.bytes().first(keepUncoveredBytes(input_.bytes(), removed));
        if (!io_.files.writeWhole(kOutputName, filtered)) return failWrite();

        const auto readBack = readBackFirstPass(filtered);
        if (!readBack) return fail(kStatusOutputFailed, "Fatal:  Couldn't open file!\n");
        console_.print("Info:   Getting new object count...\n");
        const auto newCount = static_cast<std::int64_t>(readBack->markers);
        console_.print("Info:   New object count is: ", newCount, "\n");
        console_.print("Info:   Starting second pass...\n");

        const auto countBytes = objectCountBytes(static_cast<std::uint32_t>(newCount));
        if (!writeSecondPass(filtered, readBack->matchesFiltered, countBytes)) return failWrite();
        // Only a complete output takes the place of an earlier one.
        if (!io_.files.commit(kOutputName)) return failWrite();
        console_.print(kInstructions);
        return finish(kStatusComplete);
    }

    struct ReadBack {
        std::size_t markers = 0;      // the new object count
        bool matchesFiltered = true;  // the file holds exactly the bytes the first pass wrote
    };

    // Reads the first pass's file back, counting its class markers and comparing it with the
    // filtered bytes; nothing when it cannot be read whole.
    std::optional<ReadBack> readBackFirstPass(ByteSpan filtered) {
        ChunkedCounter markers(asBytes(kAnyClassMarker));
        bool equal = true;
        std::size_t compared = 0;
        const auto consume = [&](ByteSpan chunk) {
            markers.feed(chunk);
            equal = equal && chunk.size() <= filtered.size() - compared &&
                    std::equal(chunk.begin(), chunk.end(), filtered.begin() + compared);
            compared += chunk.size();
        };
        if (!io_.files.readExactly(kOutputName, filtered.size(), consume)) return std::nullopt;
        return ReadBack{markers.count(), equal};
    }

    // The second pass's file is the filtered bytes with the new count at offsets 4 to 7. When
    // the read-back found the first pass's file intact, only the count needs storing;
    // otherwise everything is written again.
    bool writeSecondPass(std::span<std::uint8_t> filtered, bool fileHoldsFiltered,
                         const std::array<std::uint8_t, 4>& countBytes) {
        storeObjectCount(filtered, countBytes);
        if (!fileHoldsFiltered) return io_.files.writeWhole(kOutputName, filtered);
        const ByteSpan field = objectCountField(filtered);
        if (field.empty()) return true;
        return io_.files.overwriteAt(kOutputName, kObjectCountOffset, field);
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
    ByteBuffer input_;
    CharacterTable characters_;
    ShipTable ships_;
    AuctionTable auctions_;
};

}  // namespace

int runCleaner(CleanerIo& io) {
    return CleanerRun(io).run();
}

}  // namespace dbclean
