// dbclean: removes AI characters, ships without a remaining owner or auction, and auctions of
// missing ships from the save database in the current directory. Takes no file names.
#include <iostream>

#include "cleaner.h"
#include "command_line.h"
#include "file_names.h"
#include "file_store.h"
#include "file_system.h"
#include "interruption.h"
#include "platform.h"

int main(int argc, char* argv[]) {
    sds::interruption::install("Fatal:  ");
    const auto args = sds::platform::commandLineArguments(argc, argv);
    if (const auto status = dbclean::answerCommandLine(args, std::cout)) return *status;
    sds::SystemFileSystem system("dbclean");
    dbclean::DirectoryFileStore files(".", system);
    dbclean::CleanerIo io{std::cout, files, dbclean::waitForKeyPress};
    return dbclean::runCleaner(io);
}
