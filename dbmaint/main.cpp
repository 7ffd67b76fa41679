// dbmaint: cleans, edits or reports a save database of the campaign server.
//
//   dbmaint [input-db [report-file [output-db]]]
//
// Names the command line does not give are asked for at the console.
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return dbmaint::runDbmaint(args, std::cin, std::cout);
}
