// orbitraid-e2e-shot: answers one question about a screenshot of the game
// window, for the end-to-end scripts. It reads the game's tile textures from
// its own folder, which is where the build lays them beside the game.
//
//   text SHOT LINE                             the text of that line (title,
//                                              result, population, capital,
//                                              pick, status)
//   ink SHOT LINE                              white pixels in that line
//   count SHOT CLASS X0 Y0 X1 Y1               pixels of the class in the block
//   centroid SHOT CLASS X0 Y0 X1 Y1            "N X Y": how many, and their mean
//   extent SHOT                                "LEFT RIGHT TOP BOTTOM" of the
//                                              globe along row 120 and column 160
//   pixel SHOT X Y                             "R G B"
//   diff SHOT1 SHOT2 X0 Y0 X1 Y1               pixels that differ visibly
//   classmap SHOT OUT                          a picture of the classification
//
// Blocks are x0 <= x < x1, y0 <= y < y1; classes are background, ink, free,
// blocked, human, computer, well, silo, marker.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HudReader.h"
#include "Measures.h"
#include "Palette.h"
#include "PlayScreen.h"
#include "CommandLine.h"
#include "ProgramFolder.h"
#include "platform/image/PngDecoder.h"
#include "platform/image/PngEncoder.h"

namespace {

using namespace orbitraid;
using namespace orbitraid::e2e;

using Args = std::vector<std::string>;

int Number(const std::string& text) { return NumberArg(text); }

void Expect(const Args& args, std::size_t least, std::size_t most, const char* form) {
    if (args.size() < least || args.size() > most) throw Usage(form);
}

// The tile textures lie beside this program, as they lie beside the game.
Palette GamePalette() { return Palette::FromTextures(FolderOfThisProgram().string()); }

Region RegionArgs(const Args& args, std::size_t first, const RgbaImage& picture) {
    return Clamped({Number(args[first]), Number(args[first + 1]), Number(args[first + 2]), Number(args[first + 3])},
                   picture);
}

TextBand BandArg(const std::string& name) { return BandOf(LineArg(name)); }

void ForEachPixel(const Region& region, const std::function<void(int, int)>& visit) {
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) visit(x, y);
    }
}

std::string Text(const Args& args) {
    Expect(args, 2, 2, "text SHOT LINE");
    return ReadText(DecodePngFile(args[0]), BandArg(args[1]));
}

std::string Ink(const Args& args) {
    Expect(args, 2, 2, "ink SHOT LINE");
    return std::to_string(CountInk(DecodePngFile(args[0]), BandArg(args[1])));
}

std::string Count(const Args& args) {
    Expect(args, 6, 6, "count SHOT CLASS X0 Y0 X1 Y1");
    const RgbaImage picture = DecodePngFile(args[0]);
    return std::to_string(CentroidOf(picture, GamePalette(), ClassArg(args[1]), RegionArgs(args, 2, picture)).count);
}

std::string CentroidCommand(const Args& args) {
    Expect(args, 6, 6, "centroid SHOT CLASS X0 Y0 X1 Y1");
    const RgbaImage picture = DecodePngFile(args[0]);
    return CentroidOf(picture, GamePalette(), ClassArg(args[1]), RegionArgs(args, 2, picture)).Text();
}

std::string Extent(const Args& args) {
    Expect(args, 1, 1, "extent SHOT");
    const RgbaImage picture = DecodePngFile(args[0]);
    const auto [left, right] = GlobeSpan(picture, true);
    const auto [top, bottom] = GlobeSpan(picture, false);
    return std::to_string(left) + " " + std::to_string(right) + " " + std::to_string(top) + " " +
           std::to_string(bottom);
}

std::string PixelAt(const Args& args) {
    Expect(args, 3, 3, "pixel SHOT X Y");
    const RgbaImage picture = DecodePngFile(args[0]);
    const int x = Number(args[1]), y = Number(args[2]);
    if (!picture.Contains(x, y)) throw Usage("the pixel lies outside the picture");
    const Rgba colour = picture.At(x, y);
    return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

std::string Diff(const Args& args) {
    Expect(args, 6, 6, "diff SHOT1 SHOT2 X0 Y0 X1 Y1");
    const RgbaImage first = DecodePngFile(args[0]);
    const RgbaImage second = DecodePngFile(args[1]);
    if (first.width != second.width || first.height != second.height) throw Usage("sizes differ");
    return std::to_string(CountDiffering(first, second, RegionArgs(args, 2, first)));
}

std::string ClassMap(const Args& args) {
    Expect(args, 2, 2, "classmap SHOT OUT");
    const Palette palette = GamePalette();
    RgbaImage picture = DecodePngFile(args[0]);
    ForEachPixel({0, 0, picture.width, picture.height}, [&](int x, int y) {
        picture.At(x, y) = palette.Swatch(palette.Classify(picture.At(x, y)));
    });
    EncodePngFile(picture, args[1]);
    return args[1];
}

const std::map<std::string, std::function<std::string(const Args&)>> COMMANDS{
    {"text", Text},       {"ink", Ink},     {"count", Count}, {"centroid", CentroidCommand},
    {"extent", Extent}, {"pixel", PixelAt}, {"diff", Diff}, {"classmap", ClassMap},
};

}  // namespace

int main(int argc, char** argv) {
    const Args args(argv + std::min(argc, 2), argv + argc);
    const auto command = argc >= 2 ? COMMANDS.find(argv[1]) : COMMANDS.end();
    if (command == COMMANDS.end()) {
        std::cerr << "usage: orbitraid-e2e-shot text|ink|count|centroid|extent|pixel|diff|classmap ...\n";
        return 2;
    }
    try {
        std::cout << command->second(args) << "\n";
        return 0;
    } catch (const Usage& usage) {
        std::cerr << "orbitraid-e2e-shot: " << usage.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-e2e-shot: " << failure.what() << "\n";
        return 1;
    }
}
