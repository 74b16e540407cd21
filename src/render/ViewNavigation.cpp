/*
 * Turns pointer and wheel input into view changes and readouts. These cover zoom steps of 1.25
 * about the pointer, panning the origin, wheel angles gathered into notches, the math coordinates
 * under the pointer and the visible math ranges. Every canvas-to-math step goes through MathUnder,
 * which yields nothing when the axes are parallel. The functions return new placements or text as
 * optionals and change no settings themselves. Readouts are rounded to the decimals that one pixel
 * of the unit resolves.
 */
#include "render/ViewNavigation.h"

#include "document/DocumentSettings.h"
#include "document/NumberText.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <cmath>

namespace mivaro {
namespace {

constexpr double ZoomFactor = 1.25;

bool Parallel(const DocumentSettings& settings) {
    // Going by OffsetOf, the y axis angle is measured from the upright. The axes are therefore
    // parallel when the two angles differ by 90 degrees, where the cosine is 0.
    return std::abs(std::cos(DegreesToRadians(settings.axisAngle[0] - settings.axisAngle[1]))) <=
           Tolerance;
}

// The math point under a canvas point; empty with parallel axes.
std::optional<ScreenPoint> MathUnder(const CoordinateMapper& mapper,
                                     const DocumentSettings& settings, ScreenPoint point) {
    if (Parallel(settings))
        return std::nullopt;
    const ScreenPoint untransformed =
        mapper.HasAxisTransform() ? mapper.RemoveAxisTransform(point) : point;
    return ScreenPoint{mapper.ScreenToMathX(untransformed.x),
                       mapper.ScreenToMathY(untransformed.y)};
}

// The canvas offset from the math origin to `math` at the given unit sizes, with the axes'
// rotation or skew when they have one: what ApplyAxisTransform does to an untransformed offset.
ScreenPoint OffsetOf(ScreenPoint math, const std::array<int, 2>& unitSize,
                     const DocumentSettings& settings, bool transformed) {
    const double dx = math.x * unitSize[0];
    const double dy = math.y * unitSize[1]; // upwards
    // Screen y grows downwards, hence the negation. Math (2, 1) with units 40 and 30 gives (80,
    // -30).
    if (!transformed)
        return {dx, -dy};
    const double a1 = DegreesToRadians(settings.axisAngle[0]);
    const double a2 = DegreesToRadians(settings.axisAngle[1]);
    // With both angles 0 this equals the untransformed offset.
    return {dx * std::cos(a1) - dy * std::sin(a2), -(dx * std::sin(a1) + dy * std::cos(a2))};
}

// Decimals that one pixel of a unit of `unit` pixels resolves: 20 px give 2.
int DecimalsFor(int unit) {
    int decimals = 0;
    // long long keeps the powers of ten from overflowing for any int unit. A unit of 1 or less
    // gives 0 decimals.
    for (long long resolved = 1; resolved < unit; resolved *= 10)
        ++decimals;
    return decimals;
}

std::string Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // If scaling overflows to a non-finite value, the unrounded value is shown.
    return FormatNumber(std::isfinite(rounded) ? rounded : value);
}

} // namespace

std::optional<int> ZoomedUnit(int unit, bool in) {
    if (unit < MinUnitSize)
        return std::nullopt;
    if (in) {
        // Growth is at least 1 px. At unit 1, the result 1.25 would round back to 1, so it gives
        // 2.
        const double zoomed = std::max(double(unit) + 1, std::round(unit * ZoomFactor));
        if (zoomed > MaxUnitSize)
            return std::nullopt;
        return int(zoomed);
    }
    // Zooming out stops at MinUnitSize, e.g. 40 gives 32. At the floor the result equals the unit,
    // which ZoomAbout treats as no change.
    return int(std::max(double(MinUnitSize), std::round(unit / ZoomFactor)));
}

std::optional<ViewPlacement> ZoomAbout(const CoordinateMapper& mapper,
                                       const DocumentSettings& settings, ScreenPoint pointer,
                                       int notches) {
    const bool in = notches > 0;
    std::array<int, 2> units = settings.unitSize;
    for (int step = 0; step < std::abs(notches); ++step) {
        const std::optional<int> x = ZoomedUnit(units[0], in);
        const std::optional<int> y = ZoomedUnit(units[1], in);
        // Both axes take the same number of steps: the loop stops as soon as either axis cannot
        // zoom or neither changes.
        if (!x || !y || (*x == units[0] && *y == units[1]))
            break;
        units = {*x, *y};
    }
    if (units == settings.unitSize)
        return std::nullopt;

    ViewPlacement view{units, settings.origin};
    const std::optional<ScreenPoint> math = MathUnder(mapper, settings, pointer);
    if (!math)
        return view;
    // The origin moves so that the math point lands on the same canvas point at the new size.
    const ScreenPoint centre =
        mapper.ScreenOrigin() - ScreenPoint{settings.origin[0], settings.origin[1]};
    const ScreenPoint origin =
        pointer - OffsetOf(*math, units, settings, mapper.HasAxisTransform()) - centre;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
        return std::nullopt;
    view.origin = {origin.x, origin.y};
    return view;
}

std::optional<ViewPlacement> PanBy(const DocumentSettings& settings, double dx, double dy) {
    // A zero pan yields no placement, just as an unchanged zoom does.
    if (dx == 0.0 && dy == 0.0)
        return std::nullopt;
    const ViewPlacement view{settings.unitSize, {settings.origin[0] + dx, settings.origin[1] + dy}};
    if (!std::isfinite(view.origin[0]) || !std::isfinite(view.origin[1]))
        return std::nullopt;
    return view;
}

int WheelNotches::add(int angleDelta) {
    // A turn back the other way starts afresh instead of paying off the rest first.
    if ((angleDelta > 0 && rest_ < 0) || (angleDelta < 0 && rest_ > 0))
        rest_ = 0;
    rest_ += angleDelta;
    // Integer division truncates toward zero, so a part notch stays in rest_ with its sign and
    // adds to the next turn in the same direction.
    const int notches = rest_ / WheelNotch;
    rest_ -= notches * WheelNotch;
    return notches;
}

std::optional<PointerCoordinates> CoordinatesUnder(const CoordinateMapper& mapper,
                                                   const DocumentSettings& settings,
                                                   ScreenPoint point) {
    const std::optional<ScreenPoint> math = MathUnder(mapper, settings, point);
    if (!math || !std::isfinite(math->x) || !std::isfinite(math->y))
        return std::nullopt;
    return PointerCoordinates{Rounded(math->x, DecimalsFor(settings.unitSize[0])),
                              Rounded(math->y, DecimalsFor(settings.unitSize[1]))};
}

std::optional<VisibleRanges> VisibleRangesOf(const CoordinateMapper& mapper,
                                             const DocumentSettings& settings, int width,
                                             int height) {
    double xs[2] = {0, 0};
    double ys[2] = {0, 0};
    bool first = true;
    // All four corners are mapped because, with rotated or skewed axes, the extremes can lie at
    // any of them. Any non-finite corner gives no ranges.
    for (const ScreenPoint corner :
         {ScreenPoint{0, 0}, ScreenPoint{double(width), 0}, ScreenPoint{0, double(height)},
          ScreenPoint{double(width), double(height)}}) {
        const std::optional<ScreenPoint> math = MathUnder(mapper, settings, corner);
        if (!math || !std::isfinite(math->x) || !std::isfinite(math->y))
            return std::nullopt;
        xs[0] = first ? math->x : std::min(xs[0], math->x);
        xs[1] = first ? math->x : std::max(xs[1], math->x);
        ys[0] = first ? math->y : std::min(ys[0], math->y);
        ys[1] = first ? math->y : std::max(ys[1], math->y);
        first = false;
    }
    const int xDecimals = DecimalsFor(settings.unitSize[0]);
    const int yDecimals = DecimalsFor(settings.unitSize[1]);
    return VisibleRanges{Rounded(xs[0], xDecimals), Rounded(xs[1], xDecimals),
                         Rounded(ys[0], yDecimals), Rounded(ys[1], yDecimals)};
}

} // namespace mivaro
