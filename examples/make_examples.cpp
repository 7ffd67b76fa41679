// Writes the example save databases of this folder from their field-by-field
// descriptions: make_examples <output-directory>
#include <cstdio>
#include <string>

#include "example_databases.h"

int main(int argc, char* argv[]) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    fixture::writeFile(dir + "/multiplayer.sds", fixture::multiplayerExample().build());
    fixture::writeFile(dir + "/single_player.sds", fixture::singlePlayerExample().build());
    std::printf("wrote %s/multiplayer.sds and %s/single_player.sds\n", dir.c_str(), dir.c_str());
    return 0;
}
