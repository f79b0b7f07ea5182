#pragma once
// The text lines of the game window, where the game draws them, and what the
// pick line says.

#include <optional>
#include <string>

#include "HudReader.h"
#include "globe/TGridPos.h"

namespace orbitraid::e2e {

enum class Line { Title, Result, Population, Capital, Pick, Status };

// The band of character cells a line is read from. The population and
// capital lines overlap by 4 rows; there each is read only by its own ink.
TextBand BandOf(Line line);
std::optional<Line> LineNamed(const std::string& name);

// What the pick line reads: a tile, no tile ("-1/-1"), or something else
// (half drawn, covered, not there).
struct PickReading {
    bool readable = false;
    std::optional<TGridPos> tile;
    friend bool operator==(const PickReading&, const PickReading&) = default;
};
PickReading ParsePick(const std::string& text);
std::string TileText(TGridPos tile);  // "COL/ROW"

}  // namespace orbitraid::e2e
