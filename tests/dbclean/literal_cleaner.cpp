/*
 * Cleans a database held wholly in memory and returns the exit status, the console text and the
 * filtered bytes, without opening a file itself. The bytes are turned into three-character tokens,
 * and markers, objects and the human run are found by comparing tokens at every offset, while
 * numbers are read from the raw bytes at the same offsets. The run first checks the header count
 * and the object kinds, then fills the character, ship and auction tables, decides what goes,
 * blots it out and patches the new count into what remains. The order matters: ships can only be
 * judged once human identifiers and offered ships are known.
 */
#include "literal_cleaner.h"

#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace dbclean::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// Byte tokens

// "+" or "-" for the sign of the byte read as a signed 8-bit value, then its unsigned value as
// two upper-case hex digits.
using Token = std::string;
using TokenBuffer = std::vector<Token>;

// No byte token can equal this, since those begin with a sign, so a blotted offset can never be
// taken for data.
const Token kRemoved = "OUT";

// The sign carries no extra information, as it follows from the top bit: 0x41 becomes "+41" and
// 0xB0 becomes "-B0".
Token byteToToken(std::uint8_t byte) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    Token token = byte <= 0x7F ? "+" : "-";
    token += kDigits[byte / 16];
    token += kDigits[byte % 16];
    return token;
}

// Expects '0' to '9' or upper-case 'A' to 'F', and nothing checks this; a lower-case digit would
// give a wrong value.
int hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    return digit - 'A' + 10;
}

// Accepts "+00" to "+FF" and "-80" to "-FF"; both signs give the byte of the hex value.
std::uint8_t tokenToByte(const Token& token) {
    // The sign at index 0 is ignored. kRemoved must be filtered out before this call, because its
    // letters would be turned into a meaningless byte.
    return static_cast<std::uint8_t>(hexDigitValue(token[1]) * 16 + hexDigitValue(token[2]));
}

// Token k stands for byte k, so an offset found in the tokens can be used directly in the bytes.
TokenBuffer tokensOf(const Bytes& bytes) {
    TokenBuffer tokens;
    for (std::uint8_t byte : bytes) tokens.push_back(byteToToken(byte));
    return tokens;
}

TokenBuffer patternOf(std::string_view text) {
    return tokensOf(Bytes(text.begin(), text.end()));
}

// ---------------------------------------------------------------------------------------------
// Pattern searches

// The window of the pattern's length that begins at `begin` matches when it lies wholly inside
// the buffer and every token equals the pattern's, compared from the first one onward.
bool windowMatches(const TokenBuffer& buffer, long long begin, const TokenBuffer& pattern) {
    // Each position is checked before it is read, so callers may pass a negative begin or a window
    // running off the end; both simply fail to match. An empty pattern would match anywhere.
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const long long pos = begin + static_cast<long long>(k);
        if (pos < 0 || pos >= static_cast<long long>(buffer.size())) return false;
        if (buffer[static_cast<std::size_t>(pos)] != pattern[k]) return false;
    }
    return true;
}

// Tests the window that ends at every offset from L-1 to the last one.
int countPattern(const TokenBuffer& pattern, const TokenBuffer& buffer) {
    const long long length = static_cast<long long>(buffer.size());
    const long long l = static_cast<long long>(pattern.size());
    int found = 0;
    // The lengths are signed, so a buffer shorter than the pattern gives no iterations instead of
    // wrapping: with 3 tokens and a pattern of 4, i starts at 3 and the limit is 2.
    for (long long i = l - 1; i <= length - 1; ++i)
        if (windowMatches(buffer, i - l + 1, pattern)) ++found;
    return found;
}

// Tests the window that begins at every offset from 0 to length-L.
std::vector<long long> locatePattern(const TokenBuffer& pattern, const TokenBuffer& buffer) {
    const long long length = static_cast<long long>(buffer.size());
    const long long l = static_cast<long long>(pattern.size());
    std::vector<long long> starts;
    // Visits the same windows as countPattern, in ascending order, so both agree on the number of
    // occurrences. The tables in Run::go depend on that.
    for (long long i = 0; i <= length - l; ++i)
        if (windowMatches(buffer, i, pattern)) starts.push_back(i);
    return starts;
}

// The occurrences that begin at from <= p < to; a window may reach past `to` but not past the
// buffer (nor begin before it).
std::vector<long long> scanWithin(const TokenBuffer& pattern, const TokenBuffer& buffer,
                                  long long from, long long to) {
    std::vector<long long> found;
    for (long long p = from; p <= to - 1; ++p)
        if (windowMatches(buffer, p, pattern)) found.push_back(p);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Values read from the buffer

// The 32-bit little-endian value whose first byte is at `pos`; bytes that lie outside the file
// read as 0.
std::int32_t valueAt(const Bytes& bytes, long long pos) {
    // Built unsigned from the highest byte down, then reinterpreted as signed: 01 02 00 00 gives
    // 513, and FF FF FF FF gives -1.
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        const long long at = pos + k;
        std::uint8_t byte = 0;
        if (at >= 0 && at < static_cast<long long>(bytes.size()))
            byte = bytes[static_cast<std::size_t>(at)];
        value = value * 256 + byte;
    }
    return static_cast<std::int32_t>(value);
}

// Identifiers are compared as decimal text. Each value has exactly one such spelling, so equal
// text means equal values.
std::string idText(std::int32_t value) {
    return std::to_string(value);
}

// The size word at `start` plus 8; below 0 counts as 0, and an object never reaches past the
// end of the buffer.
long long extentAt(const Bytes& bytes, long long start) {
    // Widened before adding 8, so that a size word near the 32-bit maximum cannot overflow. A word
    // of 100 gives 108, while -20 gives -12 and so 0, an object that covers nothing.
    long long extent = static_cast<long long>(valueAt(bytes, start)) + 8;
    if (extent < 0) extent = 0;
    const long long length = static_cast<long long>(bytes.size());
    if (start + extent > length) extent = length - start;
    return extent;
}

// ---------------------------------------------------------------------------------------------
// Tables

struct CharacterRow {
    // May be negative when a marker lies within the first 13 bytes of the file; the functions that
    // take offsets ignore the part before the buffer.
    long long start = 0;
    long long extent = 0;
    int aiFlag = 1;
    std::string identifier;
};

// Starts out marked for removal; a human owner or an auction offering the ship clears the flag.
struct ShipRow {
    long long start = 0;
    long long extent = 0;
    std::string owner;
    std::string identifier;
    int removeFlag = 1;
};

// Starts out invalid; one ship with the offered identifier is enough to clear the flag.
struct AuctionRow {
    long long start = 0;
    long long extent = 0;
    std::string shipIdentifier;
    int invalidFlag = 1;
};

// ---------------------------------------------------------------------------------------------
// The filtered output

// Marks every offset of the object that lies inside the buffer.
void coverObject(std::vector<bool>& covered, long long start, long long extent) {
    for (long long offset = start; offset <= start + extent - 1; ++offset)
        if (offset >= 0 && offset < static_cast<long long>(covered.size()))
            covered[static_cast<std::size_t>(offset)] = true;
}

// Overwrites in place and erases nothing, so the offsets of the remaining rows stay valid whatever
// the order of removal. The bounds must stay the same as in coverObject, or the computed size and
// the real one would differ.
void blotOut(TokenBuffer& tokens, long long start, long long extent) {
    for (long long offset = start; offset <= start + extent - 1; ++offset)
        if (offset >= 0 && offset < static_cast<long long>(tokens.size()))
            tokens[static_cast<std::size_t>(offset)] = kRemoved;
}

// The size only reserves memory; the result's length is the number of tokens not blotted out.
Bytes filteredBytes(const TokenBuffer& tokens, std::size_t size) {
    Bytes filtered;
    filtered.reserve(size);
    for (const Token& token : tokens)
        if (token != kRemoved) filtered.push_back(tokenToByte(token));
    return filtered;
}

const std::string_view kKeyPrompt = "\nPress any key to exit...";

// One cleaning run: console_ collects the text in print order, and output_ stays empty until the
// first pass has produced bytes. The input is held by reference and must outlive the object.
class Run {
  public:
    Run(const std::optional<Bytes>& input, std::string folder)
        : input_(input), folder_(std::move(folder)) {}

    LiteralRun go() {
        banner();
        if (!input_) {
            return fatal(-1, "Fatal:  Couldn't open file!\n        Looked for Qrv7Spd.sds in " +
                                 folder_ + "\n");
        }
        const Bytes& bytes = *input_;
        say("Info:   Database opened.\n");
        say("Info:   Reading database into the buffer...\n");
        // The object count occupies offsets 4 to 7, so eight bytes are the least that can hold it.
        if (bytes.size() < 8)
            return fatal(-1, "Fatal:  The database is too short to hold an object count.\n");

        const TokenBuffer tokens = tokensOf(bytes);
        // Read as signed, so a header of FF FF FF FF declares -1 objects, which no marker count
        // can equal.
        const std::int32_t headerCount = valueAt(bytes, 4);
        say("Info:   Database object count: ", headerCount, "\n");
        say("Info:   Now counting objects manually, to be sure value is correct...\n");
        // Counts the common prefix of every marker anywhere in the file, including kinds that have
        // no search of their own below.
        const int markers = countPattern(patternOf("?AVt"), tokens);
        say("Info:   File object count: ", markers, "\n");
        if (markers != headerCount) return countMismatch(markers, headerCount);

        say("Info:   Objects found match the database object count.\n");
        say("Info:   Sorting objects, this may take a few minutes.\n");
        say("        Please wait.\n");
        const int hexes = countPattern(patternOf("?AVtMetaMapHex@@"), tokens);
        say("Info:   ", hexes, " ?AVtMetaMapHex objects found.\n");
        const int news = countPattern(patternOf("?AVtNewsStory@@"), tokens);
        const int prepared = countPattern(patternOf("?AVtPreparedMissions@@"), tokens);
        const TokenBuffer characterMarker = patternOf("?AVtServCharacter@@");
        const TokenBuffer shipMarker = patternOf("?AVtShip@@");
        const TokenBuffer auctionMarker = patternOf("?AVtAuctionItem@@");
        const int characterCount = countPattern(characterMarker, tokens);
        const int shipCount = countPattern(shipMarker, tokens);
        const int auctionCount = countPattern(auctionMarker, tokens);
        // The total must exceed the six known kinds by exactly 3. With 12 markers, 2 hexes, 2
        // characters, 3 ships and 2 auctions the result is 0; one marker of another kind makes it
        // 1. A negative result ends the run as well.
        const int unaccounted =
            markers - auctionCount - shipCount - characterCount - prepared - news - hexes - 3;
        if (unaccounted != 0) return unaccountedObjects(unaccounted);

        say("Info:   Finished object sorting.\n");
        say("Info:   Database clean is in progress...\n");
        say("        This may take a few minutes, please wait...\n");

        // Each table is sized by countPattern and filled from locatePattern, whose results have
        // the same length, so the index loops below stay in range.
        std::vector<CharacterRow> characters(static_cast<std::size_t>(characterCount));
        std::vector<ShipRow> ships(static_cast<std::size_t>(shipCount));
        std::vector<AuctionRow> auctions(static_cast<std::size_t>(auctionCount));

        // Progress lines end in a carriage return, so on a terminal the next one overwrites them;
        // trailing spaces blank out the rest of a longer predecessor. Both are part of the
        // returned text.
        say("Info:   Getting character object locations...\r");
        // An object begins 13 bytes before the '?' of its marker, and every field offset below is
        // counted from that start.
        const std::vector<long long> characterMarkers = locatePattern(characterMarker, tokens);
        for (std::size_t i = 0; i < characters.size(); ++i)
            characters[i].start = characterMarkers[i] - 13;
        say("Info:   Getting character object sizes...    \r");
        for (CharacterRow& row : characters) row.extent = extentAt(bytes, row.start);
        say("Info:   Sorting AI/Character Objects...      \r");
        // Twelve 0xFF bytes in a row anywhere in a character object mark it as human. The run has
        // to begin inside the object but may end beyond it.
        const TokenBuffer humanRun = tokensOf(Bytes(12, 0xFF));
        for (CharacterRow& row : characters) {
            row.aiFlag = 1;
            if (!scanWithin(humanRun, tokens, row.start, row.start + row.extent).empty())
                row.aiFlag = 0;
        }
        say("Info:   Getting character IDs...             \r");
        // AI rows keep an empty identifier; the ship loop skips those rows, so it is never
        // compared.
        for (CharacterRow& row : characters)
            if (row.aiFlag == 0) row.identifier = idText(valueAt(bytes, row.start + 42));

        say("Info:   Getting ship object locations...     \r");
        const std::vector<long long> shipMarkers = locatePattern(shipMarker, tokens);
        for (std::size_t i = 0; i < ships.size(); ++i) ships[i].start = shipMarkers[i] - 13;
        say("Info:   Getting ship objeect sizes...        \r");
        for (ShipRow& row : ships) row.extent = extentAt(bytes, row.start);
        say("Info:   Determining ship owners...           \r");
        for (ShipRow& row : ships) row.owner = idText(valueAt(bytes, row.start + 46));
        say("Info:   Getting ship IDs...                  \r");
        for (ShipRow& row : ships) row.identifier = idText(valueAt(bytes, row.start + 33));

        say("Info:   Getting auction locations....        \r");
        const std::vector<long long> auctionMarkers = locatePattern(auctionMarker, tokens);
        for (std::size_t i = 0; i < auctions.size(); ++i)
            auctions[i].start = auctionMarkers[i] - 13;
        say("Info:   Getting auction sizes...             \r");
        for (AuctionRow& row : auctions) row.extent = extentAt(bytes, row.start);

        say("Info:   Determining which ships are in auction...\r");
        const TokenBuffer offeredShipMarker = tokensOf(Bytes{0xB0, 0xDA, 0x64, 0x2B});
        for (AuctionRow& row : auctions) {
            // The identifier follows the second occurrence of the four-byte marker, hence found[1]
            // + 4. With fewer than two occurrences the file's first four bytes are used as the
            // identifier and matched against the ships like any other.
            const std::vector<long long> found =
                scanWithin(offeredShipMarker, tokens, row.start, row.start + row.extent);
            if (found.size() >= 2)
                row.shipIdentifier = idText(valueAt(bytes, found[1] + 4));
            else
                row.shipIdentifier = idText(valueAt(bytes, 0));
        }

        say("Info:   Looking for invalid auctions...          \r");
        for (AuctionRow& auction : auctions) auction.invalidFlag = 1;
        // Must come before the ships are judged only for the printed order; the flags themselves
        // depend on ship identifiers alone, not on whether a ship stays.
        for (AuctionRow& auction : auctions)
            for (const ShipRow& ship : ships)
                if (auction.shipIdentifier == ship.identifier) auction.invalidFlag = 0;
        for (std::size_t i = 0; i < auctions.size(); ++i) {
            say("Info:   ?AVtAuctionItem object ", i,
                auctions[i].invalidFlag == 1 ? " is invalid and will be thrown out!\n"
                                             : " is OK.\n");
        }

        say("Info:   Sorting AI/Character ships...            \r");
        for (ShipRow& ship : ships) ship.removeFlag = 1;
        // A ship stays if any human character has its owner's identifier, so several ships may
        // share one owner.
        for (const CharacterRow& character : characters) {
            if (character.aiFlag != 0) continue;
            for (ShipRow& ship : ships)
                if (ship.owner == character.identifier) ship.removeFlag = 0;
        }
        // Invalid auctions need no exclusion here: by definition their identifier matches no ship.
        // An offered ship stays even if its owner is an AI.
        for (const AuctionRow& auction : auctions)
            for (ShipRow& ship : ships)
                if (ship.identifier == auction.shipIdentifier) ship.removeFlag = 0;

        // First pass.
        say("Info:   Starting first pass...                   \n");
        // Offsets are marked rather than extents added up, so overlapping objects count once:
        // removing 100 to 149 and 140 to 189 takes away 90 bytes, not 100.
        std::vector<bool> covered(bytes.size(), false);
        for (const CharacterRow& row : characters)
            if (row.aiFlag == 1) coverObject(covered, row.start, row.extent);
        for (const ShipRow& row : ships)
            if (row.removeFlag == 1) coverObject(covered, row.start, row.extent);
        for (const AuctionRow& row : auctions)
            if (row.invalidFlag == 1) coverObject(covered, row.start, row.extent);
        std::size_t removedTotal = 0;
        for (bool byteCovered : covered)
            if (byteCovered) ++removedTotal;

        TokenBuffer tokenBuffer = tokensOf(bytes);
        for (const CharacterRow& row : characters)
            if (row.aiFlag == 1) blotOut(tokenBuffer, row.start, row.extent);
        for (const ShipRow& row : ships)
            if (row.removeFlag == 1) blotOut(tokenBuffer, row.start, row.extent);
        for (const AuctionRow& row : auctions)
            if (row.invalidFlag == 1) blotOut(tokenBuffer, row.start, row.extent);
        // Equals the number of tokens left because the covering and blotting loops select the same
        // rows. A change to one set of conditions must be made in the other.
        const std::size_t filteredSize = bytes.size() - removedTotal;
        output_ = filteredBytes(tokenBuffer, filteredSize);

        // Read-back.
        if (output_->size() < filteredSize) return fatal(-6, "Fatal:  Couldn't open file!\n");
        const Bytes readBack(output_->begin(),
                             output_->begin() + static_cast<std::ptrdiff_t>(filteredSize));
        say("Info:   Getting new object count...\n");
        // Recounted from the filtered bytes, not derived by subtracting the removed rows, so the
        // new header states what a search of the output finds.
        const int newCount = countPattern(patternOf("?AVt"), tokensOf(readBack));
        say("Info:   New object count is: ", newCount, "\n");
        say("Info:   Starting second pass...\n");

        // Second pass: the count as eight hex digits, taken pair by pair from the last.
        std::ostringstream hex;
        // A separate stream keeps the hex and fill settings away from console_, whose numbers must
        // stay decimal. A count of 9 gives "00000009".
        hex << std::uppercase << std::hex << std::setw(8) << std::setfill('0')
            << static_cast<std::uint32_t>(newCount);
        const std::string digits = hex.str();
        Bytes countBytes;
        // Taking the pairs from last to first gives little-endian order, so "00000009" becomes 09
        // 00 00 00. The test decrements before the body runs, which visits 3 down to 0 without
        // wrapping the unsigned index.
        for (std::size_t pair = 4; pair-- > 0;) {
            const Token token{'+', digits[2 * pair], digits[2 * pair + 1]};
            countBytes.push_back(tokenToByte(token));
        }
        // Built again from the same tokens as the first pass, so only the count at offsets 4 to 7
        // differs. The bound below skips count bytes that an output shorter than eight bytes has
        // no room for.
        Bytes second = filteredBytes(tokenBuffer, filteredSize);
        for (std::size_t k = 0; k < 4; ++k)
            if (4 + k < second.size()) second[4 + k] = countBytes[k];
        output_ = second;

        say("        The filtered database is named Qrv7Spd.out and must be copied to your\n");
        say("        ..\\saves\\Auto Save\\ directory as well.  Backup your old database and\n");
        say("        rename the new database to Qrv7Spd.sds, and start up your server.\n");
        return finish(0);
    }

  private:
    template <typename... Parts>
    void say(const Parts&... parts) {
        (console_ << ... << parts);
    }

    void banner() {
        const std::string equals(72, '=');
        say(equals, "\n");
        say("Vantirox\n");
        say("                       Database Cleaner\n");
        say("Written by Marrowquill                               Compiled: 4/16/2004\n");
        say("Version 1.05 R1 \n");
        say("                     In Defense of the Aurelan,    \n");
        say("                                               by any means nessasary...\n");
        say(equals, "\n");
        say("\n");
    }

    // Every ending goes through here, so the key prompt closes the text of failed runs too. Runs
    // that stop before the first pass return no output.
    LiteralRun finish(int status) {
        say(kKeyPrompt);
        return {status, console_.str(), output_};
    }

    // The reason must bring its own line end, since the error line is appended directly to it.
    LiteralRun fatal(int status, std::string_view reason) {
        say(reason, "Fatal:  Error (", status, ") encountered. Shutting down.\n");
        return finish(status);
    }

    // Prints its own last line instead of calling fatal, because this one has two spaces before
    // "Shutting"; the same holds for unaccountedObjects.
    LiteralRun countMismatch(int found, std::int32_t declared) {
        say("Fatal:  The number of objects found was ", found, ", but\n");
        say("        according to the database, there should be ", declared, " objects.\n");
        say("        The object count will have to be changed to ", found, " before the\n");
        say("        database is useable.\n");
        say("        (The object count is hex pairs 5,6,7,8 -- pairs read in reverse)\n\n");
        say("Fatal:  Error (-3) encountered.  Shutting down.\n");
        return finish(-3);
    }

    LiteralRun unaccountedObjects(int unaccounted) {
        say("Fatal:  ", unaccounted, " objects unaccounted for during sort process.\n");
        say("        This should not have happened.  Please send me a copy of your database \n");
        say("        so I can update the program.\n");
        say("Fatal:  Error (-4) encountered.  Shutting down.\n");
        return finish(-4);
    }

    const std::optional<Bytes>& input_;
    std::string folder_;
    std::ostringstream console_;
    std::optional<Bytes> output_;
};

}  // namespace

// Each call uses a new Run, so no console text or output carries over. The folder serves only the
// message for a missing database.
LiteralRun runLiteralCleaner(const std::optional<Bytes>& input, const std::string& folder) {
    return Run(input, folder).go();
}

}  // namespace dbclean::testing
