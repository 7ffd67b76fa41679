// The schema and the import run on one description of a ship's sections: every
// number the schema bounds within a ship, the import reads back at either
// bound and names one past either at the member, with the schema's bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/database_read.h"
#include "example_databases.h"
#include "export/database_json.h"
#include "export/document_schema.h"
#include "export/reading_facts.h"
#include "import/database_from_json.h"
#include "test_support.h"

namespace {

using dbmaint::SchemaValue;

// A number the schema bounds, at its path in the ship's object: member
// names, "[0]" for the first element of a list.
struct Bounded {
    std::vector<std::string> path;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

std::string scalarText(const SchemaValue& value) {
    std::string text = value.text();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool isObject(const SchemaValue& value) {
    return value.isObject();
}

bool hasMember(const SchemaValue& object, const std::string& name) {
    if (!isObject(object)) return false;
    for (const auto& member : object.members()) {
        if (member.first == name) return true;
    }
    return false;
}

// The schema a "$ref" names, or the schema itself.
const SchemaValue& resolved(const SchemaValue& schema, const SchemaValue& defs) {
    if (!hasMember(schema, "$ref")) return schema;
    const std::string ref = scalarText(schema.at("$ref"));  // "#/$defs/byte", quoted
    const std::string prefix = "\"#/$defs/";
    return resolved(defs.at(ref.substr(prefix.size(), ref.size() - prefix.size() - 1)), defs);
}

void collectBounded(const SchemaValue& schema, const SchemaValue& defs,
                    std::vector<std::string> path, std::vector<Bounded>& found) {
    const SchemaValue& plain = resolved(schema, defs);
    if (hasMember(plain, "minimum") && hasMember(plain, "maximum")) {
        found.push_back({path, std::stoll(scalarText(plain.at("minimum"))),
                         std::stoll(scalarText(plain.at("maximum")))});
        return;
    }
    if (hasMember(plain, "items") && isObject(plain.at("items"))) {
        path.emplace_back("[0]");
        collectBounded(plain.at("items"), defs, path, found);
        return;
    }
    if (!hasMember(plain, "properties")) return;
    for (const auto& [name, member] : plain.at("properties").members()) {
        if (name == "record") continue;  // the framing, which frames the object as a whole
        std::vector<std::string> inner = path;
        inner.push_back(name);
        collectBounded(member, defs, inner, found);
    }
}

std::string shownPath(const std::vector<std::string>& path) {
    std::string shown;
    for (const std::string& step : path)
        shown += step == "[0]" || shown.empty() ? step : "." + step;
    return shown;
}

// The document with the number at `path` in the object that begins at
// `object` replaced by `value`: each step is the first of its name after the
// one before.
std::string withNumber(std::string document, std::size_t object,
                       const std::vector<std::string>& path, std::int64_t value) {
    std::size_t at = object;
    for (const std::string& step : path) {
        if (step == "[0]") continue;
        at = document.find("\"" + step + "\":", at);
        EXPECT_NE(at, std::string::npos) << step;
        if (at == std::string::npos) return document;
        at += step.size() + 3;
    }
    const std::size_t end = document.find_first_of(",}]", at);
    document.replace(at, end - at, std::to_string(value));
    return document;
}

std::vector<std::string> problemLines(const std::string& document) {
    const dbmaint::DatabaseFromJson made = dbmaint::databaseFromJsonText(document);
    std::ostringstream text;
    made.problems.say(text);
    std::vector<std::string> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool anyLineStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

// The document of the multiplayer example, and where its first ship with
// drone hardpoints begins and its place among the objects.
struct ShipInDocument {
    std::string document;
    std::size_t begin = 0;
    std::string place;  // "objects[9]"
};

ShipInDocument shipWithHardpoints() {
    const dbmaint::DatabaseRead read =
        testing_support::readDatabase(fixture::multiplayerExample().build());
    std::ostringstream json;
    dbmaint::writeDatabaseJson(
        read.db(), dbmaint::readingFacts(read.bytes(), read.result(), read.notes()), json);
    ShipInDocument ship{json.str(), 0, {}};
    const std::string opening = "{\"kind\":\"ship\"";
    ship.begin = ship.document.rfind(opening, ship.document.find("\"hardpoints\":[{"));
    const std::size_t objects = ship.document.find("\"objects\":[");
    std::size_t index = 0;
    for (std::size_t at = ship.document.find("{\"kind\":\"", objects); at < ship.begin;
         at = ship.document.find("{\"kind\":\"", at + 1))
        ++index;
    ship.place = "objects[" + std::to_string(index) + "]";
    return ship;
}

TEST(ShipSectionsBounds, AreTheSchemasInTheImport) {
    const SchemaValue schema = dbmaint::documentSchema();
    const SchemaValue& defs = schema.at("$defs");
    std::vector<Bounded> bounded;
    collectBounded(defs.at("ship"), defs, {}, bounded);
    const ShipInDocument ship = shipWithHardpoints();
    ASSERT_NE(ship.begin, std::string::npos);
    bool sawPlace = false;
    for (const Bounded& b : bounded) {
        const std::string member = ship.place + "." + shownPath(b.path);
        SCOPED_TRACE(member);
        sawPlace = sawPlace || shownPath(b.path) == "drones.hardpoints[0].place";
        for (const std::int64_t within : {b.minimum, b.maximum}) {
            const auto lines = problemLines(withNumber(ship.document, ship.begin, b.path, within));
            EXPECT_FALSE(anyLineStartsWith(lines, member + ":")) << within;
        }
        for (const std::int64_t outside : {b.minimum - 1, b.maximum + 1}) {
            const auto lines = problemLines(withNumber(ship.document, ship.begin, b.path, outside));
            EXPECT_TRUE(anyLineStartsWith(lines, member + ": " + std::to_string(outside) +
                                                     " is outside " + std::to_string(b.minimum) +
                                                     " to " + std::to_string(b.maximum)))
                << outside;
        }
    }
    EXPECT_TRUE(sawPlace);
}

}  // namespace
