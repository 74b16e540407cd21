/*
 * Scans f at ReferenceScanPoints evenly spaced x, the last pinned to `to`, and takes every feature
 * from that scan. Sign changes between neighbours are bisected down to neighbouring doubles and
 * kept only where |f| shrank, and isolated exact zeros are kept where f falls off beside them.
 * Scanned points above or below both neighbours become maxima or minima, and those near 0 are also
 * touching roots; roots come out in ascending scan order.
 */
#include "ReferenceAnalysis.h"

#include <cmath>

namespace mivaro::testing {
namespace {

// Halves [a, b] until its ends are neighbouring doubles, 0 counting as positive; a root is
// where |f| got small at both ends compared with the scanned ends, which a pole (|f| grows) or
// a jump (|f| stays on one side) never gives.
void BisectAndKeep(AnalysedFunction& f, double a, double b, std::vector<double>& roots) {
    double fa = f.at(a);
    double fb = f.at(b);
    const double scanned = std::max(std::abs(fa), std::abs(fb));
    while (true) {
        const double m = a + (b - a) / 2;
        // Stops once the midpoint rounds onto an end, that is, once a and b are neighbouring
        // doubles.
        if (m <= a || m >= b)
            break;
        const double fm = f.at(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
            fb = fm;
        }
    }
    // A jump from -1 to 1 still has |f| near 1 at the final ends, far above 1e-6 of the scanned 1,
    // so it is dropped.
    if (std::max(std::abs(fa), std::abs(fb)) <= 1e-6 * scanned)
        roots.push_back(std::abs(fa) <= std::abs(fb) ? a : b);
}

} // namespace

ReferenceFeatures ReferenceAnalyse(AnalysedFunction& f, double from, double to) {
    ReferenceFeatures features;
    const std::size_t n = ReferenceScanPoints;
    features.step = (to - from) / static_cast<double>(n - 1);
    std::vector<double> xs(n);
    std::vector<double> ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The last x is set to `to` itself, since from + step * (n - 1) may round past it or fall
        // short of it.
        xs[i] = i + 1 == n ? to : from + features.step * static_cast<double>(i);
        ys[i] = f.at(xs[i]);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (ys[i] == 0) {
            // A zero next to another zero, as in 0*x, gives no root. Probes a thousandth of a step
            // away must fall to half the larger neighbouring |y|, and at i = 0 the left probe is
            // skipped because it lies outside the range.
            const bool isolated = (i == 0 || ys[i - 1] != 0) && ys[i + 1] != 0;
            if (isolated) {
                const double d = features.step / 1000;
                const double far = std::max(std::abs(ys[i + 1]), i > 0 ? std::abs(ys[i - 1]) : 0.0);
                if (std::abs(f.at(xs[i] + d)) <= 0.5 * far &&
                    (i == 0 || std::abs(f.at(xs[i] - d)) <= 0.5 * far))
                    features.roots.push_back(xs[i]);
            }
        } else if (ys[i + 1] != 0 && (ys[i] < 0) != (ys[i + 1] < 0)) {
            BisectAndKeep(f, xs[i], xs[i + 1], features.roots);
        }
    }
    double largest = 0;
    for (double y : ys)
        largest = std::max(largest, std::abs(y));
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const bool maximum = ys[i] > ys[i - 1] && ys[i] > ys[i + 1];
        const bool minimum = ys[i] < ys[i - 1] && ys[i] < ys[i + 1];
        if (maximum)
            features.maxima.push_back({xs[i], ys[i]});
        if (minimum)
            features.minima.push_back({xs[i], ys[i]});
        if ((maximum || minimum) && std::abs(ys[i]) <= 1e-12 * largest)
            features.touchingRoots.push_back(xs[i]);
    }
    return features;
}

} // namespace mivaro::testing
