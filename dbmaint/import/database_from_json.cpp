#include "database_from_json.h"

#include <cstdio>
#include <vector>

#include "../core/byte_cursor.h"
#include "../core/db_writer.h"
#include "../core/object_lookup.h"
#include "../core/object_reader.h"
#include "../core/serv_character.h"
#include "file_names.h"
#include "json_document.h"
#include "record_layout.h"
#include "records_from_json.h"

namespace dbmaint {

namespace json = boost::json;

namespace {

// What an object of the document must read back as, once written.
struct ObjectShape {
    ObjectKind kind = ObjectKind::Other;
    bool unparsed = false;
    std::size_t tailBytes = 0;
    // Characters: what the campaign and the layout decide when it is read.
    bool aiCaptain = false;
    LayoutStyle layout = LayoutStyle::Build36;
    std::size_t bids = 0;
    std::size_t ships = 0;
};

template <typename Record>
std::size_t tailBytesOf(const ObjectSlot& slot) {
    const Record* record = recordOf<Record>(slot);
    return record != nullptr ? record->tail.size() : 0;
}

ObjectShape shapeOf(const ObjectFromJson& object) {
    ObjectShape shape;
    shape.kind = object.slot.kind;
    shape.unparsed = !object.slot.holdsRecord();
    switch (shape.kind) {
        case ObjectKind::PreparedMissions:
            shape.tailBytes = tailBytesOf<tPreparedMissions>(object.slot);
            break;
        case ObjectKind::News:
            shape.tailBytes = tailBytesOf<tNewsStory>(object.slot);
            break;
        case ObjectKind::Character:
            if (const auto* c = recordOf<tServCharacter>(object.slot)) {
                shape.tailBytes = c->tail.size();
                shape.aiCaptain = c->isAiCaptain;
                shape.layout = c->layoutStyle;
                shape.bids = c->bids.size();
                shape.ships = c->ships.size();
            }
            break;
        case ObjectKind::Ship:
            shape.tailBytes = tailBytesOf<tShip>(object.slot);
            break;
        case ObjectKind::Auction:
            shape.tailBytes = tailBytesOf<tAuctionItem>(object.slot);
            break;
        case ObjectKind::Other:
            break;
    }
    return shape;
}

// Takes the parts of the document as they are read: the objects are
// written out one by one, the other parts kept for the end.
class DocumentToDatabase : public DocumentParts {
  public:
    explicit DocumentToDatabase(DocumentProblems& problems) : problems_(problems) {}

    void member(std::string_view name, json::value value) override {
        if (name == "objects") {
            problems_.add("objects", shownValue(value) + " is not a list");
            return;
        }
        for (auto& [known, part] : parts_) {
            if (known == name) {
                part = std::move(value);
                return;
            }
        }
        problems_.add(pathMember(name), "no such member");
    }

    void objectListBegins() override { objectsSeen_ = true; }

    void object(std::size_t index, json::value value) override {
        const Place place{"objects[" + std::to_string(index) + ']', problems_};
        const std::int64_t before = problems_.count();
        std::optional<ObjectFromJson> object = objectFromJson(value, place);
        ++objectsGiven_;
        // Once the document is known to be wrong, nothing more is written.
        if (!object || problems_.count() != before || problems_.any()) return;
        if (objects_.size() > sds::layout::kLargestDatabase) {
            if (!tooLarge_) place.problem("the database grows larger than any save database");
            tooLarge_ = true;
            return;
        }
        if (object->slot.holdsRecord()) {
            ByteSink sink(objects_);
            writeObject(sink, object->slot);
        } else {
            objects_.insert(objects_.end(), object->unparsed.begin(), object->unparsed.end());
        }
        shapes_.push_back(shapeOf(*object));
    }

    const json::value* part(std::string_view name) const {
        for (const auto& [known, part] : parts_) {
            if (known == name && !part.is_null()) return &part;
        }
        return nullptr;
    }
    bool objectListSeen() const { return objectsSeen_; }
    std::int64_t objectCount() const { return objectsGiven_; }
    const std::vector<ObjectShape>& shapes() const { return shapes_; }
    Bytes& objectBytes() { return objects_; }

  private:
    DocumentProblems& problems_;
    std::array<std::pair<std::string_view, json::value>, 6> parts_{{
        {"schema_version", nullptr},
        {"reading", nullptr},
        {"header", nullptr},
        {"campaign", nullptr},
        {"map", nullptr},
        {"political", nullptr},
    }};
    Bytes objects_;
    std::vector<ObjectShape> shapes_;
    std::int64_t objectsGiven_ = 0;
    bool objectsSeen_ = false;
    bool tooLarge_ = false;
};

struct FixedRecords {
    tPrelimData header;
    tCampaignObject campaign;
    tMapObject map;
    HexArray hexes;
    tPoliticalObject political;
};

const json::value* requiredPart(const DocumentToDatabase& parts, std::string_view name,
                                DocumentProblems& problems) {
    const json::value* value = parts.part(name);
    if (value == nullptr) problems.add(name, "missing");
    return value;
}

FixedRecords fixedRecordsFromJson(const DocumentToDatabase& parts, DocumentProblems& problems) {
    FixedRecords fixed;
    if (const json::value* value = requiredPart(parts, "header", problems)) {
        fixed.header = headerFromJson(*value, {"header", problems});
    }
    if (const json::value* value = requiredPart(parts, "campaign", problems)) {
        fixed.campaign = campaignFromJson(*value, {"campaign", problems});
    }
    if (const json::value* value = requiredPart(parts, "map", problems)) {
        fixed.map = mapFromJson(*value, {"map", problems});
        fixed.hexes = hexesFromJson(*value, fixed.map, {"map", problems});
    }
    if (const json::value* value = requiredPart(parts, "political", problems)) {
        fixed.political = politicalFromJson(*value, {"political", problems});
    }
    return fixed;
}

// Why the document cannot give a database at all, or nothing.
std::string refusalOf(const DocumentToDatabase& parts, DocumentProblems& problems) {
    const json::value* version = requiredPart(parts, "schema_version", problems);
    if (version != nullptr &&
        !(version->is_int64() && version->get_int64() == kJsonSchemaVersion)) {
        return "schema_version is " + shownValue(*version) + ": only documents of version " +
               std::to_string(kJsonSchemaVersion) +
               " can be read; write the document again with --json";
    }
    const json::value* reading = requiredPart(parts, "reading", problems);
    if (reading == nullptr) return {};
    const json::object* facts = reading->if_object();
    const json::value* complete = facts != nullptr ? facts->if_contains("complete") : nullptr;
    if (complete != nullptr && complete->is_bool() && !complete->get_bool()) {
        return "The document describes a database that was not read completely "
               "(reading.complete is false): its unread bytes belong to no record, so it cannot "
               "be written back";
    }
    return {};
}

// The database's bytes: the fixed records, then the objects.
sds::ByteBuffer databaseBytes(const FixedRecords& fixed, const Bytes& objects) {
    Bytes bytes;
    ByteSink sink(bytes);
    write(sink, fixed.header);
    write(sink, fixed.campaign);
    write(sink, fixed.map);
    for (const tMetaMapHex& hex : fixed.hexes) write(sink, hex);
    write(sink, fixed.political);
    sds::ByteBuffer buffer(bytes.size() + objects.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    std::copy(objects.begin(), objects.end(), buffer.data() + bytes.size());
    return buffer;
}

std::string kindName(ObjectKind kind) {
    return kindNames(kind).one;
}

// The problem of an object that reads back otherwise than the document
// describes it, or nothing.
std::string readBackProblem(const ObjectSlot& slot, const ObjectShape& shape,
                            const SessionState& session) {
    if (shape.unparsed) return {};
    if (slot.kind != shape.kind) {
        return "written as given, it reads back as " + kindName(slot.kind) + ", not " +
               kindName(shape.kind) + "; check record.class_tag";
    }
    if (slot.holdsRecord()) {
        return "written as given, its size words or its class tag do not frame it; check "
               "record.declared_size, record.size_copy and record.class_tag";
    }
    if (shape.kind == ObjectKind::Character) {
        const Loaded<tServCharacter> c = load<tServCharacter>(slot, session);
        if (c && c->isAiCaptain != shape.aiCaptain) {
            return std::string("ai_captain is ") + (shape.aiCaptain ? "true" : "false") +
                   ", but the campaign's single-player captain makes it " +
                   (c->isAiCaptain ? "true" : "false");
        }
        if (c && (c->layoutStyle != shape.layout || c->bids.size() != shape.bids ||
                  c->ships.size() != shape.ships || c->tail.size() != shape.tailBytes)) {
            return "written as given, it reads back with other lists; check layout, unknown_2, "
                   "unknown_3 (the bid count) and has_ship_count_word";
        }
        return {};
    }
    return {};
}

void checkReadBack(const DatabaseRead& read, const DocumentToDatabase& parts,
                   DocumentProblems& problems) {
    const SaveDatabase& db = read.db();
    const auto given = static_cast<std::size_t>(parts.objectCount());
    if (read.result().outcome != ReadOutcome::Complete || db.objects.size() != given) {
        problems.add("header.object_count", std::to_string(db.header.objectCount) +
                                                " records are declared; the document holds " +
                                                std::to_string(given) + " objects besides the " +
                                                std::to_string(fixedRecordCount(db.map)) +
                                                " fixed records");
        return;
    }
    for (std::size_t i = 0; i < given; ++i) {
        const std::string problem = readBackProblem(db.objects[i], parts.shapes()[i], db.session);
        if (!problem.empty()) problems.add("objects[" + std::to_string(i) + ']', problem);
    }
}

// The database the document `source` describes; `name` names it in messages.
DatabaseFromJson databaseFrom(const DocumentSource& source, const std::string& name) {
    DatabaseFromJson made;
    DocumentToDatabase parts(made.problems);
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
    const FixedRecords fixed = fixedRecordsFromJson(parts, made.problems);
    if (made.problems.any()) return made;

    DatabaseRead read(InputFile(databaseBytes(fixed, parts.objectBytes())));
    parts.objectBytes() = Bytes();
    checkReadBack(read, parts, made.problems);
    if (made.problems.any()) return made;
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
    return databaseFrom(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            const std::size_t got = std::fread(into.data(), 1, into.size(), file.get());
            if (got < into.size() && std::ferror(file.get()) != 0) return std::nullopt;
            return got;
        },
        name);
}

DatabaseFromJson databaseFromJsonText(std::string_view document) {
    return databaseFrom(
        [&](std::span<char> into) -> std::optional<std::size_t> {
            const std::size_t got = std::min(into.size(), document.size());
            std::copy_n(document.data(), got, into.data());
            document.remove_prefix(got);
            return got;
        },
        "The document");
}

}  // namespace dbmaint
