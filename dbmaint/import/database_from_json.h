#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "../core/database_read.h"
#include "document_problems.h"

namespace dbmaint {

enum class DocumentOutcome {
    Database,     // `database` holds what the document describes
    CannotOpen,   // the document cannot be opened or read
    NotADatabase  // `refusal` says why in one line, or `problems` list what is wrong
};

struct DatabaseFromJson {
    DocumentOutcome outcome = DocumentOutcome::NotADatabase;
    std::string refusal;
    DocumentProblems problems;
    // What the database written as given holds that every mode names, at
    // the members that give it: records whose fields run past their size.
    DocumentProblems cautions;
    // The database's bytes as the document describes them, read again as
    // every mode reads a database.
    std::optional<DatabaseRead> database;
};

// Reads the JSON document `name` (UTF-8) and makes the save database it
// describes. The document is checked whole, and the database made only when
// it holds no problem.
DatabaseFromJson databaseFromJson(const std::string& name);
// The same for a document in memory.
DatabaseFromJson databaseFromJsonText(std::string_view document);

}  // namespace dbmaint
