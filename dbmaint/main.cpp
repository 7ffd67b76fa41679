// dbmaint: cleans, edits or reports a save database of the campaign server.
//
//   dbmaint [input-db [report-file [output-db]]]
//
// Names the command line does not give are asked for at the console.
#include <iostream>

#include "app/program.h"
#include "file_names.h"
#include "interruption.h"

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    sds::interruption::install("");
    return dbmaint::runDbmaint(sds::platform::commandLineArguments(argc, argv), std::cin,
                               std::cout);
}
