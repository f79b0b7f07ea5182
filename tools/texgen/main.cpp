// orbitraid-texgen <folder>: writes the game's eight textures into the folder.
// orbitraid-texgen --preview <map.txt> <folder>: writes pictures of how they
// look in play (see Preview.h) instead.
// orbitraid-texgen --icon <map.txt> <size> <file.png>: writes the game's icon
// (see Icon.h), size x size pixels.

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Icon.h"
#include "MapText.h"
#include "Preview.h"
#include "Textures.h"
#include "platform/image/PngEncoder.h"

namespace {

int Usage() {
    std::cerr << "usage: orbitraid-texgen <output-folder>\n"
                 "       orbitraid-texgen --preview <map.txt> <output-folder>\n"
                 "       orbitraid-texgen --icon <map.txt> <size> <output.png>\n";
    // Exit status 2 marks a wrong command line; main returns 1 when the work itself throws.
    return 2;
}

void WriteTextures(const std::filesystem::path& folder) {
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(folder);
    for (const auto& texture : orbitraid::texgen::MakeGameTextures()) {
        orbitraid::EncodePngFile(texture.image, (folder / texture.fileName).string());
    }
}

void WriteIcon(const std::filesystem::path& mapText, const std::string& size, const std::filesystem::path& file) {
    std::size_t used = 0;
    const int pixels = std::stoi(size, &used);
    // stoi stops at the first character that can't belong to the number: "64px" gives 64 with used
    // = 2, not 4, and is refused here. Text with no leading number makes stoi itself throw.
    if (used != size.size()) throw std::invalid_argument("icon size '" + size + "' is not a whole number");
    const auto icon = orbitraid::texgen::MakeIcon(orbitraid::texgen::MakeGameTextures(),
                                                  orbitraid::mapconv::ReadMapText(mapText), pixels);
    // Runs after the icon is made, so a bad size or an exception from MakeIcon leaves no new
    // folder behind. A bare name such as "icon.png" has no parent path, so there is nothing to
    // create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    orbitraid::EncodePngFile(icon, file.string());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 4 ? argv[1] : "";
    // argc counts the program name too: 2 is a folder alone, 4 a preview, 5 an icon.
    const bool preview = argc == 4 && mode == "--preview";
    const bool icon = argc == 5 && mode == "--icon";
    if (argc != 2 && !preview && !icon) return Usage();
    try {
        if (preview) {
            orbitraid::texgen::WritePreview(orbitraid::texgen::MakeGameTextures(), argv[2], argv[3]);
        } else if (icon) {
            WriteIcon(argv[2], argv[3], argv[4]);
        } else {
            WriteTextures(argv[1]);
        }
    } catch (const std::exception& error) {
        // Exceptions from all three modes end up here; textures written before the failure stay on
        // disk.
        std::cerr << "orbitraid-texgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
