// dbclean: removes AI characters, ships without a remaining owner or auction, and auctions of
// missing ships from the save database in the current directory. Takes no arguments.
#include <iostream>

#include "cleaner.h"
#include "file_store.h"
#include "platform.h"

int main() {
    dbclean::DirectoryFileStore files(".");
    dbclean::CleanerIo io{std::cout, files, dbclean::waitForKeyPress};
    return dbclean::runCleaner(io);
}
