#include "dbmaint_checks.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "capped_stream.h"
#include "core/byte_cursor.h"
#include "core/cleaning.h"
#include "core/console.h"
#include "core/db_writer.h"
#include "core/object_reader.h"
#include "core/salvage.h"
#include "core/save_database.h"
#include "diff/database_diff.h"
#include "edit/edit_menu.h"
#include "edit/ship_list.h"
#include "export/database_json.h"
#include "export/reading_facts.h"
#include "import/database_from_json.h"
#include "json_check.h"
#include "page/status_page.h"
#include "page_check.h"
#include "report/galaxy_map.h"
#include "report/health_check.h"
#include "report/report_driver.h"
#include "xml_check.h"

namespace fuzzing {

namespace {

// An output stream that formats everything and keeps nothing.
class DiscardingStream : public std::ostream {
  public:
    DiscardingStream() : std::ostream(&buffer_) {}

  private:
    struct Buffer : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } buffer_;
};

// The bounds on what the outputs of a database of `inputBytes` bytes may
// grow to, derived from the code that writes them.
//
// The health check prints at most 21 lines (20 and "... and N more") of each
// of its eleven kinds of finding, each line under 400 bytes (the longest
// shows 64 bytes of an unknown class tag as up to four characters each), and
// a summary of a dozen lines of numbers: under 96 KiB whatever the input.
constexpr std::size_t kHealthCheckBound = std::size_t{96} << 10;

// The picture draws a fixed part under 16 KiB (prologue, title, the legend's
// 30 entries); for each hex record read (139 bytes at least) its group, under
// 1,300 bytes with every number at its widest, and at most one axis label of
// under 80 bytes (c x r hexes have c + r <= c x r + 1 labels): under 10 bytes
// for each byte of the record; for each character object on a hex (over 140
// bytes) a dot of under 90 bytes and its name in the tooltip. Text from the
// database takes at most six bytes for each of its bytes (&quot;).
std::size_t pictureBound(std::size_t inputBytes) {
    return 10 * inputBytes + (std::size_t{16} << 10);
}

// The report writes a fixed part under 16 KiB (the tension matrix of 18
// sides, the economies and ranks of 17 races, the headings), and for each
// record at most a few times its bytes: the most, 4.5 (up to 18 bytes for
// each 4-byte code of a playable race); a name twice (the title and its
// underline); a human captain once in the player list and again with the
// objects (under 600 bytes besides the texts, for a record of over 170).
std::size_t reportBound(std::size_t inputBytes) {
    return 6 * inputBytes + (std::size_t{16} << 10);
}

// The comparison of two databases prints a fixed part under 4 KiB (the
// summary, twice, and the damage lines) and for each record at most a few
// dozen times its bytes. The most, about 20: a tension of the political
// matrix (three bytes) takes a line of up to 61 bytes naming both sides;
// next come a playable race (four bytes, a line under 60) and a ship (over
// 500 bytes, under 130 lines of up to 110 bytes besides its texts). Texts
// take at most four bytes for each of theirs (\xNN), and a line of byte
// offsets lists at most eight ranges.
std::size_t diffBound(std::size_t inputBytes) {
    return 24 * inputBytes + (std::size_t{64} << 10);
}

// The JSON document writes a fixed part under 16 KiB (the member names of the
// header, the campaign, the map and the political record, the side names of
// the first 24 sides), and for each record at most a few times its bytes:
// numbers of up to 11 characters with a member name of up to 30 for each
// 4-byte field, two hexadecimal digits for each byte kept unparsed, at most
// six bytes for each byte of a text, and the report's names beside codes.
// The most is about 9 times, for the smallest captain (126 bytes, about 1,100
// with every number at its widest and every status bit named) and for a
// playable race (4 bytes, up to 12 for the code and 20 for its name).
std::size_t jsonBound(std::size_t inputBytes) {
    return 12 * inputBytes + (std::size_t{64} << 10);
}

// The status page writes a fixed part under 32 KiB (the style, the script,
// the headings, the 17 economies as table rows and chart bars, the legend),
// the hexes of the picture (as its bound), and for each human captain, auction
// and story a row of under 400 bytes besides its texts, for records of over 60
// bytes. Texts take at most six bytes for each of theirs (&quot;).
std::size_t pageBound(std::size_t inputBytes) {
    return 16 * inputBytes + (std::size_t{32} << 10);
}

// What --from-json prints when it refuses a document: the refusal's one line,
// or the problems, at most 20 lines and one that counts the rest. A line
// holds a path and what is wrong. The path names the schema's members (under
// 100 bytes), at most one of the document's own at its end (60 bytes at the
// most, each byte shown in up to six: 363), and the members about a member
// given twice only until the path passes 200 bytes. What is wrong shows at
// most one value of the document, as a text of 60 bytes (365), with words of
// the program's own (the longest lists a choice's words, the 25 places of
// hardpoints twice, or 200 bytes of the names derived from a list of codes:
// under 300 bytes). The refusal line shows a value as the problems do, or
// where the syntax fails: each line under 1 KiB.
constexpr std::size_t kDocumentProblemLineBound = 1024;
constexpr std::size_t kDocumentProblemLines = dbmaint::DocumentProblems::kShown + 2;

// One reading of a database with everything it tells. `bytes` holds a copy of
// the input where the reading must outlive the caller's bytes.
struct Reading {
    std::vector<std::uint8_t> bytes;
    dbmaint::SessionState session;
    dbmaint::SaveDatabase db;
    dbmaint::ReadNotes notes;
    dbmaint::ReadResult result;
    std::string console;
};

// Reads from a copy of its own, or from the caller's bytes when `held` is
// false (they must outlive the reading).
std::unique_ptr<Reading> readFrom(std::span<const std::uint8_t> bytes, bool held) {
    auto reading = std::make_unique<Reading>();
    if (held) {
        reading->bytes.assign(bytes.begin(), bytes.end());
        bytes = reading->bytes;
    }
    std::ostringstream console;
    reading->result =
        dbmaint::readSaveDatabase(bytes, reading->session, console, reading->db, &reading->notes);
    reading->console = console.str();
    return reading;
}

std::unique_ptr<Reading> readHeld(std::span<const std::uint8_t> bytes) {
    return readFrom(bytes, true);
}

std::unique_ptr<Reading> readExample() {
    std::ifstream file(SDS_FUZZ_EXAMPLE_DATABASE, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return readHeld(bytes);
}

bool readsCleanly(const Reading& held) {
    return held.result.outcome == dbmaint::ReadOutcome::Complete && held.notes.notes.empty();
}

// Writes the database, reads that back and writes it again.
Problem checkRoundTrip(const dbmaint::SaveDatabase& db, bool findingsAllowed,
                       std::size_t* writtenSize = nullptr) {
    const std::vector<std::uint8_t> written = dbmaint::encodeDatabase(db).bytes;
    if (writtenSize != nullptr) *writtenSize = written.size();
    const auto again = readHeld(written);
    if (again->result.outcome != dbmaint::ReadOutcome::Complete)
        return "what was written does not read";
    if (!findingsAllowed && !again->notes.notes.empty()) {
        return "what was written reads with a finding";
    }
    if (dbmaint::encodeDatabase(again->db).bytes != written) return "writing is not idempotent";
    return std::nullopt;
}

// The reader keeps an object as its bytes only where it knows that writing
// its record gives those bytes: every such object, parsed again and written,
// must give exactly them.
Problem checkObjectsKeptAsBytes(const dbmaint::SaveDatabase& db) {
    for (const dbmaint::ObjectSlot& slot : db.objects) {
        if (slot.holdsRecord()) continue;
        dbmaint::ObjectSlot parsed = slot;
        bool loaded = false;
        switch (slot.kind) {
            case dbmaint::ObjectKind::PreparedMissions:
                loaded = dbmaint::edit<dbmaint::tPreparedMissions>(parsed, db.session) != nullptr;
                break;
            case dbmaint::ObjectKind::News:
                loaded = dbmaint::edit<dbmaint::tNewsStory>(parsed, db.session) != nullptr;
                break;
            case dbmaint::ObjectKind::Character:
                loaded = dbmaint::edit<dbmaint::tServCharacter>(parsed, db.session) != nullptr;
                break;
            case dbmaint::ObjectKind::Ship:
                loaded = dbmaint::edit<dbmaint::tShip>(parsed, db.session) != nullptr;
                break;
            case dbmaint::ObjectKind::Auction:
                loaded = dbmaint::edit<dbmaint::tAuctionItem>(parsed, db.session) != nullptr;
                break;
            case dbmaint::ObjectKind::Other:
                break;
        }
        if (!loaded) return "an object kept as its bytes does not parse again";
        dbmaint::Bytes written;
        dbmaint::ByteSink out(written);
        dbmaint::writeObject(out, parsed);
        if (!std::equal(written.begin(), written.end(), slot.bytes().begin(), slot.bytes().end())) {
            return "an object kept as its bytes writes back otherwise";
        }
        const dbmaint::ObjectFacts kept = dbmaint::factsOf(slot);
        const dbmaint::ObjectFacts fresh = dbmaint::factsOf(parsed);
        if (kept.objectId != fresh.objectId || kept.aiCaptain != fresh.aiCaptain ||
            kept.holdsFixedInstallation != fresh.holdsFixedInstallation ||
            kept.captainId != fresh.captainId || kept.hullClass != fresh.hullClass) {
            return "an object kept as its bytes keeps other facts than its record";
        }
    }
    return std::nullopt;
}

// The health check of any bytes stays within its bound and ends with one of
// its statuses.
Problem checkHealthCheck(std::span<const std::uint8_t> bytes) {
    CappedStream out(kHealthCheckBound);
    try {
        const int status = dbmaint::checkDatabase("fuzz.sds", inputHolding(bytes), out);
        if (status != 0 && status != 3) return "the health check ends with another status";
    } catch (const std::ios_base::failure&) {
        return "the health check prints more than its bound";
    }
    return std::nullopt;
}

// The picture of a database whose fixed records read stays within its bound
// and is well-formed XML.
Problem checkPicture(const dbmaint::SaveDatabase& db, std::size_t inputBytes) {
    CappedStream svg(pictureBound(inputBytes));
    try {
        dbmaint::drawGalaxyMap(db, svg);
    } catch (const std::ios_base::failure&) {
        return "the picture grows past its bound";
    }
    if (Problem p = xmlProblem(svg.text())) return "the picture is " + *p;
    return std::nullopt;
}

// The status page stays within its bound, opens no element and shows no
// e-mail or IP address.
Problem checkPage(const dbmaint::SaveDatabase& db, std::size_t inputBytes) {
    CappedStream html(pageBound(inputBytes));
    try {
        dbmaint::writeStatusPage(db, html);
    } catch (const std::ios_base::failure&) {
        return "the status page grows past its bound";
    }
    if (Problem p = pageProblem(html.text(), db)) return "the status page has " + *p;
    return std::nullopt;
}

Problem checkReport(const dbmaint::SaveDatabase& db, std::size_t inputBytes) {
    CappedStream report(reportBound(inputBytes));
    try {
        dbmaint::writeReport(db, 15000, report);
    } catch (const std::ios_base::failure&) {
        return "the report grows past its bound";
    }
    return std::nullopt;
}

// A database compared with itself shows no difference, and ends with
// status 0, or 3 with the damage named when it cannot be read completely.
Problem checkDiffWithItself(std::span<const std::uint8_t> bytes) {
    const std::string name = "fuzz.sds";
    std::ostringstream out;
    const int status =
        dbmaint::diffDatabases({name, inputHolding(bytes)}, {name, inputHolding(bytes)}, out);
    const std::string text = out.str();
    if (status == dbmaint::kExitOk && text.ends_with("\nNo differences.\n")) return std::nullopt;
    if (status == dbmaint::kExitDatabaseUnreadable &&
        text.ends_with("\nNo differences in what could be read.\n"))
        return std::nullopt;
    return "a database compared with itself shows differences";
}

// Copies of the input with one byte changed in two places, and cut short.
std::vector<std::vector<std::uint8_t>> mutationsOf(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> copies;
    if (bytes.empty()) return copies;
    std::vector<std::uint8_t> flipped(bytes.begin(), bytes.end());
    flipped[flipped.size() / 2] ^= 0x5A;
    flipped[flipped.size() / 3] ^= 0x01;
    copies.push_back(std::move(flipped));
    copies.emplace_back(bytes.begin(),
                        bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 3 / 4));
    return copies;
}

// Two databases compared either way round: each comparison ends with one of
// its statuses and prints within its bound.
Problem checkDiffBothWays(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::string name = "fuzz.sds";
    for (const bool reversed : {false, true}) {
        dbmaint::DiffInput first{name, inputHolding(reversed ? b : a)};
        dbmaint::DiffInput second{name, inputHolding(reversed ? a : b)};
        CappedStream out(diffBound(a.size() + b.size()));
        try {
            const int status = dbmaint::diffDatabases(std::move(first), std::move(second), out);
            if (status != dbmaint::kExitOk && status != dbmaint::kExitDatabasesDiffer &&
                status != dbmaint::kExitDatabaseUnreadable) {
                return "a comparison ends with another status";
            }
        } catch (const std::ios_base::failure&) {
            return "a comparison prints more than its bound";
        }
    }
    return std::nullopt;
}

Problem checkDiffWithMutations(std::span<const std::uint8_t> bytes) {
    for (const std::vector<std::uint8_t>& copy : mutationsOf(bytes)) {
        if (Problem p = checkDiffBothWays(bytes, copy)) return p;
    }
    return std::nullopt;
}

// The document of a database read completely describes it whole: imported,
// it gives the very bytes an edit that changes nothing writes.
Problem checkJsonImport(const std::string& document, const dbmaint::SaveDatabase& db) {
    const dbmaint::DatabaseFromJson imported = dbmaint::databaseFromJsonText(document);
    if (imported.outcome != dbmaint::DocumentOutcome::Database) {
        std::ostringstream why;
        why << imported.refusal;
        imported.problems.say(why);
        return "the JSON document of a database read completely is refused: " + why.str();
    }
    if (dbmaint::encodeDatabase(imported.database->db()).bytes != dbmaint::encodeDatabase(db).bytes)
        return "the JSON document imported writes other bytes than the database it describes";
    return std::nullopt;
}

// The JSON document of a database whose fixed records read stays within its
// bound and is strict JSON; where every byte was read, it imports again.
Problem checkJson(const Reading& reading, std::span<const std::uint8_t> bytes) {
    CappedStream json(jsonBound(bytes.size()));
    const dbmaint::ReadingFacts facts = dbmaint::readingFacts(bytes, reading.result, reading.notes);
    try {
        dbmaint::writeDatabaseJson(reading.db, facts, json);
    } catch (const std::ios_base::failure&) {
        return "the JSON document grows past its bound";
    }
    if (Problem p = jsonProblem(json.text())) return "the JSON document is " + *p;
    if (facts.complete) return checkJsonImport(json.text(), reading.db);
    return std::nullopt;
}

// The lines that refuse a document stay within their bounds.
Problem checkRefusalLines(const dbmaint::DatabaseFromJson& made) {
    std::ostringstream out;
    if (!made.refusal.empty()) out << made.refusal << '\n';
    made.problems.say(out);
    const std::string text = out.str();
    if (text.empty()) return "a document is refused without a word";
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return "a refusal does not end its last line";
        if (end - at > kDocumentProblemLineBound) return "a refusal's line grows past its bound";
        at = end + 1;
    }
    if (lines > kDocumentProblemLines) return "a refusal prints more lines than its bound";
    return std::nullopt;
}

// Each object of the database as an edit that changes nothing writes it.
std::vector<dbmaint::Bytes> objectsAsWritten(const dbmaint::SaveDatabase& db) {
    std::vector<dbmaint::Bytes> objects;
    objects.reserve(db.objects.size());
    for (const dbmaint::ObjectSlot& slot : db.objects) {
        dbmaint::Bytes bytes;
        dbmaint::ByteSink out(bytes);
        dbmaint::writeObject(out, slot);
        objects.push_back(std::move(bytes));
    }
    return objects;
}

// What a salvage writes: nothing, or a database that reads completely (every
// object its header declares, nothing after them) and writes again to the
// same bytes, no larger than `bound`. The database read back is returned.
Problem checkSalvageOutput(const dbmaint::Salvage& salvage, std::size_t bound,
                           std::unique_ptr<Reading>& readBack) {
    if (!salvage.salvaged()) return std::nullopt;
    const std::vector<std::uint8_t> written = dbmaint::encodeDatabase(salvage.db).bytes;
    if (written.size() > bound) return "the salvage writes more than its bound";
    readBack = readHeld(written);
    const Reading& again = *readBack;
    if (again.result.outcome != dbmaint::ReadOutcome::Complete ||
        dbmaint::objectsRead(again.db) != dbmaint::taggedObjectsDeclared(again.db) ||
        again.notes.objectsEnd != written.size()) {
        return "what the salvage writes does not read completely";
    }
    if (dbmaint::encodeDatabase(again.db).bytes != written) {
        return "what the salvage writes does not write again to the same bytes";
    }
    return std::nullopt;
}

// Whether `part` stands in `whole` in the same order, from `from` on.
bool inOrder(const std::vector<dbmaint::Bytes>& part, const std::vector<dbmaint::Bytes>& whole,
             std::size_t from) {
    std::size_t at = from;
    for (const dbmaint::Bytes& object : part) {
        while (at < whole.size() && whole[at] != object) ++at;
        if (at == whole.size()) return false;
        ++at;
    }
    return true;
}

dbmaint::Bytes encoded(const dbmaint::tShip& ship) {
    dbmaint::Bytes bytes;
    dbmaint::ByteSink out(bytes);
    write(out, ship);
    return bytes;
}

}  // namespace

Problem checkDatabase(std::span<const std::uint8_t> bytes) {
    const auto reading = readFrom(bytes, false);
    if (Problem p = checkHealthCheck(bytes)) return p;
    if (Problem p = checkDiffWithItself(bytes)) return p;
    if (Problem p = checkDiffWithMutations(bytes)) return p;
    if (reading->result.outcome == dbmaint::ReadOutcome::FixedPartBroken) return std::nullopt;
    dbmaint::SaveDatabase& db = reading->db;
    if (Problem p = checkObjectsKeptAsBytes(db)) return p;
    std::size_t writtenSize = 0;
    if (Problem p = checkRoundTrip(db, !reading->notes.notes.empty(), &writtenSize)) return p;
    if (writtenSize > bytes.size()) return "writing invented bytes";
    if (Problem p = checkPicture(db, bytes.size())) return p;
    if (Problem p = checkPage(db, bytes.size())) return p;
    if (Problem p = checkReport(db, bytes.size())) return p;
    if (Problem p = checkJson(*reading, bytes)) return p;

    DiscardingStream discard;
    dbmaint::cleanDatabase(db, discard);
    return checkRoundTrip(db, true);
}

Problem checkSalvage(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Reading> readBack;
    const dbmaint::Salvage salvage = dbmaint::salvageDatabase(bytes, std::nullopt);
    if (Problem p = checkSalvageOutput(salvage, bytes.size(), readBack)) return p;
    // Leaving the suspects out writes the same objects less those.
    const dbmaint::Salvage strict =
        dbmaint::salvageDatabase(bytes, std::nullopt, {.leaveSuspectsOut = true});
    if (Problem p = checkSalvageOutput(strict, bytes.size(), readBack)) return p;
    if (strict.db.objects.size() + salvage.suspects.size() != salvage.db.objects.size()) {
        return "leaving the suspects out leaves out other objects too";
    }
    if (strict.bytesLeftOut() < salvage.bytesLeftOut()) {
        return "leaving the suspects out leaves fewer bytes out";
    }
    return std::nullopt;
}

Problem checkSalvageOf(const DamagedCopy& copy) {
    // Both ways, suspects written and left out, within the salvage's bounds.
    if (Problem p = checkSalvage(copy.damaged)) return p;
    const dbmaint::Salvage salvage = dbmaint::salvageDatabase(copy.damaged, std::nullopt);
    std::unique_ptr<Reading> output;
    if (Problem p = checkSalvageOutput(salvage, copy.damaged.size(), output)) return p;
    const auto intact = readFrom(copy.intact, false);
    if (!output) {
        if (copy.from < intact->notes.fixedRecordsEnd) return std::nullopt;
        return "the salvage writes nothing though the fixed records are whole";
    }
    const std::vector<dbmaint::Bytes> intactObjects = objectsAsWritten(intact->db);
    std::vector<dbmaint::Bytes> before;
    std::vector<dbmaint::Bytes> after;
    std::ptrdiff_t touched = 0;
    for (std::size_t i = 0; i < intactObjects.size(); ++i) {
        const std::size_t start = intact->notes.objectOffsets[i];
        const std::size_t end = start + intactObjects[i].size();
        if (end <= copy.from) before.push_back(intactObjects[i]);
        if (start >= copy.to && start >= copy.from) after.push_back(intactObjects[i]);
        if (start < copy.to && end > copy.from) ++touched;
    }
    const std::vector<dbmaint::Bytes> salvaged = objectsAsWritten(output->db);
    if (salvaged.size() < before.size() ||
        !std::equal(before.begin(), before.end(), salvaged.begin())) {
        return "the salvage lost or changed an object before the damage";
    }
    if (!inOrder(after, salvaged, before.size())) {
        return "the salvage lost an object after the damage";
    }
    const auto notIntact = std::count_if(salvaged.begin(), salvaged.end(), [&](const auto& o) {
        return std::find(intactObjects.begin(), intactObjects.end(), o) == intactObjects.end();
    });
    if (notIntact > std::max<std::ptrdiff_t>(touched, 1)) {
        return "the salvage holds objects the input does not";
    }
    return std::nullopt;
}

Problem checkDiffAgainst(std::span<const std::uint8_t> original,
                         std::span<const std::uint8_t> changed) {
    if (Problem p = checkDiffWithItself(changed)) return p;
    return checkDiffBothWays(original, changed);
}

Problem checkJsonDocument(std::span<const std::uint8_t> document) {
    const dbmaint::DatabaseFromJson made = dbmaint::databaseFromJsonText(
        {reinterpret_cast<const char*>(document.data()), document.size()});
    switch (made.outcome) {
        case dbmaint::DocumentOutcome::CannotOpen:
            return "a document in memory cannot be read";
        case dbmaint::DocumentOutcome::NotADatabase:
            if (made.database) return "a refused document gives a database";
            return checkRefusalLines(made);
        case dbmaint::DocumentOutcome::Database:
            break;
    }
    if (!made.database || !made.refusal.empty() || made.problems.any())
        return "a document with problems gives a database";
    const dbmaint::SaveDatabase& db = made.database->db();
    if (Problem p = checkRoundTrip(db, !made.database->notes().notes.empty())) return p;
    const std::vector<std::uint8_t> written = dbmaint::encodeDatabase(db).bytes;
    const auto again = readHeld(written);
    return checkJson(*again, again->bytes);
}

Problem checkEditKeystrokes(std::span<const std::uint8_t> keys) {
    // As from a pipe, and as typed at a UTF-8 terminal, where texts are
    // converted both ways and refused ones asked for again.
    for (const dbmaint::ConsoleText text :
         {dbmaint::ConsoleText{},
          dbmaint::ConsoleText{dbmaint::TypedText::Utf8, dbmaint::ShownText::Utf8}}) {
        const auto held = readExample();
        if (!readsCleanly(*held)) return "the example database does not read cleanly";
        std::istringstream in(std::string(reinterpret_cast<const char*>(keys.data()), keys.size()));
        DiscardingStream discard;
        dbmaint::Console console(in, discard, text);
        try {
            dbmaint::runEditMenu(held->db, held->session, console);
        } catch (const dbmaint::InputEnded&) {
            // The keystrokes ran out; what was changed so far is still written.
        }
        if (Problem p = checkRoundTrip(held->db, false)) return p;
    }
    return std::nullopt;
}

Problem checkShipList(std::span<const std::uint8_t> list) {
    static const std::unique_ptr<Reading> example = readExample();
    if (!readsCleanly(*example)) return "the example database does not read cleanly";
    const auto slot = std::find_if(
        example->db.objects.begin(), example->db.objects.end(),
        [](const dbmaint::ObjectSlot& s) { return s.kind == dbmaint::ObjectKind::Ship; });
    if (slot == example->db.objects.end()) return "the example database holds no ship";
    dbmaint::tShip ship = *dbmaint::load<dbmaint::tShip>(*slot, example->session);

    std::istringstream in(std::string(reinterpret_cast<const char*>(list.data()), list.size()));
    std::istringstream noAnswers;
    DiscardingStream discard;
    dbmaint::Console console(noAnswers, discard);
    dbmaint::assignShipTypeFromList(ship, in, example->session, console);

    const dbmaint::Bytes bytes = encoded(ship);
    dbmaint::ByteCursor cursor(bytes);
    dbmaint::ObjectSlot again;
    dbmaint::ObjectReader reader(example->session, discard, nullptr);
    if (reader.read(cursor, again) != dbmaint::ObjectReadResult::Read || !cursor.atEnd()) {
        return "the ship does not read back whole";
    }
    const auto reread = dbmaint::load<dbmaint::tShip>(again, example->session);
    if (!reread || reread->tail != ship.tail) return "the ship's tail moved";
    if (encoded(*reread) != bytes) return "the ship does not write back the same";
    return std::nullopt;
}

dbmaint::InputFile inputHolding(std::span<const std::uint8_t> bytes) {
    sds::ByteBuffer buffer(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    return dbmaint::InputFile(std::move(buffer));
}

}  // namespace fuzzing
