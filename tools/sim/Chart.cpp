/*
 * Draws the two-panel line chart of a match into an image in memory. DrawChart lays out the panels
 * and, for each, picks one axis top from both sides' values, then paints the grid and the two
 * lines with that same top. Later strokes overwrite earlier ones, so the lines cover the grid and
 * the computer's line covers the human's where they meet. A Panel carries the function that picks
 * its quantity from a sample, which lets the same drawing code serve both panels.
 */
#include "Chart.h"

#include <algorithm>
#include <array>

#include "platform/core/FontGlyphs.h"

namespace orbitraid::sim {

namespace {

constexpr Rgba WHITE{255, 255, 255};
constexpr Rgba INK{30, 30, 30};
constexpr Rgba GRID_LINE{215, 215, 215};
constexpr Rgba HUMAN_COLOUR{30, 90, 220};
constexpr Rgba COMPUTER_COLOUR{210, 40, 40};
// Indexed by side, like the arrays in Sample: 0 is the human, 1 the computer. DrawLegend names the
// colours separately and must agree.
constexpr std::array<Rgba, 2> SIDE_COLOURS{HUMAN_COLOUR, COMPUTER_COLOUR};

constexpr int LEFT = 80;  // room for the value labels
constexpr int RIGHT = 20;
constexpr int CAPTION_HEIGHT = 28;
constexpr int PANEL_GAP = 36;
constexpr int BOTTOM = 36;
constexpr int GRID_DIVISIONS = 4;

// The rectangle is the plot area alone; DrawFrame puts the title above it and the value labels to
// its left.
struct Panel {
    int left, top, width, height;
    const char* title;
    // A plain function pointer, so a lambda given here cannot capture anything.
    int (*value)(const Sample&, int side);
};

// Keeps a reference to the image, which must outlive the canvas. All painting ends in Put, which
// drops pixels outside the image, so a long caption is cut off at the edge.
class Canvas {
public:
    explicit Canvas(RgbaImage& image) : image_(image) {}

    void Put(int x, int y, Rgba colour) {
        if (image_.Contains(x, y)) image_.At(x, y) = colour;
    }
    void HorizontalLine(int x0, int x1, int y, Rgba colour) {
        for (int x = x0; x <= x1; ++x) Put(x, y, colour);
    }
    void VerticalLine(int x, int y0, int y1, Rgba colour) {
        // Takes the ends in either order: y grows downwards, so DrawSeries passes the lower value
        // with the larger y.
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Put(x, y, colour);
    }
    // Text in the game's own 8 x 16 font, top-left corner at (x, y).
    void Text(const std::string& text, int x, int y, Rgba colour) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            const int code = static_cast<unsigned char>(text[k]);
            for (int gy = 0; gy < GLYPH_HEIGHT; ++gy) {
                for (int gx = 0; gx < GLYPH_WIDTH; ++gx) {
                    if (GlyphPixel(code, gx, gy)) Put(x + static_cast<int>(k) * GLYPH_WIDTH + gx, y + gy, colour);
                }
            }
        }
    }
    void RightAlignedText(const std::string& text, int right, int y, Rgba colour) {
        Text(text, right - static_cast<int>(text.size()) * GLYPH_WIDTH, y, colour);
    }

private:
    RgbaImage& image_;
};

// A round upper bound for the axis: 1, 2 or 5 times a power of ten.
int AxisTop(int largest) {
    // Tries 1, 2, 5, 10, 20, 50 and so on until one reaches the value: 130 gives 200, 730 gives
    // 1000, and an exact 500 stays 500.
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
    // Starting at 1 keeps the axis top above zero when there are no samples or no positive values;
    // ValueToY divides by it.
    int largest = 1;
    for (const Sample& sample : samples) {
        for (int side = 0; side < 2; ++side) largest = std::max(largest, panel.value(sample, side));
    }
    return largest;
}

void DrawFrame(Canvas& canvas, const Panel& panel, int top) {
    for (int k = 0; k <= GRID_DIVISIONS; ++k) {
        // Counts up from the bottom edge, so k = 0 is the base line, drawn in INK. With a top of
        // 200 the labels read 0, 50, 100, 150 and 200.
        const int y = panel.top + panel.height - panel.height * k / GRID_DIVISIONS;
        canvas.HorizontalLine(panel.left, panel.left + panel.width - 1, y, k == 0 ? INK : GRID_LINE);
        canvas.RightAlignedText(std::to_string(static_cast<long long>(top) * k / GRID_DIVISIONS), panel.left - 6,
                                y - GLYPH_HEIGHT / 2, INK);
    }
    canvas.VerticalLine(panel.left, panel.top, panel.top + panel.height, INK);
    canvas.Text(panel.title, panel.left + 8, panel.top - GLYPH_HEIGHT - 2, INK);
}

int ValueToY(const Panel& panel, int top, int value) {
    // Values below zero are drawn on the base line. Otherwise the height is rounded to the nearest
    // pixel: 130 of 200 in a panel 172 high is 111.8, so 112 pixels up.
    const double share = std::clamp(static_cast<double>(value) / top, 0.0, 1.0);
    return panel.top + panel.height - static_cast<int>(share * panel.height + 0.5);
}

// Each pixel column shows the lowest and highest value of the frames that
// fall into it, joined to the column before so the line has no gaps.
void DrawSeries(Canvas& canvas, const Panel& panel, int top, const std::vector<Sample>& samples, int side) {
    const std::size_t count = samples.size();
    int previousY = -1;
    for (int column = 0; column < panel.width && count > 0; ++column) {
        // Each range starts where the one before ended, so no frame is skipped. With 3600 samples
        // over 620 columns, column 0 takes frames 0 to 4 and column 1 takes 5 to 10.
        const std::size_t first = count * static_cast<std::size_t>(column) / static_cast<std::size_t>(panel.width);
        std::size_t last = count * static_cast<std::size_t>(column + 1) / static_cast<std::size_t>(panel.width);
        // With fewer samples than columns a range can be empty; it then takes one sample, which
        // neighbouring columns repeat.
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
        // Runs from the previous column's midpoint to this one's, inside this column. A previousY
        // of -1 means there is no column before.
        if (previousY >= 0) canvas.VerticalLine(x, previousY, (yLow + yHigh) / 2, SIDE_COLOURS[static_cast<std::size_t>(side)]);
        previousY = (yLow + yHigh) / 2;
    }
}

void DrawLegend(Canvas& canvas, int frames, int y) {
    canvas.Text("human", LEFT, y, HUMAN_COLOUR);
    canvas.Text("computer", LEFT + 64, y, COMPUTER_COLOUR);
    canvas.RightAlignedText(std::to_string(frames) + " play frames", CHART_WIDTH - RIGHT, y, INK);
}

}  // namespace

RgbaImage DrawChart(const std::vector<Sample>& samples, const std::string& caption) {
    RgbaImage image(CHART_WIDTH, CHART_HEIGHT, WHITE);
    Canvas canvas(image);
    canvas.Text(caption, LEFT, 6, INK);
    const int width = CHART_WIDTH - LEFT - RIGHT;
    // One gap lies above each panel and holds its title. The rest is shared equally: (480 - 28 -
    // 36 - 72) / 2 = 172 pixels each.
    const int panelHeight = (CHART_HEIGHT - CAPTION_HEIGHT - BOTTOM - 2 * PANEL_GAP) / 2;
    const std::array<Panel, 2> panels{{
        {LEFT, CAPTION_HEIGHT + PANEL_GAP, width, panelHeight, "population",
         [](const Sample& s, int side) { return s.population[static_cast<std::size_t>(side)]; }},
        {LEFT, CAPTION_HEIGHT + 2 * PANEL_GAP + panelHeight, width, panelHeight, "capital ($)",
         [](const Sample& s, int side) { return s.capital[static_cast<std::size_t>(side)]; }},
    }};
    for (const Panel& panel : panels) {
        // Both sides share one scale, so their lines can be compared directly.
        const int top = AxisTop(LargestValue(samples, panel));
        DrawFrame(canvas, panel, top);
        for (int side = 0; side < 2; ++side) DrawSeries(canvas, panel, top, samples, side);
    }
    DrawLegend(canvas, static_cast<int>(samples.size()), CHART_HEIGHT - BOTTOM + 14);
    return image;
}

}  // namespace orbitraid::sim
