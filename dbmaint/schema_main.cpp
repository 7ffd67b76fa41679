// dbmaint_schema: writes the schema of the JSON document dbmaint --json
// writes, built from the records' descriptions.
//
//   dbmaint_schema [file]
//
// Without a file the schema goes to the standard output.
#include <fstream>
#include <iostream>
#include <string>

#include "export/document_schema.h"

int main(int argc, char* argv[]) {
    const std::string schema = dbmaint::documentSchemaText();
    if (argc < 2) {
        std::cout << schema;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << schema;
    file.close();
    if (!file) {
        std::cerr << "dbmaint_schema: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
