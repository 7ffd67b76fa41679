/*
 * Decides whether an output name may be used, answering with the sentence that refuses it or with
 * an empty string. File identity is compared first, and an existing file's leading bytes are read
 * only where that settles nothing. Side outputs must spare a save database, while a new database
 * must spare what it was made from and the info files written beside it.
 */
#include "output_guard.h"

#include <fstream>

#include "file_names.h"
#include "file_platform.h"
#include "info_files.h"
#include "save_database.h"

namespace dbmaint {

namespace {

// The first bytes of a regular file, as many as tell a save database.
Bytes startOf(const std::string& name) {
    std::ifstream existing(sds::platform::pathOf(name), std::ios::binary);
    Bytes start(kSaveDatabaseSignatureBytes);
    existing.read(reinterpret_cast<char*>(start.data()),
                  static_cast<std::streamsize>(start.size()));
    // A file shorter than the signature leaves zeros at the end of the buffer; cutting to the
    // count read keeps them from passing as content, and an empty file gives no bytes.
    start.resize(static_cast<std::size_t>(existing.gcount()));
    return start;
}

}  // namespace

std::string reasonNotToWrite(const std::string& what, const std::string& outputName,
                             const std::string& inputName) {
    // Tested before any content, so the input is refused even when its first bytes do not look
    // like a save database.
    if (sds::platform::isSameFile(outputName, inputName)) {
        return "The " + what + " would replace the input database " + inputName + "; a " + what +
               " is never written over a save database";
    }
    // Only a regular file can hold a database; opening a pipe or a terminal
    // to look would wait for input.
    if (!sds::platform::isRegularFile(outputName)) return {};
    if (looksLikeSaveDatabase(startOf(outputName))) {
        return "The " + what + " would replace " + outputName +
               ", which holds a save database; a " + what +
               " is never written over a save database";
    }
    return {};
}

std::string infoFileClash(const std::string& outputName) {
    for (const char* infoFile : {kCampInfoName, kVersionInfoName}) {
        if (sds::platform::isSameTarget(outputName, infoFile)) {
            return std::string("The output database ") + outputName + " would be the " + infoFile +
                   " this run writes beside it; give the database another name";
        }
    }
    return {};
}

std::string reasonNotToReplaceInputs(const std::string& outputName,
                                     const std::vector<std::string>& inputNames) {
    for (const std::string& input : inputNames) {
        if (sds::platform::isSameFile(outputName, input)) {
            std::string refusal = "The output database " + outputName;
            refusal += " would replace the input database " + input;
            return refusal + "; give the output a name of its own";
        }
    }
    return infoFileClash(outputName);
}

std::string reasonNotToReplaceWithDocument(const std::string& outputName,
                                           const std::string& documentName) {
    if (sds::platform::isSameFile(outputName, documentName)) {
        return "The output database " + outputName + " would replace the JSON document " +
               documentName + "; give the output a name of its own";
    }
    // Stands before the regular-file test, which returns early, so the clash is reported even when
    // no such file exists yet.
    if (std::string clash = infoFileClash(outputName); !clash.empty()) return clash;
    if (!sds::platform::isRegularFile(outputName)) return {};
    const Bytes start = startOf(outputName);
    // An empty file has nothing to lose and a save database may be replaced here; other content
    // falls through to the refusal.
    if (start.empty() || looksLikeSaveDatabase(start)) return {};
    return "The output database " + outputName +
           " would replace a file that holds no save database; give the output a name of its own";
}

}  // namespace dbmaint
