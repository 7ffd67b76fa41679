// dbmaint: cleans, edits or reports a save database of the campaign server.
//
//   dbmaint [input-db [report-file [output-db]]]
//
// Names the command line does not give are asked for at the console.
#include <iostream>

#include "app/program.h"
#include "file_names.h"
#include "interruption.h"
#include "terminal.h"

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    sds::interruption::install("");
    // Texts typed at a terminal arrive in its characters; from a pipe or a
    // file they are taken byte for byte.
    const dbmaint::TypedText typed = sds::platform::inputIsUtf8Terminal()
                                         ? dbmaint::TypedText::Utf8
                                         : dbmaint::TypedText::AsBytes;
    return dbmaint::runDbmaint(sds::platform::commandLineArguments(argc, argv), std::cin, std::cout,
                               typed);
}
