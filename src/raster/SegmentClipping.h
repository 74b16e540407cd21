#pragma once

#include "raster/ScreenPoint.h"

#include <span>
#include <vector>

namespace mivaro {

class Canvas;

// A box far outside the canvas that every coordinate handed to the canvas is kept in, so that
// poles, huge entries and non-finite values never reach an integer conversion. Inside it every
// coordinate fits an int with room to spare, and a segment or polygon that stays inside it is
// passed on unchanged; only parts beyond it are cut off, so what the canvas shows is the same.
struct GuardBox {
    // How far the box reaches beyond each side of the canvas, in pixels.
    static constexpr double Reach = 1 << 29;

    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    static GuardBox Around(const Canvas& canvas);
    // False for points outside and for non-finite ones.
    bool contains(ScreenPoint point) const;
};

// Shrinks the segment to its part inside `box`, keeping its direction; false when no part of
// it is inside or an end is not finite.
bool ClipSegment(const GuardBox& box, ScreenPoint& from, ScreenPoint& to);

// Line from `from` up to, not including, `to`, the ends truncated toward zero. A segment whose
// truncated ends lie in the guard box is drawn exactly so; a longer one is cut to the box along
// its own line, its moved ends rounded. Nothing is drawn for a segment with a non-finite end or
// one wholly outside the guard box.
void DrawSegment(Canvas& canvas, ScreenPoint from, ScreenPoint to);

// The part of a closed polygon inside `box` (the vertices unchanged when all are inside); empty
// when a vertex is not finite or nothing is left.
std::vector<ScreenPoint> ClipPolygon(const GuardBox& box, std::span<const ScreenPoint> polygon);

} // namespace mivaro
