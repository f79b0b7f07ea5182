/*
 * Maps each text line of the game window to the band it is read from, and converts between pick
 * line text and tiles. BandOf takes the positions from the game's own constants and adds widths in
 * character cells. ParsePick keeps "no tile" apart from "unreadable", which steering code relies
 * on.
 */
#include "PlayScreen.h"

#include <array>
#include <regex>
#include <utility>

#include "globe/Tiles.h"
#include "shell/PlayControls.h"
#include "shell/TGame.h"

namespace orbitraid::e2e {

namespace {

constexpr int TITLE_CELLS = 32;
constexpr int RESULT_CELLS = 6;
constexpr int LEFT_LINE_CELLS = 30;
constexpr int PICK_CELLS = 6;  // "-1/-1", or "63/31" with room to spare
constexpr int STATUS_CELLS = 40;
// Glyph rows of the population and capital lines the other line leaves alone.
constexpr int POPULATION_OWN_ROWS_END = 11;
constexpr int CAPITAL_OWN_ROWS_START = 4;

constexpr std::array<std::pair<const char*, Line>, 6> LINE_NAMES{{
    {"title", Line::Title},
    {"result", Line::Result},
    {"population", Line::Population},
    {"capital", Line::Capital},
    {"pick", Line::Pick},
    {"status", Line::Status},
}};

}  // namespace

TextBand BandOf(Line line) {
    switch (line) {
        case Line::Title: return {TITLE_X, TITLE_Y, TITLE_CELLS};
        case Line::Result: return {RESULT_X, RESULT_Y, RESULT_CELLS};
        case Line::Population:
            return {POPULATION_LINE_X, POPULATION_LINE_Y, LEFT_LINE_CELLS, 0, POPULATION_OWN_ROWS_END};
        // Population keeps glyph rows 0 to 10 and capital rows 4 to 14, so neither reads the 4
        // rows they share.
        case Line::Capital: return {CAPITAL_LINE_X, CAPITAL_LINE_Y, LEFT_LINE_CELLS, CAPITAL_OWN_ROWS_START, 15};
        case Line::Pick: return {POINTER_LINE_X, POINTER_LINE_Y, PICK_CELLS};
        case Line::Status: return {STATUS_LINE_X, STATUS_LINE_Y, STATUS_CELLS};
    }
    // Reached only by a value outside the enum; leaving out a default lets compilers warn about an
    // unhandled Line.
    return {};
}

std::optional<Line> LineNamed(const std::string& name) {
    for (const auto& [lineName, line] : LINE_NAMES) {
        if (name == lineName) return line;
    }
    return std::nullopt;
}

PickReading ParsePick(const std::string& text) {
    if (text == "-1/-1") return {true, std::nullopt};
    static const std::regex tile("([0-9]{1,2})/([0-9]{1,2})");
    std::smatch match;
    // The whole text must match, so stray characters make it unreadable, and two digits at most
    // keep stoi from overflowing.
    if (!std::regex_match(text, match, tile)) return {};
    const int col = std::stoi(match[1]);
    const int row = std::stoi(match[2]);
    // Two digits can still name a tile beyond the grid, such as "99/99"; that counts as a
    // misreading, not as "no tile".
    if (col >= GRID_COLUMNS || row >= GRID_ROWS) return {};
    return {true, TGridPos{col, row}};
}

std::string TileText(TGridPos tile) { return std::to_string(tile.col) + "/" + std::to_string(tile.row); }

}  // namespace orbitraid::e2e
