#pragma once

#include <string>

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

}  // namespace dbmaint
