#pragma once

#include "raster/ScreenPoint.h"
#include "raster/ScreenRect.h"

namespace mivaro {

class Canvas;
struct DocumentSettings;

// The program's value of pi: angles in degrees become radians with exactly this constant.
constexpr double Pi = 3.1415926535;

// Tolerance of every comparison of doubles.
constexpr double Tolerance = 1e-7;

double DegreesToRadians(double degrees);

// The band of untransformed screen x over which function curves are sampled.
struct SampleRange {
    double xmin = 0.0;
    double xmax = 0.0;

    bool operator==(const SampleRange&) const = default;
};

// The rotation or skew of the axes about the screen origin, its sines and cosines taken once:
// what ApplyAxisTransform computes, to the bit, for loops over many points.
struct AxisTransformTerms {
    ScreenPoint origin;
    double cos1 = 1.0;
    double sin1 = 0.0;
    double cos2 = 1.0;
    double sin2 = 0.0;

    ScreenPoint Apply(ScreenPoint point) const {
        const double dx = point.x - origin.x;
        const double dy = origin.y - point.y;
        return {dx * cos1 - dy * sin2 + origin.x, origin.y - (dx * sin1 + dy * cos2)};
    }
};

// The scale and offsets of the conversions between math and untransformed screen coordinates,
// read once: what the mapper's calls compute, to the bit, for loops over many points.
struct ScaleTerms {
    double originX = 0.0;
    double originY = 0.0;
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    int unitX = 0;
    int unitY = 0;

    double MathToScreenX(double x) const { return x * unitX + originX + halfWidth; }
    double MathToScreenY(double y) const { return originY + halfHeight - y * unitY; }
    // A unit size of 0 gives 0.
    double ScreenToMathX(double screenX) const {
        if (unitX == 0)
            return 0.0;
        return (screenX - originX - halfWidth) / unitX;
    }
};

// Converts between math coordinates (units, y up) and screen coordinates (canvas pixels, y
// down), with the optional rotation or skew of the axes. Reads the settings and the canvas size
// at every call, so it stays right while either changes; both must outlive the mapper.
class CoordinateMapper {
public:
    CoordinateMapper(const DocumentSettings& settings, const Canvas& canvas)
        : settings_(&settings), canvas_(&canvas) {}

    double MathToScreenX(double x) const;
    double MathToScreenY(double y) const;
    // A unit size of 0 gives 0.
    double ScreenToMathX(double screenX) const;
    double ScreenToMathY(double screenY) const;

    // The conversions above, as the settings and canvas size are now.
    ScaleTerms CurrentScale() const;

    // Untransformed screen point to the point on the canvas.
    ScreenPoint ApplyAxisTransform(ScreenPoint point) const;
    // The transform ApplyAxisTransform applies, as the settings and canvas size are now.
    AxisTransformTerms CurrentAxisTransform() const;
    // The inverse; (0, 0) when the two axes are parallel.
    ScreenPoint RemoveAxisTransform(ScreenPoint point) const;
    // Both axis angles within the tolerance of 0: the transform is the identity.
    bool HasAxisTransform() const;

    // The closed rectangle inside the margins, from (mL, mT) to (W - mR, H - mB).
    ScreenRect DrawingArea() const;
    // True outside the drawing area, the border within the tolerance counting as inside, and
    // for a point that is not finite: such a point is nowhere on the canvas.
    bool IsOutsideDrawingArea(ScreenPoint point) const;
    // How many whole steps from `from` along `step` all stay inside the drawing area: a walk
    // that tests every step takes exactly this many before it leaves. Computed, so any length
    // costs the same; 0 for a step of length 0 or anything not finite.
    double StepsInsideDrawingArea(ScreenPoint from, ScreenPoint step) const;
    // The math origin on the canvas, on a half pixel for an odd canvas size.
    ScreenPoint ScreenOrigin() const;

    // Recomputes the sample range from the drawing area's corners as they are now.
    void UpdateSampleRange();
    const SampleRange& sampleRange() const { return sampleRange_; }

private:
    const DocumentSettings* settings_;
    const Canvas* canvas_;
    SampleRange sampleRange_;
};

} // namespace mivaro
