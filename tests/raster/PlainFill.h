#pragma once

// The plain flood fill that the raster's fast fill is compared with, in the tests and the fill
// fuzzer.
#include <cstddef>
#include <queue>
#include <utility>
#include <vector>

namespace mivaro::test {

// The 4-connected pixels of the seed's colour, found breadth first on a grid of colours.
inline std::vector<int> PlainFill(std::vector<int> grid, int width, int height, int x, int y,
                                  int colour) {
    const int target = grid[static_cast<std::size_t>(y) * width + x];
    if (target == colour)
        return grid;
    std::queue<std::pair<int, int>> open;
    open.push({x, y});
    grid[static_cast<std::size_t>(y) * width + x] = colour;
    while (!open.empty()) {
        const auto [px, py] = open.front();
        open.pop();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx;
            const int ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            int& cell = grid[static_cast<std::size_t>(ny) * width + nx];
            if (cell == target) {
                cell = colour;
                open.push({nx, ny});
            }
        }
    }
    return grid;
}

} // namespace mivaro::test
