/*
 * Adds members to the schema while remembering the last one that holds record bytes, so that
 * unparsed bytes can be described by their neighbours. Derived members bypass that memory and are
 * never named as a neighbour.
 */
#include "schema_fields.h"

namespace dbmaint {

void SchemaFields::add(std::string_view name, SchemaValue schema) {
    addDerived(name, std::move(schema));
    // Completes the text of opening bytes: one byte after "the object id", followed by a field
    // "turn", becomes "The byte after the object id, before turn." Clearing the name keeps later
    // fields from rewriting it.
    if (!bytesBeforeNext_.empty()) {
        object_[bytesBeforeNext_].at("description") =
            descriptionBeforeNext_ + "before " + std::string(name) + ".";
        bytesBeforeNext_.clear();
    }
    previousField_ = name;
}

void SchemaFields::addDerived(std::string_view name, SchemaValue schema) {
    object_.member(name, std::move(schema));
}

void SchemaFields::addBytes(std::string_view name, std::size_t count) {
    const std::string counted = count == 1 ? "The byte" : "The " + countWord(count) + " bytes";
    if (!previousField_.empty()) {
        add(name, hexSchema(count, counted + " after " + previousField_ + "."));
        return;
    }
    // The first field: after what precedes the fields, and before the next
    // field once there is one.
    const std::string after = fileBefore_.empty() ? "" : " after " + fileBefore_;
    add(name, hexSchema(count, counted + after + "."));
    // Set only after add(), which would otherwise take these bytes for their own next field.
    bytesBeforeNext_ = name;
    descriptionBeforeNext_ = counted + (after.empty() ? " " : after + ", ");
}

}  // namespace dbmaint
