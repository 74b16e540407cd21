/*
 * Keeps coordinates handed to the canvas within a guard box far beyond it. Segments are clipped by
 * narrowing their parameter range against each side, and polygons by cutting them against one side
 * after another. Both return their input unchanged when every point is already inside, so only
 * geometry reaching past the box is altered. DrawSegment truncates its ends first, clips that
 * truncated segment, rounds only the ends that clipping moved, and then converts them to int.
 */
#include "raster/SegmentClipping.h"

#include "raster/Canvas.h"
#include "raster/PixelConversion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mivaro {
namespace {

bool IsFinite(ScreenPoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// One side of the box for the polygon clipper: which points are inside, and where an edge
// crosses the side.
struct BoxSide {
    enum Kind { Left, Top, Right, Bottom } kind;
    double value;

    bool inside(ScreenPoint p) const {
        switch (kind) {
        case Left:
            return p.x >= value;
        case Top:
            return p.y >= value;
        case Right:
            return p.x <= value;
        case Bottom:
            return p.y <= value;
        }
        // Reached only for a kind outside the four listed.
        return false;
    }
    ScreenPoint crossing(ScreenPoint a, ScreenPoint b) const {
        if (kind == Left || kind == Right) {
            // Called only for an edge whose ends lie on opposite sides, so the two coordinates
            // differ and the division is defined.
            const double t = (value - a.x) / (b.x - a.x);
            return {value, a.y + t * (b.y - a.y)};
        }
        const double t = (value - a.y) / (b.y - a.y);
        return {a.x + t * (b.x - a.x), value};
    }
};

} // namespace

GuardBox GuardBox::Around(const Canvas& canvas) {
    return {-Reach, -Reach, canvas.width() + Reach, canvas.height() + Reach};
}

bool GuardBox::contains(ScreenPoint point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool ClipSegment(const GuardBox& box, ScreenPoint& from, ScreenPoint& to) {
    if (!IsFinite(from) || !IsFinite(to))
        return false;
    if (box.contains(from) && box.contains(to))
        return true;
    // Liang-Barsky: the parameter range of the segment inside each of the four sides.
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // A negative p means the segment enters across that side as t grows, which raises t0; a
    // positive p means it leaves, which lowers t1. Example: from.x = -10, to.x = 10, box.left = 0
    // gives p = -20, q = -10 and t = 0.5, so t0 becomes 0.5.
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {from.x - box.left, box.right - from.x, from.y - box.top,
                                     box.bottom - from.y};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: wholly outside it when q is negative, otherwise this side sets no
        // limit on t.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the unclipped start, since from is overwritten first.
    const ScreenPoint start = from;
    from = {start.x + t0 * dx, start.y + t0 * dy};
    to = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

void DrawSegment(Canvas& canvas, ScreenPoint from, ScreenPoint to) {
    // The segment clipped is the one between the truncated ends, the one the canvas would draw,
    // so that a moved end stays on its line; rounding a moved end keeps it nearest to the line.
    const ScreenPoint first{std::trunc(from.x), std::trunc(from.y)};
    const ScreenPoint last{std::trunc(to.x), std::trunc(to.y)};
    ScreenPoint start = first;
    ScreenPoint end = last;
    if (!ClipSegment(GuardBox::Around(canvas), start, end))
        return;
    // An end left in place is still an exact whole number; only a moved end, generally fractional,
    // is rounded.
    if (!(start == first))
        start = {std::round(start.x), std::round(start.y)};
    if (!(end == last))
        end = {std::round(end.x), std::round(end.y)};
    canvas.line(TruncateToPixel(start.x), TruncateToPixel(start.y), TruncateToPixel(end.x),
                TruncateToPixel(end.y));
}

std::vector<ScreenPoint> ClipPolygon(const GuardBox& box, std::span<const ScreenPoint> polygon) {
    // A non-finite vertex would make the crossing points undefined, so the whole polygon is
    // dropped.
    if (!std::all_of(polygon.begin(), polygon.end(), IsFinite))
        return {};
    if (std::all_of(polygon.begin(), polygon.end(), [&](ScreenPoint p) { return box.contains(p); }))
        return {polygon.begin(), polygon.end()};
    // Sutherland-Hodgman, one side of the box at a time.
    std::vector<ScreenPoint> current(polygon.begin(), polygon.end());
    const std::array<BoxSide, 4> sides = {
        BoxSide{BoxSide::Left, box.left}, BoxSide{BoxSide::Top, box.top},
        BoxSide{BoxSide::Right, box.right}, BoxSide{BoxSide::Bottom, box.bottom}};
    for (const BoxSide& side : sides) {
        std::vector<ScreenPoint> next;
        for (std::size_t i = 0; i < current.size(); ++i) {
            const ScreenPoint a = current[i];
            // The modulo closes the polygon by pairing the last vertex with the first.
            const ScreenPoint b = current[(i + 1) % current.size()];
            const bool aInside = side.inside(a);
            const bool bInside = side.inside(b);
            // For each edge, keep its start when inside and add the crossing when the edge changes
            // sides, so an edge that enters or leaves contributes its crossing point.
            if (aInside)
                next.push_back(a);
            if (aInside != bInside)
                next.push_back(side.crossing(a, b));
        }
        current = std::move(next);
        // Once every vertex lies outside one side, the later sides have nothing left to clip.
        if (current.empty())
            break;
    }
    return current;
}

} // namespace mivaro
