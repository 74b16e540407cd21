#include "raster/PolylineThinning.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace mivaro {
namespace {

// Beyond this distance from the segment's start the products below could overflow; such a
// point ends the segment instead.
constexpr std::int64_t FarthestReach = 1 << 13;

bool WithinReach(const PolylinePoint& from, const PolylinePoint& to) {
    return std::abs(std::int64_t{to.x} - from.x) < FarthestReach &&
           std::abs(std::int64_t{to.y} - from.y) < FarthestReach;
}

// Whether `point` lies within `quarterPixels` / 4 of the segment `from`-`to` and projects onto
// it; in whole numbers, so the test is exact.
bool NearSegment(const PolylinePoint& from, const PolylinePoint& to, const PolylinePoint& point,
                 std::int64_t quarterPixels) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t px = std::int64_t{point.x} - from.x;
    const std::int64_t py = std::int64_t{point.y} - from.y;
    const std::int64_t length = dx * dx + dy * dy;
    const std::int64_t along = px * dx + py * dy;
    if (length == 0)
        return px == 0 && py == 0;
    if (along < 0 || along > length)
        return false;
    const std::int64_t across = dx * py - dy * px;
    // distance = |across| / sqrt(length) <= quarterPixels / 4
    return 16 * across * across <= quarterPixels * quarterPixels * length;
}

} // namespace

void ThinPolyline(std::vector<PolylinePoint>& points, int quarterPixels) {
    const std::size_t count = points.size();
    if (count < 3)
        return;
    const std::int64_t tolerance = std::clamp(quarterPixels, 0, 3);
    std::size_t kept = 1; // points[0, kept) are the result so far; the last of them is the anchor
    std::size_t anchor = 0;
    std::size_t end = 1; // the segment anchor -> end covers every point between them
    for (std::size_t next = 2; next < count; ++next) {
        bool extends =
            next - anchor <= ThinnedRunLength && WithinReach(points[anchor], points[next]);
        for (std::size_t k = anchor + 1; extends && k < next; ++k)
            extends = NearSegment(points[anchor], points[next], points[k], tolerance);
        if (extends) {
            end = next;
            continue;
        }
        points[kept++] = points[end];
        anchor = end;
        end = next;
    }
    points[kept++] = points[count - 1];
    points.resize(kept);
}

} // namespace mivaro
