// orbitraid-e2e-shot: answers one question about a screenshot of the game
// window, for the end-to-end scripts. It reads the game's tile textures from
// its own folder, which is where the build lays them beside the game.
//
//   text SHOT X Y CELLS [FIRST_ROW LAST_ROW]   the HUD text read there
//   ink SHOT X Y CELLS [FIRST_ROW LAST_ROW]    white pixels in that text band
//   count SHOT CLASS X0 Y0 X1 Y1               pixels of the class in the block
//   centroid SHOT CLASS X0 Y0 X1 Y1            "N X Y": how many, and their mean
//   tile SHOT X Y HALF                         "CLASS PERCENT": the most common
//                                              class around (X, Y)
//   extent SHOT                                "LEFT RIGHT TOP BOTTOM" of the
//                                              globe along row 120 and column 160
//   pixel SHOT X Y                             "R G B"
//   diff SHOT1 SHOT2 X0 Y0 X1 Y1               pixels that differ visibly
//   blobs SHOT OTHER CLASS X0 Y0 X1 Y1         "N X Y" for each group of touching
//                                              pixels of the class in SHOT that
//                                              show something else in OTHER
//                                              ("none": all of them), from left
//                                              to right
//   classmap SHOT OUT                          a picture of the classification
//
// Blocks are x0 <= x < x1, y0 <= y < y1; classes are background, ink, free,
// blocked, human, computer, well, silo.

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
#include "Palette.h"
#include "Picture.h"

namespace {

using namespace orbitraid::e2e;

using Args = std::vector<std::string>;

constexpr int CENTRE_X = 160;
constexpr int CENTRE_Y = 120;
constexpr int VISIBLE_DIFFERENCE = 24;  // per channel, well above filtering noise

struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int Number(const std::string& text) {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) throw Usage("not a number: " + text);
    return value;
}

void Expect(const Args& args, std::size_t least, std::size_t most, const char* form) {
    if (args.size() < least || args.size() > most) throw Usage(form);
}

// The tile textures lie beside this program, as they lie beside the game.
Palette GamePalette() {
    return Palette::FromTextures(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

PixelClass ClassArg(const std::string& name) {
    const auto found = PixelClassNamed(name);
    if (!found) throw Usage("no pixel class " + name);
    return *found;
}

Region RegionArgs(const Args& args, std::size_t first, const Picture& picture) {
    Region region{Number(args[first]), Number(args[first + 1]), Number(args[first + 2]), Number(args[first + 3])};
    region.x0 = std::clamp(region.x0, 0, picture.Width());
    region.x1 = std::clamp(region.x1, 0, picture.Width());
    region.y0 = std::clamp(region.y0, 0, picture.Height());
    region.y1 = std::clamp(region.y1, 0, picture.Height());
    return region;
}

TextBand BandArgs(const Args& args) {
    TextBand band{Number(args[1]), Number(args[2]), Number(args[3])};
    if (args.size() == 6) {
        band.firstRow = Number(args[4]);
        band.lastRow = Number(args[5]);
    }
    return band;
}

void ForEachPixel(const Region& region, const std::function<void(int, int)>& visit) {
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) visit(x, y);
    }
}

struct Centroid {
    long count = 0;
    long sumX = 0;
    long sumY = 0;
    void Add(int x, int y) { ++count, sumX += x, sumY += y; }
    std::string Text() const {
        if (count == 0) return "0 -1 -1";
        return std::to_string(count) + " " + std::to_string(sumX / count) + " " + std::to_string(sumY / count);
    }
};

bool Differs(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > VISIBLE_DIFFERENCE;
}

bool IsGlobe(Rgb colour) { return !IsBackground(colour) && !IsInk(colour); }

std::string Text(const Args& args) {
    Expect(args, 4, 6, "text SHOT X Y CELLS [FIRST_ROW LAST_ROW]");
    return ReadText(Picture::Load(args[0]), BandArgs(args));
}

std::string Ink(const Args& args) {
    Expect(args, 4, 6, "ink SHOT X Y CELLS [FIRST_ROW LAST_ROW]");
    return std::to_string(CountInk(Picture::Load(args[0]), BandArgs(args)));
}

std::string Count(const Args& args) {
    Expect(args, 6, 6, "count SHOT CLASS X0 Y0 X1 Y1");
    const Palette palette = GamePalette();
    const Picture picture = Picture::Load(args[0]);
    const PixelClass wanted = ClassArg(args[1]);
    long count = 0;
    ForEachPixel(RegionArgs(args, 2, picture),
                 [&](int x, int y) { count += palette.Classify(picture.At(x, y)) == wanted; });
    return std::to_string(count);
}

std::string CentroidOf(const Args& args) {
    Expect(args, 6, 6, "centroid SHOT CLASS X0 Y0 X1 Y1");
    const Palette palette = GamePalette();
    const Picture picture = Picture::Load(args[0]);
    const PixelClass wanted = ClassArg(args[1]);
    Centroid centroid;
    ForEachPixel(RegionArgs(args, 2, picture), [&](int x, int y) {
        if (palette.Classify(picture.At(x, y)) == wanted) centroid.Add(x, y);
    });
    return centroid.Text();
}

std::string Tile(const Args& args) {
    Expect(args, 4, 4, "tile SHOT X Y HALF");
    const Palette palette = GamePalette();
    const Picture picture = Picture::Load(args[0]);
    const int x = Number(args[1]), y = Number(args[2]), half = Number(args[3]);
    const Region region = RegionArgs({"", std::to_string(x - half), std::to_string(y - half),
                                      std::to_string(x + half + 1), std::to_string(y + half + 1)},
                                     1, picture);
    std::map<PixelClass, int> counts;
    int total = 0;
    ForEachPixel(region, [&](int px, int py) { ++counts[palette.Classify(picture.At(px, py))], ++total; });
    if (total == 0) throw Usage("the block lies outside the picture");
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return std::string(NameOf(most->first)) + " " + std::to_string(most->second * 100 / total);
}

// The first and last globe pixel along a line through the centre; text and
// background do not count.
std::pair<int, int> GlobeSpan(const Picture& picture, bool alongRow) {
    const int length = alongRow ? picture.Width() : picture.Height();
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
        const Rgb colour = alongRow ? picture.At(i, CENTRE_Y) : picture.At(CENTRE_X, i);
        if (!IsGlobe(colour)) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

std::string Extent(const Args& args) {
    Expect(args, 1, 1, "extent SHOT");
    const Picture picture = Picture::Load(args[0]);
    const auto [left, right] = GlobeSpan(picture, true);
    const auto [top, bottom] = GlobeSpan(picture, false);
    return std::to_string(left) + " " + std::to_string(right) + " " + std::to_string(top) + " " +
           std::to_string(bottom);
}

std::string PixelAt(const Args& args) {
    Expect(args, 3, 3, "pixel SHOT X Y");
    const Picture picture = Picture::Load(args[0]);
    const int x = Number(args[1]), y = Number(args[2]);
    if (!picture.Contains(x, y)) throw Usage("the pixel lies outside the picture");
    const Rgb colour = picture.At(x, y);
    return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

std::string Diff(const Args& args) {
    Expect(args, 6, 6, "diff SHOT1 SHOT2 X0 Y0 X1 Y1");
    const Picture first = Picture::Load(args[0]);
    const Picture second = Picture::Load(args[1]);
    if (first.Width() != second.Width() || first.Height() != second.Height()) throw Usage("sizes differ");
    long count = 0;
    ForEachPixel(RegionArgs(args, 2, first), [&](int x, int y) { count += Differs(first.At(x, y), second.At(x, y)); });
    return std::to_string(count);
}

// The pixels of the class in SHOT that show something else in OTHER: what
// appeared since OTHER was taken, or with the two swapped, what went away.
// Without OTHER, all the pixels of the class.
std::vector<bool> OnlyIn(const Picture& shot, const std::optional<Picture>& other, PixelClass wanted,
                         const Region& region, const Palette& palette) {
    std::vector<bool> mask(static_cast<std::size_t>(shot.Width()) * shot.Height(), false);
    ForEachPixel(region, [&](int x, int y) {
        const Rgb here = shot.At(x, y);
        bool only = palette.Classify(here) == wanted;
        if (only && other) {
            const Rgb there = other->At(x, y);
            only = palette.Classify(there) != wanted && Differs(here, there);
        }
        mask[static_cast<std::size_t>(y) * shot.Width() + x] = only;
    });
    return mask;
}

// One group of touching pixels (diagonals count), flood-filled from (x, y).
Centroid TakeBlob(std::vector<bool>& mask, int width, int height, int x, int y) {
    Centroid blob;
    std::vector<std::pair<int, int>> pending{{x, y}};
    mask[static_cast<std::size_t>(y) * width + x] = false;
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        blob.Add(px, py);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = px + dx, ny = py + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const std::size_t at = static_cast<std::size_t>(ny) * width + nx;
                if (!mask[at]) continue;
                mask[at] = false;
                pending.emplace_back(nx, ny);
            }
        }
    }
    return blob;
}

std::string Blobs(const Args& args) {
    Expect(args, 7, 7, "blobs SHOT OTHER CLASS X0 Y0 X1 Y1");
    const Palette palette = GamePalette();
    const Picture shot = Picture::Load(args[0]);
    std::optional<Picture> other;
    if (args[1] != "none") other = Picture::Load(args[1]);
    if (other && (shot.Width() != other->Width() || shot.Height() != other->Height())) throw Usage("sizes differ");
    std::vector<bool> mask = OnlyIn(shot, other, ClassArg(args[2]), RegionArgs(args, 3, shot), palette);
    std::vector<std::pair<long, std::string>> blobs;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (!mask[static_cast<std::size_t>(y) * shot.Width() + x]) continue;
            const Centroid blob = TakeBlob(mask, shot.Width(), shot.Height(), x, y);
            blobs.emplace_back(blob.sumX / blob.count, blob.Text());
        }
    }
    std::sort(blobs.begin(), blobs.end());
    std::string lines;
    for (const auto& blob : blobs) lines += (lines.empty() ? "" : "\n") + blob.second;
    return lines;
}

std::string ClassMap(const Args& args) {
    Expect(args, 2, 2, "classmap SHOT OUT");
    const Palette palette = GamePalette();
    Picture picture = Picture::Load(args[0]);
    ForEachPixel({0, 0, picture.Width(), picture.Height()}, [&](int x, int y) {
        picture.Set(x, y, palette.Swatch(palette.Classify(picture.At(x, y))));
    });
    picture.Save(args[1]);
    return args[1];
}

const std::map<std::string, std::function<std::string(const Args&)>> COMMANDS{
    {"text", Text},       {"ink", Ink},     {"count", Count}, {"centroid", CentroidOf},
    {"tile", Tile},       {"extent", Extent}, {"pixel", PixelAt}, {"diff", Diff},
    {"blobs", Blobs}, {"classmap", ClassMap},
};

}  // namespace

int main(int argc, char** argv) {
    const Args args(argv + std::min(argc, 2), argv + argc);
    const auto command = argc >= 2 ? COMMANDS.find(argv[1]) : COMMANDS.end();
    if (command == COMMANDS.end()) {
        std::cerr << "usage: orbitraid-e2e-shot text|ink|count|centroid|tile|extent|pixel|diff|blobs|classmap ...\n";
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
