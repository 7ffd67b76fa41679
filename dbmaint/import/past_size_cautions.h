#pragma once

#include <vector>

#include "../core/read_notes.h"
#include "document_problems.h"
#include "fixed_parts.h"
#include "records_from_json.h"

namespace dbmaint {

// Each record of the database written as the document gives it whose fields
// run past its declared size, at the member that sets that size, with the
// size its fields take: "objects[12].record.declared_size: written as given,
// its fields run 8 bytes past its declared size of 227; they take 235".
void addPastSizeCautions(const ReadNotes& notes, const FixedParts& fixed,
                         const std::vector<ObjectShape>& shapes, DocumentProblems& cautions);

}  // namespace dbmaint
