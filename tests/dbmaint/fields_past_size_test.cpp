// A record whose fields run past its declared size, of each kind: every mode
// reads it as the reader does and names it in the same words. The check
// calls it a structure problem, the salvage writes it as a suspect (leaves an
// object out as asked), the import writes its document as given and names
// the member, and the diff shows it in the framing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "folder_contents.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace {

using testing_support::runDbmaintExe;
using testing_support::TempDir;

// How many bytes the fields take beyond the declared size written.
constexpr std::int64_t kPast = 8;
constexpr std::size_t kSizeWords = 8;

std::int64_t declaredSizeOf(const fixture::Bytes& record) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{record[i]} << (8 * i);
    return static_cast<std::int32_t>(word);
}

// Both size words `kPast` below what the record's fields take.
template <typename Record>
void shrink(Record& record) {
    const std::int64_t size = declaredSizeOf(fixture::serialize(record)) - kPast;
    record.frame.declaredSize = size;
    record.frame.sizeCopy = size;
}

// A small database with one record of each kind; `shrinkOne` shrinks one.
struct Records {
    fixture::Database db;
    fixture::Character captain;
    fixture::Ship ship;
    fixture::Auction auction;
    fixture::News news;

    Records() {
        db.hexes = fixture::gridOfHexes(db.map.columns, db.map.rows);
        captain.head.objectId = 101;
        ship.head.objectId = 201;
        ship.captainId = 101;
        captain.ships.push_back(fixture::summaryOf(ship));
        auction.head.objectId = 300;
        auction.shipId = 201;
        news.head.objectId = 400;
    }

    fixture::Database built() const {
        fixture::Database whole = db;
        whole.add(captain).add(ship).add(auction).add(news);
        return whole;
    }

    // Each record after the header, in file order.
    std::vector<fixture::Bytes> inFileOrder() const {
        const fixture::Database whole = built();
        std::vector<fixture::Bytes> records{fixture::serialize(whole.campaign),
                                            fixture::serialize(whole.map)};
        for (const fixture::Hex& hex : whole.hexes) records.push_back(fixture::serialize(hex));
        records.push_back(fixture::serialize(whole.political));
        records.insert(records.end(), whole.objects.begin(), whole.objects.end());
        return records;
    }
};

struct PastSizeCase {
    const char* kind;
    const char* named;   // as the modes name it
    const char* member;  // the document's place of it
    std::size_t place;   // among the records after the header, in file order
    bool object;
    void (*shrinkOne)(Records& records);
};

// A 2 x 2 map: the campaign, the map, four hexes, the political record, then
// the objects. A prepared-mission list has no fields past its header: a size
// below them is a dangerous one, and the rest of its bytes a tail.
const PastSizeCase kCases[] = {
    {"campaign", "campaign record", "campaign", 0, false,
     [](Records& r) { shrink(r.db.campaign); }},
    {"map", "map record", "map", 1, false, [](Records& r) { shrink(r.db.map); }},
    {"hex", "hex record at (1,0)", "map.hexes[1]", 3, false,
     [](Records& r) { shrink(r.db.hexes[1]); }},
    {"political", "political record", "political", 6, false,
     [](Records& r) { shrink(r.db.political); }},
    {"character", "captain 101", "objects[0]", 7, true, [](Records& r) { shrink(r.captain); }},
    {"ship", "ship 201", "objects[1]", 8, true, [](Records& r) { shrink(r.ship); }},
    {"auction", "auction 300", "objects[2]", 9, true, [](Records& r) { shrink(r.auction); }},
    {"news", "news story 400", "objects[3]", 10, true, [](Records& r) { shrink(r.news); }},
};

std::string asText(const fixture::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

bool holdsLine(const std::string& console, const std::string& line) {
    return console.find(line + '\n') != std::string::npos;
}

struct Shrunk {
    fixture::Bytes intact;
    fixture::Bytes bytes;
    std::size_t offset = 0;
    std::size_t length = 0;  // the record's bytes, as read
    std::string words;       // what every mode says of it
    fixture::Bytes withoutIt;
};

Shrunk shrunk(const PastSizeCase& c) {
    const Records intact;
    Records records;
    c.shrinkOne(records);
    Shrunk made;
    made.intact = intact.built().build();
    made.bytes = records.built().build();
    const std::vector<fixture::Bytes> inOrder = records.inFileOrder();
    made.offset = made.bytes.size();
    for (std::size_t i = c.place; i < inOrder.size(); ++i) made.offset -= inOrder[i].size();
    const fixture::Bytes& record = inOrder[c.place];
    made.length = record.size();
    made.words = "its fields run " + std::to_string(kPast) + " bytes past its declared size of " +
                 std::to_string(declaredSizeOf(record));
    if (c.object) {
        fixture::Database kept = records.built();
        const std::size_t firstObject = inOrder.size() - kept.objects.size();
        kept.objects.erase(kept.objects.begin() +
                           static_cast<std::ptrdiff_t>(c.place - firstObject));
        made.withoutIt = kept.build();
    }
    return made;
}

struct Ran {
    testing_support::RunResult result;
    testing_support::FolderContents folder;
};

Ran run(const fixture::Bytes& database, const std::vector<std::string>& args,
        const fixture::Bytes* older = nullptr) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    if (older != nullptr) fixture::writeFile(dir.file("old.sds"), *older);
    Ran done{runDbmaintExe(dir, args, "C\nout.sds\n"), {}};
    done.folder = testing_support::contentsOf(dir.path());
    return done;
}

TEST(FieldsPastSize, TheCheckNamesItAsAStructureProblem) {
    for (const PastSizeCase& c : kCases) {
        const Shrunk s = shrunk(c);
        const Ran check = run(s.bytes, {"--check", "in.sds"});
        EXPECT_EQ(check.result.status, 3) << c.kind;
        EXPECT_TRUE(holdsLine(check.result.console, "  offset " + std::to_string(s.offset) + ": " +
                                                        c.named + ": " + s.words))
            << c.kind << '\n'
            << check.result.console;
        const Ran intact = run(s.intact, {"--check", "in.sds"});
        EXPECT_EQ(intact.result.console.find("past its declared size"), std::string::npos)
            << c.kind;
    }
}

TEST(FieldsPastSize, TheSalvageWritesItAsReadAndNamesIt) {
    for (const PastSizeCase& c : kCases) {
        const Shrunk s = shrunk(c);
        const Ran salvage = run(s.bytes, {"--salvage", "in.sds", "out.sds"});
        // Fixed records that read whole but are doubtful leave the file read
        // completely, as fixed records whose size words differ do.
        EXPECT_EQ(salvage.result.status, c.object ? 1 : 0) << c.kind;
        const std::string at = std::to_string(s.offset);
        const std::string line =
            c.object ? "Suspect, written: " + std::string(c.named) + " at offset " + at + ", " +
                           std::to_string(s.length) + " bytes: " + s.words
                     : "The fixed records of in.sds read, but the " + std::string(c.named) +
                           " at offset " + at + " is suspect (" + s.words +
                           "): name an older save of the same campaign third to hold them "
                           "against it";
        EXPECT_TRUE(holdsLine(salvage.result.console, line)) << c.kind << '\n'
                                                             << salvage.result.console;
        EXPECT_EQ(salvage.folder.at("out.sds"), asText(s.bytes)) << c.kind;
    }
}

TEST(FieldsPastSize, TheSalvageLeavesAnObjectOutAsAsked) {
    for (const PastSizeCase& c : kCases) {
        if (!c.object) continue;
        const Shrunk s = shrunk(c);
        const Ran salvage = run(s.bytes, {"--salvage", "--without-suspects", "in.sds", "out.sds"});
        EXPECT_EQ(salvage.result.status, 1) << c.kind;
        EXPECT_TRUE(holdsLine(salvage.result.console, "Suspect, left out: " + std::string(c.named) +
                                                          " at offset " + std::to_string(s.offset) +
                                                          ", " + std::to_string(s.length) +
                                                          " bytes: " + s.words))
            << c.kind << '\n'
            << salvage.result.console;
        EXPECT_EQ(salvage.folder.at("out.sds"), asText(s.withoutIt)) << c.kind;
    }
}

// The document of such a file gives back its bytes, and the import names the
// member that sets the size, with the size the fields take.
TEST(FieldsPastSize, TheImportWritesTheDocumentAsGivenAndNamesTheMember) {
    for (const PastSizeCase& c : kCases) {
        const Shrunk s = shrunk(c);
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), s.bytes);
        ASSERT_EQ(runDbmaintExe(dir, {"--json", "in.sds", "in.json"}, "").status, 0) << c.kind;
        const auto made = runDbmaintExe(dir, {"--from-json", "in.json", "out.sds"}, "");
        EXPECT_EQ(made.status, 0) << c.kind;
        const std::int64_t taken = static_cast<std::int64_t>(s.length - kSizeWords);
        EXPECT_TRUE(holdsLine(made.console, std::string(c.member) +
                                                ".record.declared_size: written as given, " +
                                                s.words + "; they take " + std::to_string(taken)))
            << c.kind << '\n'
            << made.console;
        EXPECT_EQ(fixture::readFile(dir.file("out.sds")), s.bytes) << c.kind;
    }
}

TEST(FieldsPastSize, TheDiffShowsItInTheFraming) {
    for (const PastSizeCase& c : kCases) {
        const Shrunk s = shrunk(c);
        TempDir dir;
        fixture::writeFile(dir.file("old.sds"), s.intact);
        fixture::writeFile(dir.file("new.sds"), s.bytes);
        const auto diff = runDbmaintExe(dir, {"--diff", "old.sds", "new.sds"}, "");
        EXPECT_EQ(diff.status, 1) << c.kind;
        EXPECT_NE(diff.console.find("  framing: its fields lie within its declared size -> " +
                                    s.words + '\n'),
                  std::string::npos)
            << c.kind << '\n'
            << diff.console;
    }
}

// The records whose texts' bytes as read move their declared size, each by
// the text its document's member follows.
struct TextBytesCase {
    std::size_t of;     // in kCases
    const char* opens;  // where its member follows in the document
};

const TextBytesCase kTextBytesCases[] = {
    {0, "\"campaign\":{"},    {3, "\"political\":{"},      {4, "\"kind\":\"character\""},
    {5, "\"kind\":\"ship\""}, {6, "\"kind\":\"auction\""}, {7, "\"kind\":\"news_story\""},
};

// The document with the record's texts' bytes as read `kPast` larger.
std::string withMoreTextBytes(std::string document, const std::string& opens) {
    const std::string member = "\"variable_bytes_as_read\":";
    const std::size_t at = document.find(member, document.find(opens));
    EXPECT_NE(at, std::string::npos) << opens;
    if (at == std::string::npos) return document;
    const std::size_t number = at + member.size();
    const std::size_t end = document.find(',', number);
    const std::int64_t asRead = std::stoll(document.substr(number, end - number));
    return document.replace(number, end - number, std::to_string(asRead + kPast));
}

// Texts' bytes as read given larger than they are move the declared size
// below the fields: the import names that member, and writes the record as a
// file whose own document says so would hold it.
TEST(FieldsPastSize, TheImportNamesTheTextBytesAsReadThatMoveTheSize) {
    for (const TextBytesCase& t : kTextBytesCases) {
        const PastSizeCase& c = kCases[t.of];
        const Shrunk s = shrunk(c);
        TempDir dir;
        fixture::writeFile(dir.file("in.sds"), s.intact);
        ASSERT_EQ(runDbmaintExe(dir, {"--json", "in.sds", "in.json"}, "").status, 0) << c.kind;
        const std::string document =
            withMoreTextBytes(fixture::readText(dir.file("in.json")), t.opens);
        fixture::writeFile(dir.file("in.json"), {document.begin(), document.end()});

        const auto made = runDbmaintExe(dir, {"--from-json", "in.json", "out.sds"}, "");
        EXPECT_EQ(made.status, 0) << c.kind;
        EXPECT_EQ(made.console, "Reading the JSON document in.json\n" + std::string(c.member) +
                                    ".record.variable_bytes_as_read: written as given, " + s.words +
                                    "; they take " + std::to_string(s.length - kSizeWords) +
                                    "\n"
                                    "Producing an updated camp.info file\n"
                                    "Producing an updated version.info file\n"
                                    "Wrote " +
                                    std::to_string(Records().inFileOrder().size()) + " objects\n")
            << c.kind;
        EXPECT_EQ(fixture::readFile(dir.file("out.sds")), s.bytes) << c.kind;
    }
}

}  // namespace
