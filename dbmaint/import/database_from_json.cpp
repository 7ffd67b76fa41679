#include "database_from_json.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "../core/byte_cursor.h"
#include "../core/object_reader.h"
#include "../core/serv_character.h"
#include "beside.h"
#include "file_names.h"
#include "fixed_parts.h"
#include "json_document.h"
#include "past_size_cautions.h"
#include "record_layout.h"
#include "records_from_json.h"

namespace dbmaint {

namespace {

// Takes the parts of the document as they are read: the fixed records are
// read as they come, the objects written out one by one after them, the
// other parts kept for the end.
class DocumentToDatabase final : public DocumentParts, public SinkOverflow {
  public:
    // A document of `documentBytes` describes a database of about a fifth of
    // its size; room for that is set aside at once, so that the objects'
    // bytes are seldom moved as they grow.
    DocumentToDatabase(DocumentProblems& problems, std::uint64_t documentBytes)
        : problems_(problems),
          objects_(static_cast<std::size_t>(
              std::min(documentBytes / 4, std::uint64_t{sds::layout::kLargestDatabase}))) {}

    void member(std::string_view name, JsonTree value) override {
        if (name == "objects") {
            problems_.add("objects", shownValue(value.at(0)) + " is not a list");
            return;
        }
        if (fixed_.read(name, value.at(0))) return;
        for (auto& [known, part] : parts_) {
            if (known == name) {
                part.emplace(std::move(value));
                return;
            }
        }
        problems_.add(pathMember(name), "no such member");
    }

    // The fixed records, when they came first and are right, are written at
    // once where the file begins, so that the objects need not move. One
    // given again later is given twice, and then nothing is written.
    void objectListBegins() override {
        objectsSeen_ = true;
        if (objectBytes_ != 0 || !fixed_.allRead()) return;
        fixed_.writeAndForget(*this);
        frontBytes_ = objectBytes_;
    }

    void object(std::size_t index, JsonValue value) override {
        index_ = index;
        record_.clear();
        shape_.reset();
        if (objectBytes_ > sds::layout::kLargestDatabase) return;
        const Place objects = document_.member("objects");
        shape_ = writeObjectFromJson(value, objects.element(index), record_);
    }

    void keepObject() override {
        ++objectsGiven_;
        if (objectBytes_ > sds::layout::kLargestDatabase) {
            const Place objects = document_.member("objects");
            if (!tooLarge_) {
                objects.element(index_).problem("the database grows larger than any save database");
            }
            tooLarge_ = true;
            return;
        }
        // Once the document is known to be wrong, its objects are only checked.
        if (problems_.any()) return;
        append(record_);
        if (shape_) shapes_.push_back(*shape_);
    }

    std::optional<JsonValue> part(std::string_view name) const {
        for (const auto& [known, part] : parts_) {
            if (known == name && part && !part->at(0).isNull()) return part->at(0);
        }
        return std::nullopt;
    }
    bool overflowing() const override { return tooLarge_; }
    bool objectListSeen() const { return objectsSeen_; }
    std::int64_t objectCount() const { return objectsGiven_; }
    const std::vector<ObjectShape>& shapes() const { return shapes_; }
    const FixedParts& fixed() const { return fixed_; }

    // The database's bytes: the fixed records, then the objects.
    sds::ByteBuffer databaseBytes() {
        if (frontBytes_ == 0) {
            // The fixed records came after the objects: they are written
            // after them, then the two turned round.
            const std::size_t objects = objectBytes_;
            fixed_.writeAndForget(*this);
            const auto begin = objects_.data();
            std::rotate(begin, begin + objects, begin + objectBytes_);
        }
        objects_.resize(objectBytes_);
        objectBytes_ = 0;
        frontBytes_ = 0;
        return std::move(objects_);
    }

  private:
    DocumentProblems& problems_;
    // The members kept for the end.
    std::array<std::pair<std::string_view, std::optional<JsonTree>>, 2> parts_{{
        {"schema_version", std::nullopt},
        {"reading", std::nullopt},
    }};
    void handOn(Bytes& bytes) override {
        append(bytes);
        bytes.clear();
    }
    // Grows by doubling, its first objectBytes_ bytes in use.
    void append(const Bytes& bytes) {
        const std::size_t needed = objectBytes_ + bytes.size();
        if (needed > objects_.size()) objects_.resize(std::max(needed, 2 * objects_.size()));
        std::copy(bytes.begin(), bytes.end(), objects_.data() + objectBytes_);
        objectBytes_ = needed;
    }

    FixedParts fixed_;
    sds::ByteBuffer objects_;
    std::size_t objectBytes_ = 0;
    // The fixed records written before the objects.
    std::size_t frontBytes_ = 0;
    const Place document_{problems_};
    // The object being written: its index, bytes and shape.
    std::size_t index_ = 0;
    Bytes record_;
    std::optional<ObjectShape> shape_;
    std::vector<ObjectShape> shapes_;
    std::int64_t objectsGiven_ = 0;
    bool objectsSeen_ = false;
    std::atomic<bool> tooLarge_ = false;
};

std::optional<JsonValue> requiredPart(const DocumentToDatabase& parts, std::string_view name,
                                      DocumentProblems& problems) {
    std::optional<JsonValue> value = parts.part(name);
    if (!value) problems.add(name, "missing");
    return value;
}

// Why the document cannot give a database at all, or nothing.
std::string refusalOf(const DocumentToDatabase& parts, DocumentProblems& problems) {
    const std::optional<JsonValue> version = requiredPart(parts, "schema_version", problems);
    if (version && !(version->isInt64() && version->int64Value() == kJsonSchemaVersion)) {
        return "schema_version is " + shownValue(*version) + ": only documents of version " +
               std::to_string(kJsonSchemaVersion) +
               " can be read; write the document again with --json";
    }
    const std::optional<JsonValue> reading = requiredPart(parts, "reading", problems);
    if (!reading) return {};
    JsonValue complete = *reading;
    if (reading->isObject() && reading->find("complete", complete) && complete.isBool() &&
        !complete.boolValue()) {
        return "The document describes a database that was not read completely "
               "(reading.complete is false): its unread bytes belong to no record, so it cannot "
               "be written back";
    }
    return {};
}

std::string kindName(ObjectKind kind) {
    return kindNames(kind).one;
}

// The problem of an object that reads back otherwise than the document
// describes it, or nothing.
template <typename Record>
std::optional<std::size_t> tailReadBack(const ObjectSlot& slot, const SessionState& session) {
    const Loaded<Record> record = load<Record>(slot, session);
    // Nothing is returned for a record that does not load, and readBackProblem then makes no
    // comparison of tails.
    if (!record) return std::nullopt;
    return record->tail.size();
}

// How many bytes the tail of the object as read back takes.
std::optional<std::size_t> tailBytesReadBack(const ObjectSlot& slot, const SessionState& session) {
    switch (slot.kind) {
        case ObjectKind::PreparedMissions:
            return tailReadBack<tPreparedMissions>(slot, session);
        case ObjectKind::News:
            return tailReadBack<tNewsStory>(slot, session);
        case ObjectKind::Character:
            return tailReadBack<tServCharacter>(slot, session);
        case ObjectKind::Ship:
            return tailReadBack<tShip>(slot, session);
        case ObjectKind::Auction:
            return tailReadBack<tAuctionItem>(slot, session);
        // This kind has no record type here and so no tail to measure.
        case ObjectKind::Other:
            break;
    }
    return std::nullopt;
}

// Compares the character as loaded with what the document gave, and reports only the first
// difference. The session takes part in loading, so the same bytes can read back differently under
// another campaign.
std::string characterProblem(const tServCharacter& c, const ObjectShape& shape) {
    // shape.aiCaptain stands for a document that gave human as null, so the message tells which
    // way round the two disagree.
    if (c.isAiCaptain != shape.aiCaptain) {
        return shape.aiCaptain ? "human is null, but the campaign makes this captain human"
                               : "human is given, but the campaign makes this captain an AI "
                                 "captain; give null";
    }
    // The counts in the record decide how many entries are read back. If the document lists three
    // bids but its bid count says 2, two come back, and 2 against 3 is reported here.
    if (c.layoutStyle != shape.layout || c.bids.size() != shape.bids ||
        c.ships.size() != shape.ships) {
        return "written as given, it reads back with other lists; check layout, unknown_2, "
               "unknown_3 (the bid count) and has_ship_count_word";
    }
    return {};
}

// The problem of an object that reads back otherwise than the document
// describes it, or nothing.
// A problem of an object as it reads back: the member of its framing that
// holds it, if any ("record.class_tag"), and the line.
struct ReadBackProblem {
    std::string member;
    std::string what;
};

// The problem of an object whose framing, written as given, does not frame
// it as the document describes it.
ReadBackProblem framingProblem(const ObjectSlot& slot, const ObjectShape& shape) {
    if (slot.kind != shape.kind) {
        return {"record.class_tag", "written as given, it reads back as " + kindName(slot.kind) +
                                        ", not " + kindName(shape.kind)};
    }
    if (shape.otherTag) {
        return {"record.class_tag", "written as given, it is not the class tag a " +
                                        kindName(shape.kind) + " is written with (" +
                                        quotedDocumentText(std::string(canonicalTag(shape.kind))) +
                                        ")"};
    }
    return {"record.declared_size", "written as given, its size words do not frame it"};
}

// The problem of an object that reads back otherwise than the document
// describes it, or nothing.
ReadBackProblem readBackProblem(const ObjectSlot& slot, const ObjectShape& shape,
                                const SessionState& session) {
    if (shape.unparsed) {
        if (shape.objectIdGiven && shape.objectId != objectId(slot)) {
            return {"object_id", std::to_string(shape.objectId) + " is derived from bytes (" +
                                     std::to_string(objectId(slot)) + "); change bytes instead"};
        }
        return {};
    }
    if (slot.kind != shape.kind || slot.holdsRecord()) return framingProblem(slot, shape);
    if (shape.kind == ObjectKind::Character) {
        if (const Loaded<tServCharacter> c = load<tServCharacter>(slot, session)) {
            std::string problem = characterProblem(*c, shape);
            // How a character reads follows its size, so a size that does
            // not frame it is the cause.
            if (!problem.empty() && !shape.framesExactly) {
                return {"record.declared_size",
                        "written as given, it does not frame the record, which reads back "
                        "otherwise; it follows record.variable_bytes_as_read and the record's "
                        "texts"};
            }
            if (!problem.empty()) return {{}, problem};
        }
    }
    const std::optional<std::size_t> tail = tailBytesReadBack(slot, session);
    if (tail && *tail != shape.tailBytes) {
        return {"record.declared_size",
                tailReadBackProblem(*tail, shape.tailBytes, shape.variableBytes)};
    }
    return {};
}

std::string objectPath(std::size_t index) {
    return "objects[" + std::to_string(index) + ']';
}

// The problems of the objects `from` to `to` (not included) as they read
// back; false when one reads back as another kind, which frames the objects
// after it otherwise.
bool readBackRange(const SaveDatabase& db, const std::vector<ObjectShape>& shapes, std::size_t from,
                   std::size_t to, DocumentProblems& problems) {
    for (std::size_t i = from; i < to; ++i) {
        const ReadBackProblem problem = readBackProblem(db.objects[i], shapes[i], db.session);
        if (problem.what.empty()) continue;
        const std::string path = objectPath(i);
        problems.add(problem.member.empty() ? path : path + '.' + problem.member, problem.what);
        if (!shapes[i].unparsed && db.objects[i].kind != shapes[i].kind) return false;
    }
    return true;
}

// The problems of the first `count` objects as they read back, in their
// order; the later half is read on a second thread where one can be had.
bool readBackAcross(const SaveDatabase& db, const std::vector<ObjectShape>& shapes,
                    std::size_t count, DocumentProblems& problems) {
    const std::size_t half = count / 2;
    DocumentProblems later;
    bool earlierFramed = false;
    bool laterFramed = false;
    sds::runBeside([&] { earlierFramed = readBackRange(db, shapes, 0, half, problems); },
                   [&] { laterFramed = readBackRange(db, shapes, half, count, later); });
    if (!earlierFramed) return false;
    problems.addAll(later);
    return laterFramed;
}

// Reads the written database again: each record must read back as the
// document describes it, so that a count, a layout or a tail that disagrees
// with the rest of its record cannot be written.
void checkReadBack(const DatabaseRead& read, const DocumentToDatabase& parts,
                   DocumentProblems& problems) {
    const SaveDatabase& db = read.db();
    if (read.result().outcome == ReadOutcome::FixedPartBroken) {
        problems.add("header", "written as given, the fixed records do not read back (" +
                                   read.result().problem + "); check their tails and size words");
        return;
    }
    const auto given = static_cast<std::size_t>(parts.objectCount());
    // The reader reads no further than a count it can trust.
    if (db.objects.size() < given && taggedObjectsDeclared(db) < static_cast<std::int64_t>(given)) {
        problems.add(
            "header.object_count",
            std::to_string(db.header.objectCount) + " counts fewer records than the " +
                std::to_string(fixedRecordCount(db.map) + static_cast<std::int64_t>(given)) +
                " the document holds; the objects after them would not be read");
        return;
    }
    const std::size_t readBack = std::min(given, db.objects.size());
    if (!readBackAcross(db, parts.shapes(), readBack, problems)) return;
    if (readBack < given || read.result().outcome != ReadOutcome::Complete) {
        problems.add(objectPath(readBack),
                     "written as given, the objects from here on do not read "
                     "back; check the tail and the size words of the one before");
    }
}

// How many bytes the file holds, or 0 when that cannot be told (a pipe).
std::uint64_t documentBytesOf(const std::string& name) {
    std::error_code error;
    // The overload with an error code does not throw. A failure is harmless, as the size serves
    // only to reserve memory.
    const std::uintmax_t size = std::filesystem::file_size(sds::platform::pathOf(name), error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// The database the document `source` of about `documentBytes` describes;
// `name` names it in messages.
DatabaseFromJson databaseFrom(const DocumentSource& source, std::uint64_t documentBytes,
                              const std::string& name) {
    DatabaseFromJson made;
    DocumentToDatabase parts(made.problems, documentBytes);
    std::string syntax;
    switch (readJsonDocument(source, parts, made.problems, syntax)) {
        case DocumentRead::Read:
            break;
        case DocumentRead::Unreadable:
            made.outcome = DocumentOutcome::CannotOpen;
            return made;
        case DocumentRead::NotJson:
            made.refusal = name + " is no JSON document: " + syntax;
            return made;
    }
    made.refusal = refusalOf(parts, made.problems);
    if (!made.refusal.empty()) return made;
    if (!parts.objectListSeen()) made.problems.add("objects", "missing");
    parts.fixed().told(made.problems);
    if (made.problems.any()) return made;

    DatabaseRead read(InputFile(parts.databaseBytes()));
    checkReadBack(read, parts, made.problems);
    if (made.problems.any()) return made;
    addPastSizeCautions(read.notes(), parts.fixed(), parts.shapes(), made.cautions);
    made.database.emplace(std::move(read));
    made.outcome = DocumentOutcome::Database;
    return made;
}

}  // namespace

DatabaseFromJson databaseFromJson(const std::string& name) {
    const sds::platform::ReadingFile file(sds::platform::openFile(name, "rb"));
    if (!file) {
        DatabaseFromJson made;
        made.outcome = DocumentOutcome::CannotOpen;
        return made;
    }
    // The lambda refers to the local `file`, which stays open until databaseFrom has returned.
    return databaseFrom(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            const std::size_t got = std::fread(into.data(), 1, into.size(), file.get());
            // fread gives a short count both at the end of the file and on an error, and ferror
            // tells them apart: nothing is returned for an error, the count, possibly 0, for the
            // end.
            if (got < into.size() && std::ferror(file.get()) != 0) return std::nullopt;
            return got;
        },
        documentBytesOf(name), name);
}

DatabaseFromJson databaseFromJsonText(std::string_view document) {
    // The lambda shortens `document` itself as it hands out pieces, so each call goes on where the
    // last one stopped, and once the text is used up it gives 0. The size passed below is still
    // that of the whole text, because the lambda first runs inside databaseFrom.
    return databaseFrom(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            const std::size_t got = std::min(into.size(), document.size());
            std::copy_n(document.data(), got, into.data());
            document.remove_prefix(got);
            return got;
        },
        document.size(), "The document");
}

}  // namespace dbmaint
