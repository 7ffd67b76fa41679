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
    // A terminal's characters are the game's texts converted; pipes and files
    // keep every byte.
    sds::platform::StandardStreams standard;
    const dbmaint::ConsoleText text{
        standard.inputIsUtf8Terminal() ? dbmaint::TypedText::Utf8 : dbmaint::TypedText::AsBytes,
        standard.outputIsUtf8Terminal() ? dbmaint::ShownText::Utf8 : dbmaint::ShownText::AsBytes};
    return dbmaint::runDbmaint(sds::platform::commandLineArguments(argc, argv), standard.in(),
                               standard.out(), text);
}
