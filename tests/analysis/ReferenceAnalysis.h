// The plain twin of the curve analysis: a scan of a million points, one at a time, with a
// bisection across every sign change. Slow and obviously right; tests compare the fast
// analysis with it.
#pragma once

#include "analysis/CurveAnalysis.h"

#include <vector>

namespace mivaro::testing {

struct ReferenceFeatures {
    double step = 0.0; // between scanned points
    std::vector<double> roots;
    // Scanned minima and maxima whose |y| is at most 1e-12 of the largest |y| scanned: zeros
    // the curve touches without crossing, x only as close as the scan.
    std::vector<double> touchingRoots;
    // Scanned points above (below) both neighbours; x only as close as the scan.
    std::vector<AnalysisPoint> minima;
    std::vector<AnalysisPoint> maxima;
};

constexpr std::size_t ReferenceScanPoints = 1000000;

ReferenceFeatures ReferenceAnalyse(AnalysedFunction& f, double from, double to);

} // namespace mivaro::testing
