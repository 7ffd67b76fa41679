// dbclean: removes AI characters, ships without a remaining owner or auction, and auctions of
// missing ships from the save database in the current directory. Takes no file names.
#include <iostream>
#include <string>
#include <vector>

#include "cleaner.h"
#include "command_line.h"
#include "file_store.h"
#include "file_system.h"
#include "platform.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = dbclean::answerCommandLine(args, std::cout)) return *status;
    sds::SystemFileSystem system;
    dbclean::DirectoryFileStore files(".", system);
    dbclean::CleanerIo io{std::cout, files, dbclean::waitForKeyPress};
    return dbclean::runCleaner(io);
}
