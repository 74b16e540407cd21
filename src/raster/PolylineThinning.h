#pragma once

#include <cstddef>
#include <vector>

namespace mivaro {

struct PolylinePoint {
    int x = 0;
    int y = 0;

    bool operator==(const PolylinePoint&) const = default;
};

// A curve on the canvas is a chain of whole-pixel steps, one corner or more per column. Drawn as
// shapes, most of those corners are noise of the pixel grid and only make the output large and
// slow to write and to stroke. This drops every corner whose point lies within `quarterPixels`
// quarters of a pixel (1 to 3) of the segment that then replaces it, and between that segment's
// ends, so the drawing moves by no more than that. The first and last points stay; a segment
// replaces at most ThinnedRunLength points, so the work stays linear in the length of the chain.
inline constexpr std::size_t ThinnedRunLength = 128;
void ThinPolyline(std::vector<PolylinePoint>& points, int quarterPixels);

} // namespace mivaro
