#pragma once

#include <string>
#include <vector>

// What an output of dbmaint may never replace.
namespace dbmaint {

// Why a report, picture, page or document (`what`) must not be written to
// `outputName`, or nothing: it never replaces a save database, the input's
// least of all.
std::string reasonNotToWrite(const std::string& what, const std::string& outputName,
                             const std::string& inputName);

// Why the output database must not be written to `outputName`, or nothing:
// the run writes camp.info and version.info into the current folder after the
// database, and either would take the database's place.
std::string infoFileClash(const std::string& outputName);

// Why a database made from the databases `inputNames` must not be written
// to `outputName`, or nothing: it never replaces one of them, under any name
// or link, nor one of the info files written beside it.
std::string reasonNotToReplaceInputs(const std::string& outputName,
                                     const std::vector<std::string>& inputNames);

// Why a database made from the JSON document `documentName` must not be
// written to `outputName`, or nothing: it replaces nothing but a save
// database (or an empty file), and never the document or an info file.
std::string reasonNotToReplaceWithDocument(const std::string& outputName,
                                           const std::string& documentName);

}  // namespace dbmaint
