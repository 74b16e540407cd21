#pragma once

#include "raster/Canvas.h"
#include "raster/ScreenPoint.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <cmath>

namespace mivaro {

// A point of a curve on its way to the canvas. Ordinary values keep the exact canvas point the
// mapper gives; values whose pixels would overflow a double keep their offset from the screen
// origin in units of 2^scale pixels instead, which preserves the direction of every segment.
struct CurvePoint {
    ScreenPoint position; // the canvas point when scale is 0, else the scaled offset
    int scale = 0;
};

// Draws a polyline on the canvas from mapped curve points. Segments whose truncated ends lie in
// the guard box around the canvas are drawn exactly as they are; longer ones are clipped to the
// box along their own line first, so no value reaches the canvas that does not fit an int. A
// moved end is rounded 2^29 pixels away from the canvas: with the other end inside the box that
// shifts the visible part by a few millionths of a pixel, with both ends beyond it (a segment
// crossing the whole box) by at most half a pixel.
class CurvePath {
public:
    CurvePath(Canvas& canvas, const CoordinateMapper& mapper);

    // The point of a function at pixel column `column` (untransformed screen x) with value `y`.
    CurvePoint functionPoint(double column, double y) const {
        if (std::fabs(y) <= HugeValue)
            return {finish({column, scale_.MathToScreenY(y)}), 0};
        return hugeFunctionPoint(column, y);
    }
    // The point of math coordinates (x, y).
    CurvePoint mathPoint(double x, double y) const {
        if (std::max(std::fabs(x), std::fabs(y)) <= HugeValue)
            return {finish({scale_.MathToScreenX(x), scale_.MathToScreenY(y)}), 0};
        return hugeMathPoint(x, y);
    }

    // Starts a new polyline at `point` without drawing.
    void moveTo(const CurvePoint& point) {
        current_ = point;
        currentFits_ = fitsGuard(point);
    }
    // Draws from the current point to `point`, which becomes the current point. Most segments
    // of a curve have both ends on or near the canvas and go straight to it.
    void lineTo(const CurvePoint& point) {
        const bool fits = fitsGuard(point);
        if (currentFits_ && fits)
            canvas_.line(static_cast<int>(current_.position.x),
                         static_cast<int>(current_.position.y), static_cast<int>(point.position.x),
                         static_cast<int>(point.position.y));
        else
            drawClippedSegment(current_, point);
        current_ = point;
        currentFits_ = fits;
    }
    // lineTo without its shortcut: every segment through the clipping, which hands the canvas
    // the same line for one that needs none. For checks of the shortcut.
    void clippedLineTo(const CurvePoint& point) {
        drawClippedSegment(current_, point);
        current_ = point;
        currentFits_ = fitsGuard(point);
    }

private:
    // Math values up to this size map to finite pixels whatever the unit size and transform.
    static constexpr double HugeValue = 0x1p400;

    CurvePoint hugeFunctionPoint(double column, double y) const;
    CurvePoint hugeMathPoint(double x, double y) const;
    ScreenPoint finish(ScreenPoint untransformed) const {
        return transformed_ ? transform_.Apply(untransformed) : untransformed;
    }
    // Whether an ordinary point truncated toward zero lies in the guard box; false for a point
    // that is not finite. Such a point also fits an int.
    bool fitsGuard(const CurvePoint& point) const {
        const ScreenPoint p = point.position;
        return point.scale == 0 && p.x > truncationBox_.left && p.x < truncationBox_.right &&
               p.y > truncationBox_.top && p.y < truncationBox_.bottom;
    }
    // Untransformed offset from the screen origin, in units of 2^scale pixels, made canvas-ready.
    CurvePoint scaledPoint(ScreenPoint offset, int scale) const;
    double scaledOffsetX(double x, int scale) const;
    double scaledOffsetY(double y, int scale) const;
    void drawClippedSegment(const CurvePoint& from, const CurvePoint& to);

    Canvas& canvas_;
    ScaleTerms scale_;
    bool transformed_;
    ScreenPoint origin_;
    // The settings and canvas stay as they are while a path draws.
    AxisTransformTerms transform_;
    // Images of the untransformed unit steps right and down under the axis transform.
    ScreenPoint unitX_;
    ScreenPoint unitY_;
    CurvePoint current_;
    bool currentFits_ = false; // fitsGuard(current_)
    // The canvas keeps its size while a path draws on it.
    GuardBox guard_;
    // The open box of the points whose truncation lies in the guard box: its sides are whole
    // numbers, so one pixel further out on every side.
    GuardBox truncationBox_;
};

} // namespace mivaro
