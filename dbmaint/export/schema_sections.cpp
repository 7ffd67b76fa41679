/*
 * Keeps notes under dotted paths and applies them while a record's sections are turned into
 * schemas. Each nested SchemaSections shares the same notes and carries a longer path, so a member
 * is looked up by where it stands in the record.
 */
#include "schema_sections.h"

#include <algorithm>

namespace dbmaint {

SchemaNotes& SchemaNotes::describe(std::string_view path, std::string text) {
    descriptions_.emplace_back(path, std::move(text));
    return *this;
}

SchemaNotes& SchemaNotes::refer(std::string_view path, std::string_view definition) {
    definitions_.emplace_back(path, definition);
    return *this;
}

// The first note given for a path wins. The pointer leads into the vector, so a later describe()
// may invalidate it.
const std::string* SchemaNotes::description(std::string_view path) const {
    const auto found = std::find_if(descriptions_.begin(), descriptions_.end(),
                                    [&](const auto& note) { return note.first == path; });
    return found == descriptions_.end() ? nullptr : &found->second;
}

std::string_view SchemaNotes::definition(std::string_view path) const {
    const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                    [&](const auto& note) { return note.first == path; });
    return found == definitions_.end() ? std::string_view{} : std::string_view(found->second);
}

void SchemaNotes::redescribe(ObjectSchema& object, std::string_view path) const {
    // The closing dot keeps "drones" from matching "drones_total". For "drones.label" the
    // remainder "label" is the member whose existing description is replaced.
    const std::string prefix = std::string(path) + '.';
    for (const auto& [noted, text] : descriptions_) {
        if (noted.starts_with(prefix)) object[noted.substr(prefix.size())].at("description") = text;
    }
}

SchemaValue SchemaSections::runSchema(std::string_view name, std::size_t blockSize) const {
    const std::string path = pathOf(name);
    // Serves only to look up notes one level deeper, such as the path of `name` followed by
    // ".offset"; nothing is added to the object it borrows.
    const SchemaSections runs(schemaObject(), notes_, path);
    ObjectSchema run;
    // Each byte takes two digits and a run holds at least one byte: a block of 4 bytes allows
    // offsets 0 to 3 and 2 to 8 digits.
    run.member("offset",
               runs.noted("offset", integerSchema(0, static_cast<std::int64_t>(blockSize) - 1)))
        .member(
            "bytes",
            runs.noted("bytes", refTo("hex").add("minLength", 2).add("maxLength", 2 * blockSize)));
    return run.schema();
}

// At the top level the path is empty and the name stands alone, without a leading dot.
std::string SchemaSections::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + '.' + std::string(name);
}

std::string SchemaSections::descriptionOf(std::string_view name) const {
    const std::string* text = notes_.description(pathOf(name));
    return text ? *text : std::string();
}

SchemaValue SchemaSections::noted(std::string_view name, SchemaValue schema) const {
    const std::string* text = notes_.description(pathOf(name));
    return text ? described(std::move(schema), *text) : std::move(schema);
}

}  // namespace dbmaint
