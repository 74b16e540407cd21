#pragma once

#include "render/CoordinateMapper.h"
#include "render/ScreenPoint.h"
#include "render/SegmentClipping.h"

namespace mivaro {

class Canvas;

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
    CurvePoint functionPoint(double column, double y) const;
    // The point of math coordinates (x, y).
    CurvePoint mathPoint(double x, double y) const;

    // Starts a new polyline at `point` without drawing.
    void moveTo(const CurvePoint& point) { current_ = point; }
    // Draws from the current point to `point`, which becomes the current point.
    void lineTo(const CurvePoint& point);

private:
    // Untransformed offset from the screen origin, in units of 2^scale pixels, made canvas-ready.
    CurvePoint scaledPoint(ScreenPoint offset, int scale) const;
    ScreenPoint finish(ScreenPoint untransformed) const;
    double scaledOffsetX(double x, int scale) const;
    double scaledOffsetY(double y, int scale) const;
    void drawSegment(const CurvePoint& from, const CurvePoint& to);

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
    // The canvas keeps its size while a path draws on it.
    GuardBox guard_;
};

} // namespace mivaro
