#include "health_check.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "../core/cleaning.h"
#include "../core/database_read.h"
#include "../core/fixed_record_places.h"
#include "../core/id_places.h"
#include "../core/implausible_values.h"
#include "../core/save_database.h"
#include "../core/tag_text.h"
#include "large_allocator.h"
#include "record_layout.h"

namespace dbmaint {

namespace {

// So that a badly damaged database does not flood the console: with every
// line of bounded length (a class tag shows kTagBytesShown bytes at most), the
// check's output stays the same size however large or damaged the file.
constexpr std::size_t kLinesPerKind = 20;
// How every class tag ends.
constexpr std::string_view kTagClosing = "@@";

// Findings of one kind: the first lines are kept, the rest only counted.
class FindingList {
  public:
    void add(std::string line) {
        if (lines_.size() < kLinesPerKind) lines_.push_back(std::move(line));
        ++count_;
    }
    std::size_t count() const { return count_; }
    // The other list's findings after these.
    void append(const FindingList& other) {
        for (const std::string& line : other.lines_) {
            if (lines_.size() < kLinesPerKind) lines_.push_back(line);
        }
        count_ += other.count_;
    }

    // With 25 findings this prints 20 lines and then "... and 5 more".
    void print(std::ostream& out) const {
        for (const std::string& line : lines_) out << "  " << line << '\n';
        if (count_ > lines_.size()) out << "  ... and " << count_ - lines_.size() << " more\n";
    }

  private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// Kinds are made on first use and kept in that order, so the order in which the checks run is also
// the order of the printed lists. The kind's name is only a key and is not printed.
struct Findings {
    // One list per kind of finding, in the order they are printed.
    std::vector<std::pair<std::string, FindingList>> structural;
    std::vector<std::pair<std::string, FindingList>> consistency;

    // A plain search will do for so few kinds. The reference returned holds only until another
    // kind is added to the same vector, which may move the lists, so callers use it at once.
    static FindingList& listOf(std::vector<std::pair<std::string, FindingList>>& lists,
                               const std::string& kind) {
        for (auto& [name, list] : lists) {
            if (name == kind) return list;
        }
        lists.emplace_back(kind, FindingList{});
        return lists.back().second;
    }
    void structure(const std::string& kind, std::string line) {
        listOf(structural, kind).add(std::move(line));
    }
    void consistent(const std::string& kind, std::string line) {
        listOf(consistency, kind).add(std::move(line));
    }

    static std::size_t total(const std::vector<std::pair<std::string, FindingList>>& lists) {
        std::size_t n = 0;
        for (const auto& entry : lists) n += entry.second.count();
        return n;
    }
    // Counts every finding, including those beyond the lines kept.
    std::size_t total() const { return total(structural) + total(consistency); }
};

std::string at(std::size_t offset) {
    return "offset " + std::to_string(offset) + ": ";
}

// A class tag in quotes, its bytes as printableTag shows them.
std::string quotedTag(std::string_view tag) {
    return '"' + printableTag(tag) + '"';
}

// The list each note of reading is found in.
const char* findingKind(const noted::FixedRecordCutOff&) {
    return "cut";
}
const char* findingKind(const noted::ObjectCutOff&) {
    return "cut";
}
const char* findingKind(const noted::MapTooLarge&) {
    return "map";
}
const char* findingKind(const noted::SizeMismatch&) {
    return "sizes";
}
const char* findingKind(const noted::DangerousSize&) {
    return "dangerous";
}
const char* findingKind(const noted::UnknownTag&) {
    return "unknown";
}
const char* findingKind(const noted::TrailingBytes&) {
    return "trailing";
}
const char* findingKind(const noted::FieldsPastSize&) {
    return "past";
}

void addReadNotes(const ReadNotes& notes, Findings& findings) {
    for (const ReadNote& note : notes.notes) {
        // The overload is chosen by the type of the note. A new type of note needs its own
        // findingKind, or this call does not compile.
        const char* kind =
            std::visit([](const auto& what) { return findingKind(what); }, note.what);
        findings.structure(kind, noteLine(note, quotedTag));
    }
}

// The fixed records keep their size words and class tag as read, and are
// written back so: a disagreement or a tag without its closing "@@" is
// named. Only records read whole are looked at.
void addFixedRecordFindings(const SaveDatabase& db, const ReadNotes& notes, Findings& findings) {
    const auto& offsets = notes.fixedRecordOffsets;
    const std::size_t whole = notes.fixedRecordsReadWhole();
    for (std::size_t i = 0; i < whole; ++i) {
        const RecordHeader& header = fixedRecordHeader(db, i);
        if (header.declaredSizeAsRead != header.sizeCopyAsRead) {
            findings.structure(
                "sizes", at(offsets[i]) +
                             sizeWordsDifferText(fixedRecordName(db, i), header.declaredSizeAsRead,
                                                 header.sizeCopyAsRead) +
                             "; reading uses " + std::to_string(header.declaredSizeAsRead));
        }
        if (!std::string_view(header.classTag).ends_with(kTagClosing)) {
            findings.structure("tags", at(offsets[i]) + "the class tag \"" +
                                           printableTag(header.classTag) + "\" of the " +
                                           fixedRecordName(db, i) + " does not close with \"" +
                                           std::string(kTagClosing) + "\"");
        }
    }
}

// An object is read by its class tag without the tag's last two bytes, and
// written with its kind's own tag: a tag that differs from it in its closing
// "@@" is named. Only an object that holds its record can have one; the
// others were kept as their bytes because their tag was their kind's own.
void addObjectTagFindings(std::span<const std::uint8_t> file, const SaveDatabase& db,
                          const ReadNotes& notes, Findings& findings) {
    // Objects and offsets are paired by index, so the loop ends with the shorter of the two lists.
    for (std::size_t i = 0; i < db.objects.size() && i < notes.objectOffsets.size(); ++i) {
        const ObjectSlot& slot = db.objects[i];
        if (!slot.holdsRecord()) continue;
        // The tag is taken from the file's own bytes, behind the size words, since the object's
        // kind gives only the tag it would be written with. The offset is limited to the file size
        // because subspan must not start beyond the end.
        ByteCursor in(file.subspan(std::min(notes.objectOffsets[i], file.size())));
        in.skip(sds::layout::kSizeWordsBytes);
        const std::string_view tag = in.dbStringView();
        const std::string_view own = canonicalTag(slot.kind);
        // A tag that cannot be read here in full gives no finding.
        if (in.failed() || tag == own) continue;
        findings.structure(
            "tags", at(notes.objectOffsets[i]) + "the class tag \"" + printableTag(tag) +
                        "\" of the object does not close with \"" + std::string(kTagClosing) +
                        "\"; it is read and written as \"" + std::string(own) + "\"");
    }
}

// The header's object count against the objects actually read, unless a
// finding of the reading already says why reading stopped early.
void addCountFinding(const SaveDatabase& db, const ReadNotes& notes, Findings& findings) {
    const std::int64_t declared = taggedObjectsDeclared(db);
    if (declared == objectsRead(db)) return;
    const bool explained = std::any_of(notes.notes.begin(), notes.notes.end(), [](const auto& n) {
        return n.template is<noted::ObjectCutOff>() || n.template is<noted::UnknownTag>();
    });
    // A note of an early stop explains only a shortfall. If 10 objects are declared and 7 were
    // read before a cut, nothing is added; if 12 were read, the count is reported whatever the
    // notes say.
    if (explained && objectsRead(db) < declared) return;
    findings.structure("count", at(4) + "the header's object count " +
                                    std::to_string(db.header.objectCount) + " declares " +
                                    std::to_string(declared) + " objects, " +
                                    std::to_string(objectsRead(db)) + " were read");
}

struct Census {
    std::int64_t humans = 0, ais = 0, aisWithInstallations = 0;
    std::int64_t captainedShips = 0, shipyardShips = 0;
    std::int64_t auctions = 0, news = 0, missionLists = 0;
};

// Each object counts towards at most one kind, and kinds not named here are passed over. AI
// captains with an installation are a part of the AI count, not an addition to it.
Census countObjects(const SaveDatabase& db) {
    Census census;
    for (const ObjectSlot& entry : db.objects) {
        const ObjectFacts facts = factsOf(entry);
        if (entry.kind == ObjectKind::Character) {
            if (!facts.aiCaptain) {
                ++census.humans;
            } else {
                ++census.ais;
                if (facts.holdsFixedInstallation) ++census.aisWithInstallations;
            }
        } else if (entry.kind == ObjectKind::Ship) {
            // The condition picks the counter to raise: a captain id of 0 means that the ship is
            // in the shipyard.
            ++(facts.captainId == 0 ? census.shipyardShips : census.captainedShips);
        } else if (entry.kind == ObjectKind::Auction) {
            ++census.auctions;
        } else if (entry.kind == ObjectKind::News) {
            ++census.news;
        } else if (entry.kind == ObjectKind::PreparedMissions) {
            ++census.missionLists;
        }
    }
    return census;
}

void printSummary(const std::string& name, std::size_t fileSize, const SaveDatabase& db,
                  const ReadResult& read, std::ostream& out) {
    out << "Health check of " << name << '\n' << "File size: " << fileSize << " bytes\n";
    // With a broken fixed part, the header and map that the rest of the summary relies on may not
    // have been read, so only name and size are printed.
    if (read.outcome == ReadOutcome::FixedPartBroken) return;
    const Census c = countObjects(db);
    out << "Header object count: " << db.header.objectCount << " (" << taggedObjectsDeclared(db)
        << " objects besides the campaign, map and political records and " << hexCount(db.map)
        << " hex records)\n"
        << "Objects read: " << objectsRead(db) << '\n'
        << "Captains: " << c.humans << " human, " << c.ais << " AI (" << c.aisWithInstallations
        << " holding a base, station, listening post or planet)\n"
        << "Ships: " << c.captainedShips << " with a captain, " << c.shipyardShips
        << " in the shipyard\n"
        << "Auctions: " << c.auctions << '\n'
        << "News stories: " << c.news << '\n'
        << "Prepared-mission lists: " << c.missionLists << '\n'
        << "Map: " << db.map.columns << " columns x " << db.map.rows << " rows, "
        << hexCount(db.map) << " hexes\n";
}

// Where each object begins, by its place in the object array.
std::size_t offsetOf(const ReadNotes& notes, std::size_t index) {
    // An object without a noted offset is given as offset 0, so the finding is still printed.
    return index < notes.objectOffsets.size() ? notes.objectOffsets[index] : 0;
}

// What the captains and the auctions refer to, noted as each is read, so
// that the check parses none of them again.
struct References {
    struct Captain {
        std::size_t index = 0;  // in the object array
        std::int32_t id = 0;
        std::size_t firstShip = 0;  // its ships: listedShips[firstShip, endShip)
        std::size_t endShip = 0;
    };
    struct Offer {
        std::size_t index = 0;
        std::int32_t auctionId = 0;
        std::int32_t shipId = 0;
    };
    std::vector<Captain> captains;
    std::vector<std::int32_t> listedShips;
    std::vector<Offer> offers;

    // Notes the object about to take place `index`, just read.
    void note(std::size_t index, const ObjectSlot& slot, const ObjectReader& reader) {
        if (slot.kind == ObjectKind::Character) {
            const auto& character = reader.justRead<tServCharacter>(slot);
            const std::size_t first = listedShips.size();
            for (const ShipSummary& summary : character.ships)
                listedShips.push_back(summary.shipId);
            captains.push_back({index, character.header.objectId, first, listedShips.size()});
        } else if (slot.kind == ObjectKind::Auction) {
            const auto& auction = reader.justRead<tAuctionItem>(slot);
            offers.push_back({index, auction.header.objectId, auction.shipId});
        }
    }
};

void addConsistencyFindings(const SaveDatabase& db, const ReadNotes& notes,
                            const References& references, Findings& findings) {
    const sds::LargeVector<IdPlace> places = idPlacesOf(db.objects);
    const auto find = [&](std::int32_t id) -> const ObjectSlot* {
        const std::size_t at = firstPlaceFrom(places, id);
        return at == places.size() || places[at].id != id ? nullptr : &db.objects[places[at].index];
    };

    auto captain = references.captains.begin();
    auto offer = references.offers.begin();
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        const ObjectSlot& entry = db.objects[i];
        // Only a finding needs the offset as text.
        const auto where = [&] { return at(offsetOf(notes, i)); };
        if (entry.kind == ObjectKind::Ship) {
            const ObjectFacts ship = factsOf(entry);
            const ObjectSlot* captain = ship.captainId == 0 ? nullptr : find(ship.captainId);
            if (ship.captainId != 0 &&
                (captain == nullptr || captain->kind != ObjectKind::Character)) {
                findings.consistent("captain", where() + "ship " + std::to_string(ship.objectId) +
                                                   " names captain " +
                                                   std::to_string(ship.captainId) +
                                                   ", which is no character");
            }
        } else if (captain != references.captains.end() && captain->index == i) {
            for (std::size_t s = captain->firstShip; s < captain->endShip; ++s) {
                const std::int32_t shipId = references.listedShips[s];
                const ObjectSlot* found = find(shipId);
                const bool isShip = found != nullptr && found->kind == ObjectKind::Ship;
                const std::int32_t captainId = isShip ? factsOf(*found).captainId : 0;
                const auto lists = [&] {
                    return where() + "captain " + std::to_string(captain->id) + " lists ship " +
                           std::to_string(shipId);
                };
                if (!isShip) {
                    findings.consistent("list", lists() + ", which does not exist");
                } else if (captainId != captain->id) {
                    findings.consistent(
                        "list", lists() + ", whose captain is " + std::to_string(captainId));
                }
            }
            ++captain;
        } else if (offer != references.offers.end() && offer->index == i) {
            const ObjectSlot* found = find(offer->shipId);
            if (found == nullptr || found->kind != ObjectKind::Ship) {
                findings.consistent("auction", where() + "auction " +
                                                   std::to_string(offer->auctionId) +
                                                   " offers ship " + std::to_string(offer->shipId) +
                                                   ", which does not exist");
            }
            ++offer;
        }
    }

    // Runs of one id, in id order.
    for (auto run = places.begin(); run != places.end();) {
        const auto end = std::find_if(run, places.end(),
                                      [&](const IdPlace& place) { return place.id != run->id; });
        const auto count = static_cast<std::size_t>(end - run);
        if (count > 1) {
            std::string line = "object id " + std::to_string(run->id) + " is used by " +
                               std::to_string(count) + " objects, at offsets";
            for (std::size_t k = 0; k < count && k < 5; ++k) {
                line += (k == 0 ? " " : ", ") + std::to_string(offsetOf(notes, run[k].index));
            }
            if (count > 5) line += ", ...";
            findings.consistent("ids", line);
        }
        run = end;
    }
}

void printFindings(const char* heading,
                   const std::vector<std::pair<std::string, FindingList>>& lists,
                   std::ostream& out) {
    out << '\n' << heading << ":\n";
    // The total counts findings and not lists, so a list that exists but is empty would still
    // print "no problems".
    if (Findings::total(lists) == 0) out << "  no problems\n";
    for (const auto& entry : lists) entry.second.print(out);
}

// Values no record of the game could hold. A campaign may hold codes the
// name tables do not name, so they are notes to look at, not problems.
void addUnusualValue(const ImplausibleValue& value, FindingList& unusual) {
    unusual.add(at(value.offset) + describeImplausibleValue(value));
}

// Only a database that holds such values shows the heading.
void printUnusualValues(const FindingList& unusual, std::ostream& out) {
    if (unusual.count() == 0) return;
    out << "\nUnusual values:\n";
    unusual.print(out);
}

std::string plural(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A dry run of the clean, through the clean's own rules, on the database in
// memory; nothing is written.
void printWhatACleanWouldDo(SaveDatabase& db, const ReadResult& read, std::ostream& out) {
    out << "\nClean:\n";
    // Anything short of a complete reading ends here, before the database is touched.
    if (read.outcome != ReadOutcome::Complete) {
        out << "  a clean would write nothing: the database cannot be read completely\n";
        return;
    }
    // A stream without a buffer drops whatever is written to it, so the clean's own messages do
    // not appear in the check's output.
    std::ostream nowhere(nullptr);
    // This really marks objects as removed in db and changes the header's count, though only in
    // memory. Nothing that should describe the file as it was read may use db after this call.
    cleanDatabase(db, nowhere);
    std::int64_t captains = 0, ships = 0, news = 0;
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        if (!db.objects[i].removed) continue;
        // Removed objects of other kinds are not counted, as the line below names only these
        // three.
        switch (db.objects[i].kind) {
            case ObjectKind::Character:
                ++captains;
                break;
            case ObjectKind::Ship:
                ++ships;
                break;
            case ObjectKind::News:
                ++news;
                break;
            default:
                break;
        }
    }
    // The object count is the one the header holds after the trial clean, not the one shown in the
    // summary.
    out << "  a clean would remove " << plural(captains, "captain", "captains") << ", "
        << plural(ships, "ship", "ships") << " and " << plural(news, "news story", "news stories")
        << ", and write the object count " << db.header.objectCount << '\n';
}

}  // namespace

int checkDatabase(const std::string& name, InputFile input, std::ostream& out) {
    // The objects' values are judged as they are read, and put after the
    // fixed records' once reading is done.
    FindingList ofObjects;
    const ObjectWatcher judge = implausibleValueWatcher(
        [&ofObjects](const ImplausibleValue& value) { addUnusualValue(value, ofObjects); });
    References references;
    const ObjectWatcher watcher = [&](const SaveDatabase& db, std::size_t offset,
                                      const ObjectSlot& slot, const ObjectReader& reader) {
        judge(db, offset, slot, reader);
        references.note(db.objects.size(), slot, reader);
    };
    DatabaseRead reading(std::move(input), &watcher);
    const std::span<const std::uint8_t> file = reading.bytes();
    SaveDatabase& db = reading.db();
    const ReadNotes& notes = reading.notes();
    const ReadResult& read = reading.result();

    Findings findings;
    FindingList unusual;
    addFixedRecordFindings(db, notes, findings);
    addReadNotes(notes, findings);
    if (read.outcome != ReadOutcome::FixedPartBroken) {
        addObjectTagFindings(file, db, notes, findings);
        addCountFinding(db, notes, findings);
        addConsistencyFindings(db, notes, references, findings);
        forEachImplausibleFixedValue(db, notes, [&unusual](const ImplausibleValue& value) {
            addUnusualValue(value, unusual);
        });
        unusual.append(ofObjects);
    }

    printSummary(name, file.size(), db, read, out);
    printFindings("Structure", findings.structural, out);
    printFindings("Consistency", findings.consistency, out);
    printUnusualValues(unusual, out);
    printWhatACleanWouldDo(db, read, out);

    const std::size_t problems = findings.total();
    out << '\n';
    if (problems == 0) {
        out << "No problems found.\n";
    } else {
        out << plural(static_cast<std::int64_t>(problems), "problem", "problems") << " found.\n";
    }
    out << std::flush;
    return problems == 0 ? 0 : 3;
}

}  // namespace dbmaint
