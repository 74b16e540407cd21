/*
 * Finds the stretch of a line inside a widened rectangle by starting from the whole line and
 * narrowing it by the x band, then by the y band.
 */
#include "raster/ScreenRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivaro {
namespace {

// Narrows `stretch` to the parameters where low <= start + t * step <= high on one axis.
void Narrow(LineStretch& stretch, double start, double step, double low, double high) {
    // A line along the other axis stays at one coordinate, so it is either wholly inside this band
    // or wholly outside it.
    if (step == 0.0) {
        if (!(start >= low && start <= high))
            stretch = {};
        return;
    }
    double enter = (low - start) / step;
    double leave = (high - start) / step;
    // A negative step crosses high before low, so the two parameters are put in order.
    if (enter > leave)
        std::swap(enter, leave);
    stretch.first = std::max(stretch.first, enter);
    stretch.last = std::min(stretch.last, leave);
}

bool IsFinite(ScreenPoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

LineStretch StretchInside(const ScreenRect& rect, ScreenPoint from, ScreenPoint step,
                          double slack) {
    if (!IsFinite(from) || !IsFinite(step))
        return {};
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    LineStretch stretch{-Unbounded, Unbounded};
    Narrow(stretch, from.x, step.x, rect.left - slack, rect.right + slack);
    // Once the x band leaves nothing, the y band cannot add any back.
    if (!stretch.empty())
        Narrow(stretch, from.y, step.y, rect.top - slack, rect.bottom + slack);
    if (stretch.empty())
        return {};
    return stretch;
}

} // namespace mivaro
