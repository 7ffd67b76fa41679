#pragma once

#include <ostream>

#include "../core/save_database.h"
#include "reading_facts.h"

namespace dbmaint {

// Writes the whole database as one JSON document, as it goes: the schema
// version, what reading the file told, the header, the campaign settings,
// the map with every hex, the political tensions and every object, one line
// for each hex and each object. Only a piece of the text is held at a time.
void writeDatabaseJson(const SaveDatabase& db, const ReadingFacts& reading, std::ostream& out);

}  // namespace dbmaint
