// orbitraid-mapconv <map.txt> <map>: turns the text picture of the world into
// the game's binary map file.

#include <exception>
#include <iostream>

#include "MapText.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orbitraid-mapconv <map.txt> <map>\n";
        return 2;
    }
    try {
        orbitraid::mapconv::WriteMapFile(argv[2], orbitraid::mapconv::ReadMapText(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "orbitraid-mapconv: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
