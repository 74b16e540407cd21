#pragma once

#include "raster/ScreenPoint.h"

namespace mivaro {

// A closed rectangle of screen pixels. Its sides are doubles, so that margins anywhere in the
// int range give a rectangle without overflow.
struct ScreenRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    // Inside or on the border, or no further than `slack` beyond it; false for a point that is
    // not finite.
    bool contains(ScreenPoint point, double slack = 0.0) const {
        return point.x - left >= -slack && point.x - right <= slack && point.y - top >= -slack &&
               point.y - bottom <= slack;
    }
};

// The parameters t for which from + t * step lies in a rectangle: one closed interval.
struct LineStretch {
    double first = 1.0;
    double last = 0.0; // below first: the line misses the rectangle

    bool empty() const { return !(first <= last); }
};

// Where the line through `from` along `step` lies in `rect` widened by `slack` on every side.
// Empty when the line misses it, when `step` is (0, 0) and `from` is outside, or when anything
// is not finite.
LineStretch StretchInside(const ScreenRect& rect, ScreenPoint from, ScreenPoint step,
                          double slack = 0.0);

} // namespace mivaro
