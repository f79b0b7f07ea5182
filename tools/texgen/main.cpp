// orbitraid-texgen <folder>: writes the game's eight textures into the folder.
// orbitraid-texgen --preview <map.txt> <folder>: writes pictures of how they
// look in play (see Preview.h) instead.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "Image.h"
#include "Preview.h"
#include "Textures.h"

namespace {

int Usage() {
    std::cerr << "usage: orbitraid-texgen <output-folder>\n"
                 "       orbitraid-texgen --preview <map.txt> <output-folder>\n";
    return 2;
}

void WriteTextures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& texture : orbitraid::texgen::MakeGameTextures()) {
        orbitraid::texgen::WritePng(texture.image, folder / texture.fileName);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool preview = argc == 4 && std::string_view(argv[1]) == "--preview";
    if (argc != 2 && !preview) return Usage();
    try {
        if (preview) {
            orbitraid::texgen::WritePreview(orbitraid::texgen::MakeGameTextures(), argv[2], argv[3]);
        } else {
            WriteTextures(argv[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "orbitraid-texgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
