#include "render/CurvePath.h"

#include "raster/Canvas.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivaro {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Scaled offsets are brought down to about HugeValue, leaving room for the transform.
constexpr int ScaledExponent = 399;

ScreenPoint Truncated(ScreenPoint p) {
    return {std::trunc(p.x), std::trunc(p.y)};
}

ScreenPoint Scaled(ScreenPoint p, int exponent) {
    return {std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
}

// a * b - c * d with one rounding error instead of two, so that the difference of two huge
// products that nearly cancel keeps its digits.
double DifferenceOfProducts(double a, double b, double c, double d) {
    const double cd = c * d;
    const double error = std::fma(-c, d, cd);
    return std::fma(a, b, -cd) + error;
}

// Range of s in which `foot` + s * `direction` lies between `low` and `high` on one axis.
void NarrowToSlab(double foot, double direction, double low, double high, double& first,
                  double& last) {
    if (direction == 0.0) {
        if (foot < low || foot > high)
            last = -Infinity;
        return;
    }
    double enter = (low - foot) / direction;
    double leave = (high - foot) / direction;
    if (enter > leave)
        std::swap(enter, leave);
    first = std::max(first, enter);
    last = std::min(last, leave);
}

// Moves the ends of the segment that lie outside the box onto its border along the segment's
// line; false when no part of it is inside or an end is not finite (a setting that is not a
// number gives no line to draw). Ends inside are left untouched.
//
// The line is taken as its foot point nearest the frame's origin plus a unit direction, the
// foot from the cross product of the ends. Both are accurate however far away the ends lie,
// so where the line crosses the box does not depend on the digits lost at the ends: a segment
// between points 10^17 pixels away on either side still crosses the canvas where it should.
bool ClipToBox(const GuardBox& box, ScreenPoint& a, ScreenPoint& b) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return false;
    const ScreenPoint d = b - a;
    const double length = std::hypot(d.x, d.y);
    if (length == 0.0)
        return box.contains(a);
    const ScreenPoint direction{d.x / length, d.y / length};
    const ScreenPoint normal{-direction.y, direction.x};
    // Signed distance of the line from the origin: cross(a, b) / |b - a|. The products overflow
    // only for ends beyond 10^154 pixels, which ordinary points reach only when the origin lies
    // that far off the canvas, and then the whole curve is far off it too.
    const double distance = -DifferenceOfProducts(a.x, b.y, a.y, b.x) / length;
    if (!std::isfinite(distance))
        return false;
    const ScreenPoint foot = distance * normal;

    const double atA = direction.x * a.x + direction.y * a.y;
    double first = -Infinity;
    double last = Infinity;
    NarrowToSlab(foot.x, direction.x, box.left, box.right, first, last);
    NarrowToSlab(foot.y, direction.y, box.top, box.bottom, first, last);
    const double start = std::max(first, atA);
    const double end = std::min(last, atA + length);
    if (!(start <= end))
        return false;
    if (!box.contains(a))
        a = foot + start * direction;
    if (!box.contains(b))
        b = foot + end * direction;
    return true;
}

} // namespace

CurvePath::CurvePath(Canvas& canvas, const CoordinateMapper& mapper)
    : canvas_(canvas), scale_(mapper.CurrentScale()), transformed_(mapper.HasAxisTransform()),
      origin_(mapper.ScreenOrigin()), transform_(mapper.CurrentAxisTransform()),
      guard_(GuardBox::Around(canvas)), truncationBox_{guard_.left - 1.0, guard_.top - 1.0,
                                                       guard_.right + 1.0, guard_.bottom + 1.0} {
    if (transformed_) {
        unitX_ = transform_.Apply(origin_ + ScreenPoint{1.0, 0.0}) - origin_;
        unitY_ = transform_.Apply(origin_ + ScreenPoint{0.0, 1.0}) - origin_;
    }
}

CurvePoint CurvePath::scaledPoint(ScreenPoint offset, int scale) const {
    if (transformed_)
        offset = offset.x * unitX_ + offset.y * unitY_;
    return {offset, scale};
}

double CurvePath::scaledOffsetX(double x, int scale) const {
    if (std::fabs(x) <= HugeValue)
        return std::ldexp(scale_.MathToScreenX(x) - origin_.x, -scale);
    return scale_.MathToScreenX(std::ldexp(x, -scale)) - origin_.x;
}

double CurvePath::scaledOffsetY(double y, int scale) const {
    if (std::fabs(y) <= HugeValue)
        return std::ldexp(scale_.MathToScreenY(y) - origin_.y, -scale);
    return scale_.MathToScreenY(std::ldexp(y, -scale)) - origin_.y;
}

CurvePoint CurvePath::hugeFunctionPoint(double column, double y) const {
    const int scale = std::ilogb(y) - ScaledExponent;
    return scaledPoint({std::ldexp(column - origin_.x, -scale), scaledOffsetY(y, scale)}, scale);
}

CurvePoint CurvePath::hugeMathPoint(double x, double y) const {
    const double largest = std::max(std::fabs(x), std::fabs(y));
    const int scale = std::ilogb(largest) - ScaledExponent;
    return scaledPoint({scaledOffsetX(x, scale), scaledOffsetY(y, scale)}, scale);
}

void CurvePath::drawClippedSegment(const CurvePoint& from, const CurvePoint& to) {
    const GuardBox& guard = guard_;
    // The segment between the truncated ends is clipped, so that its line is the one the canvas
    // would draw; in a frame around the screen origin scaled like the larger point when one is
    // huge.
    const int scale = std::max(from.scale, to.scale);
    const ScreenPoint frame = scale == 0 ? ScreenPoint{} : origin_;
    const auto local = [&](const CurvePoint& p) {
        return p.scale == 0 ? Scaled(Truncated(p.position) - frame, -scale)
                            : Scaled(p.position, p.scale - scale);
    };
    const ScreenPoint a = local(from);
    const ScreenPoint b = local(to);
    const ScreenPoint topLeft = Scaled(ScreenPoint{guard.left, guard.top} - frame, -scale);
    const ScreenPoint bottomRight = Scaled(ScreenPoint{guard.right, guard.bottom} - frame, -scale);
    ScreenPoint start = a;
    ScreenPoint end = b;
    if (!ClipToBox(GuardBox{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, start, end))
        return;

    // A moved end is rounded: it lies on the line, and the nearest pixel keeps it closest.
    const auto pixel = [&](const CurvePoint& point, ScreenPoint clipped, ScreenPoint original) {
        ScreenPoint p = frame + Scaled(clipped, scale);
        if (clipped == original && point.scale == 0)
            p = Truncated(point.position);
        else
            p = {std::round(p.x), std::round(p.y)};
        return ScreenPoint{std::clamp(p.x, guard.left, guard.right),
                           std::clamp(p.y, guard.top, guard.bottom)};
    };
    const ScreenPoint first = pixel(from, start, a);
    const ScreenPoint last = pixel(to, end, b);
    canvas_.line(static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(last.x),
                 static_cast<int>(last.y));
}

} // namespace mivaro
