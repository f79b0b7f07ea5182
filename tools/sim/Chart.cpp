#include "Chart.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/core/FontGlyphs.h"

namespace orbitraid::sim {

namespace {

using Colour = std::array<unsigned char, 3>;
constexpr Colour WHITE{255, 255, 255};
constexpr Colour INK{30, 30, 30};
constexpr Colour GRID_LINE{215, 215, 215};
constexpr Colour HUMAN_COLOUR{30, 90, 220};
constexpr Colour COMPUTER_COLOUR{210, 40, 40};
constexpr std::array<Colour, 2> SIDE_COLOURS{HUMAN_COLOUR, COMPUTER_COLOUR};

constexpr int LEFT = 80;  // room for the value labels
constexpr int RIGHT = 20;
constexpr int CAPTION_HEIGHT = 28;
constexpr int PANEL_GAP = 36;
constexpr int BOTTOM = 36;
constexpr int GRID_DIVISIONS = 4;

struct Panel {
    int left, top, width, height;
    const char* title;
    int (*value)(const Sample&, int side);
};

class Canvas {
public:
    explicit Canvas(ChartImage& image) : image_(image) {}

    void Put(int x, int y, Colour colour) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        const std::size_t at = (static_cast<std::size_t>(y) * image_.width + x) * 3;
        std::copy(colour.begin(), colour.end(), image_.rgb.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void HorizontalLine(int x0, int x1, int y, Colour colour) {
        for (int x = x0; x <= x1; ++x) Put(x, y, colour);
    }
    void VerticalLine(int x, int y0, int y1, Colour colour) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Put(x, y, colour);
    }
    // Text in the game's own 8 x 16 font, top-left corner at (x, y).
    void Text(const std::string& text, int x, int y, Colour colour) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            const int code = static_cast<unsigned char>(text[k]);
            for (int gy = 0; gy < GLYPH_HEIGHT; ++gy) {
                for (int gx = 0; gx < GLYPH_WIDTH; ++gx) {
                    if (GlyphPixel(code, gx, gy)) Put(x + static_cast<int>(k) * GLYPH_WIDTH + gx, y + gy, colour);
                }
            }
        }
    }
    void RightAlignedText(const std::string& text, int right, int y, Colour colour) {
        Text(text, right - static_cast<int>(text.size()) * GLYPH_WIDTH, y, colour);
    }

private:
    ChartImage& image_;
};

// A round upper bound for the axis: 1, 2 or 5 times a power of ten.
int AxisTop(int largest) {
    int step = 1;
    for (;;) {
        for (const int factor : {1, 2, 5}) {
            if (static_cast<long long>(step) * factor >= largest) return step * factor;
        }
        if (step > 100000000) return largest;
        step *= 10;
    }
}

int LargestValue(const std::vector<Sample>& samples, const Panel& panel) {
    int largest = 1;
    for (const Sample& sample : samples) {
        for (int side = 0; side < 2; ++side) largest = std::max(largest, panel.value(sample, side));
    }
    return largest;
}

void DrawFrame(Canvas& canvas, const Panel& panel, int top) {
    for (int k = 0; k <= GRID_DIVISIONS; ++k) {
        const int y = panel.top + panel.height - panel.height * k / GRID_DIVISIONS;
        canvas.HorizontalLine(panel.left, panel.left + panel.width - 1, y, k == 0 ? INK : GRID_LINE);
        canvas.RightAlignedText(std::to_string(static_cast<long long>(top) * k / GRID_DIVISIONS), panel.left - 6,
                                y - GLYPH_HEIGHT / 2, INK);
    }
    canvas.VerticalLine(panel.left, panel.top, panel.top + panel.height, INK);
    canvas.Text(panel.title, panel.left + 8, panel.top - GLYPH_HEIGHT - 2, INK);
}

int ValueToY(const Panel& panel, int top, int value) {
    const double share = std::clamp(static_cast<double>(value) / top, 0.0, 1.0);
    return panel.top + panel.height - static_cast<int>(share * panel.height + 0.5);
}

// Each pixel column shows the lowest and highest value of the frames that
// fall into it, joined to the column before so the line has no gaps.
void DrawSeries(Canvas& canvas, const Panel& panel, int top, const std::vector<Sample>& samples, int side) {
    const std::size_t count = samples.size();
    int previousY = -1;
    for (int column = 0; column < panel.width && count > 0; ++column) {
        const std::size_t first = count * static_cast<std::size_t>(column) / static_cast<std::size_t>(panel.width);
        std::size_t last = count * static_cast<std::size_t>(column + 1) / static_cast<std::size_t>(panel.width);
        if (last <= first) last = first + 1;
        int low = panel.value(samples[first], side);
        int high = low;
        for (std::size_t n = first; n < last && n < count; ++n) {
            low = std::min(low, panel.value(samples[n], side));
            high = std::max(high, panel.value(samples[n], side));
        }
        const int x = panel.left + 1 + column;
        const int yLow = ValueToY(panel, top, low);
        const int yHigh = ValueToY(panel, top, high);
        canvas.VerticalLine(x, yLow, yHigh, SIDE_COLOURS[static_cast<std::size_t>(side)]);
        if (previousY >= 0) canvas.VerticalLine(x, previousY, (yLow + yHigh) / 2, SIDE_COLOURS[static_cast<std::size_t>(side)]);
        previousY = (yLow + yHigh) / 2;
    }
}

void DrawLegend(Canvas& canvas, int frames, int y) {
    canvas.Text("human", LEFT, y, HUMAN_COLOUR);
    canvas.Text("computer", LEFT + 64, y, COMPUTER_COLOUR);
    canvas.RightAlignedText(std::to_string(frames) + " play frames", CHART_WIDTH - RIGHT, y, INK);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The libpng calls alone, so that nothing with a destructor lives across its
// longjmp on an error. False when libpng gave up.
bool WriteRows(std::FILE* file, png_structp png, png_infop info, const ChartImage& image, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

ChartImage DrawChart(const std::vector<Sample>& samples, const std::string& caption) {
    ChartImage image{CHART_WIDTH, CHART_HEIGHT, std::vector<unsigned char>(CHART_WIDTH * CHART_HEIGHT * 3)};
    std::fill(image.rgb.begin(), image.rgb.end(), WHITE[0]);
    Canvas canvas(image);
    canvas.Text(caption, LEFT, 6, INK);
    const int width = CHART_WIDTH - LEFT - RIGHT;
    const int panelHeight = (CHART_HEIGHT - CAPTION_HEIGHT - BOTTOM - 2 * PANEL_GAP) / 2;
    const std::array<Panel, 2> panels{{
        {LEFT, CAPTION_HEIGHT + PANEL_GAP, width, panelHeight, "population",
         [](const Sample& s, int side) { return s.population[static_cast<std::size_t>(side)]; }},
        {LEFT, CAPTION_HEIGHT + 2 * PANEL_GAP + panelHeight, width, panelHeight, "capital ($)",
         [](const Sample& s, int side) { return s.capital[static_cast<std::size_t>(side)]; }},
    }};
    for (const Panel& panel : panels) {
        const int top = AxisTop(LargestValue(samples, panel));
        DrawFrame(canvas, panel, top);
        for (int side = 0; side < 2; ++side) DrawSeries(canvas, panel, top, samples, side);
    }
    DrawLegend(canvas, static_cast<int>(samples.size()), CHART_HEIGHT - BOTTOM + 14);
    return image;
}

void WritePng(const std::string& path, const ChartImage& image) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error(path + ": cannot be written (" + std::strerror(errno) + ")");
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && WriteRows(file.get(), png, info, image, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written || std::fflush(file.get()) != 0) throw std::runtime_error(path + ": writing the PNG failed");
}

}  // namespace orbitraid::sim
