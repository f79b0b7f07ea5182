#pragma once

namespace orbitraid {

// A tile of the grid: column 0..63, row 0..31. Searches that can find nothing
// return std::optional<TGridPos>, empty meaning none.
struct TGridPos {
    int col = 0;
    int row = 0;

    friend bool operator==(const TGridPos&, const TGridPos&) = default;
};

}  // namespace orbitraid
