// The definite integral of an analysed function: adaptive Gauss-Kronrod (7 and 15 points).
#pragma once

#include "analysis/CurveAnalysis.h"

namespace mivaro {

struct IntegralResult {
    double value = 0.0;
    double error = 0.0; // estimate of |value - integral|
    // False when the estimate did not reach the tolerance within the subdivisions allowed, or a
    // sum was not finite: then value is only the best guess.
    bool converged = true;
};

// Tolerance: 1e-10 of |value|, or a few rounding errors of the integral of |f| when the value
// cancels to about 0. From b to a < b the result is the negative.
IntegralResult Integrate(AnalysedFunction& f, double a, double b, DrawMonitor* monitor);

} // namespace mivaro
