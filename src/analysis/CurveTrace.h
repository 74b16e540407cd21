// Tracing: the point of a function or parametric curve nearest to the pointer, within a few
// pixels. Plain, so that the canvas widget only forwards positions.
#pragma once

#include "analysis/CurveAnalysis.h"
#include "raster/ScreenPoint.h"

#include <cstddef>
#include <optional>

namespace mivaro {

class CoordinateMapper;
struct Document;

struct TracedPoint {
    std::size_t entry = 0;
    AnalysisPoint point;  // math coordinates
    ScreenPoint onCanvas; // where it lies on the canvas
};

// Pixels from the pointer within which a curve is caught.
constexpr double TraceReach = 8.0;

// The nearest point, in canvas pixels, of any function or parametric entry to `pointer`, when
// one lies within TraceReach. Functions are sampled at quarter pixels around the pointer's
// column, parametric curves at their own steps.
std::optional<TracedPoint> TraceCurves(const Document& document, const CoordinateMapper& mapper,
                                       ScreenPoint pointer);

} // namespace mivaro
