#pragma once

#include "raster/FloodFill.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace mivaro {

// A corner on the lattice of pixel edges: pixel (x, y) spans the corners (x, y) to (x + 1, y + 1).
struct MaskCorner {
    int x = 0;
    int y = 0;

    bool operator==(const MaskCorner&) const = default;
};

// Closed loops of corners, each implicitly joined from its last corner back to its first.
using MaskOutline = std::vector<std::vector<MaskCorner>>;

// The outline of the pixels the spans cover, as closed loops along pixel edges with one corner
// where the direction turns. Outer borders run clockwise on the screen (y down) and holes the
// other way, so filling the loops by either rule covers exactly the pixels again. Pixels that
// touch only at a corner get loops of their own. Nothing when more than `mostCorners` corners
// would be needed: then a picture of the mask serves better.
std::optional<MaskOutline> TraceFillOutline(const std::vector<FillSpan>& spans,
                                            std::size_t mostCorners);

} // namespace mivaro
