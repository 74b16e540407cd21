/*
 * Converts between math coordinates and screen pixels using the settings' origin offset from the
 * canvas centre and the per-axis unit sizes, with screen y growing downward. It also builds,
 * applies and inverts the transform for slanted axes, and derives the drawing area from the
 * margins. StepsInsideDrawingArea counts how many whole steps stay inside that area, and
 * UpdateSampleRange keeps the x range that the area covers.
 */
#include "render/CoordinateMapper.h"

#include "document/DocumentSettings.h"
#include "raster/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mivaro {

double DegreesToRadians(double degrees) {
    return degrees * Pi / 180.0;
}

ScreenPoint CoordinateMapper::ScreenOrigin() const {
    return {settings_->origin[0] + canvas_->width() / 2.0,
            settings_->origin[1] + canvas_->height() / 2.0};
}

double CoordinateMapper::MathToScreenX(double x) const {
    // For example, with width 400, origin[0] = 10 and unit 20, x = 2 maps to 40 + 10 + 200 = 250.
    return x * settings_->unitSize[0] + settings_->origin[0] + canvas_->width() / 2.0;
}

double CoordinateMapper::MathToScreenY(double y) const {
    // Math y points up, so it is subtracted: with height 300, origin[1] = 0 and unit 20, y = 1
    // maps to 150 - 20 = 130.
    return settings_->origin[1] + canvas_->height() / 2.0 - y * settings_->unitSize[1];
}

double CoordinateMapper::ScreenToMathX(double screenX) const {
    const int unit = settings_->unitSize[0];
    // A unit size of 0 gives 0 instead of a division by zero.
    if (unit == 0)
        return 0.0;
    return (screenX - settings_->origin[0] - canvas_->width() / 2.0) / unit;
}

double CoordinateMapper::ScreenToMathY(double screenY) const {
    const int unit = settings_->unitSize[1];
    if (unit == 0)
        return 0.0;
    return (settings_->origin[1] + canvas_->height() / 2.0 - screenY) / unit;
}

ScaleTerms CoordinateMapper::CurrentScale() const {
    return {settings_->origin[0],    settings_->origin[1],   canvas_->width() / 2.0,
            canvas_->height() / 2.0, settings_->unitSize[0], settings_->unitSize[1]};
}

AxisTransformTerms CoordinateMapper::CurrentAxisTransform() const {
    const double a1 = DegreesToRadians(settings_->axisAngle[0]);
    const double a2 = DegreesToRadians(settings_->axisAngle[1]);
    return {ScreenOrigin(), std::cos(a1), std::sin(a1), std::cos(a2), std::sin(a2)};
}

ScreenPoint CoordinateMapper::ApplyAxisTransform(ScreenPoint point) const {
    return CurrentAxisTransform().Apply(point);
}

ScreenPoint CoordinateMapper::RemoveAxisTransform(ScreenPoint point) const {
    const ScreenPoint origin = ScreenOrigin();
    const double a1 = DegreesToRadians(settings_->axisAngle[0]);
    const double a2 = DegreesToRadians(settings_->axisAngle[1]);
    // cos(a1 - a2) equals cos a1·cos a2 + sin a1·sin a2. It nears 0 when the axis angles differ by
    // about 90 degrees modulo 180, and then the inverse is not computed and (0, 0) is returned.
    const double det =
        std::cos(DegreesToRadians(settings_->axisAngle[0] - settings_->axisAngle[1]));
    if (std::abs(det) <= Tolerance)
        return {0.0, 0.0};
    const double dx = point.x - origin.x;
    // dy is measured upward from the origin, so the math is done y-up and flipped back on return.
    const double dy = origin.y - point.y;
    return {(dx * std::cos(a2) + dy * std::sin(a2)) / det + origin.x,
            origin.y - (dy * std::cos(a1) - dx * std::sin(a1)) / det};
}

bool CoordinateMapper::HasAxisTransform() const {
    return std::abs(settings_->axisAngle[0]) > Tolerance ||
           std::abs(settings_->axisAngle[1]) > Tolerance;
}

ScreenRect CoordinateMapper::DrawingArea() const {
    const auto& margins = settings_->margins;
    // For example, a 400-pixel-wide canvas with a left margin of 10 and a right margin of 20 spans
    // x from 10 to 380.
    return {static_cast<double>(margins[LeftMargin]), static_cast<double>(margins[TopMargin]),
            static_cast<double>(canvas_->width()) - margins[RightMargin],
            static_cast<double>(canvas_->height()) - margins[BottomMargin]};
}

bool CoordinateMapper::IsOutsideDrawingArea(ScreenPoint point) const {
    return !DrawingArea().contains(point, Tolerance);
}

double CoordinateMapper::StepsInsideDrawingArea(ScreenPoint from, ScreenPoint step) const {
    // The area test decides the first step and, where rounding puts a step on the border, the
    // last one; the crossing computed in between saves the steps.
    if (IsOutsideDrawingArea(from + step))
        return 0.0;
    const LineStretch inside = StretchInside(DrawingArea(), from, step, Tolerance);
    // The floor of the crossing counts the whole steps before the border, and at least 1 is kept
    // because the first step was found to be inside.
    const double steps = inside.empty() ? 1.0 : std::max(1.0, std::floor(inside.last));
    // A count that is not finite is treated as no steps.
    if (!std::isfinite(steps))
        return 0.0;
    double last = steps;
    // Each retry loop moves the count by at most 4 steps, so that the area test itself settles the
    // last inside step.
    for (int retry = 0; retry < 4 && last > 1 && IsOutsideDrawingArea(from + last * step); ++retry)
        --last;
    for (int retry = 0; retry < 4 && !IsOutsideDrawingArea(from + (last + 1) * step); ++retry)
        ++last;
    return last;
}

void CoordinateMapper::UpdateSampleRange() {
    const ScreenRect area = DrawingArea();
    // All four corners are used because slanted axes can put the extreme x at any corner; the
    // range runs from the smallest to the largest of them.
    std::array<double, 4> xs = {
        RemoveAxisTransform({area.left, area.top}).x,
        RemoveAxisTransform({area.left, area.bottom}).x,
        RemoveAxisTransform({area.right, area.top}).x,
        RemoveAxisTransform({area.right, area.bottom}).x,
    };
    std::sort(xs.begin(), xs.end());
    sampleRange_ = {xs.front(), xs.back()};
}

} // namespace mivaro
