/*
 * Computes definite integrals by adaptive Gauss-Kronrod quadrature. Rule applies the 15-point
 * Kronrod rule and its embedded 7-point Gauss rule to one piece, taking the difference of the two
 * as the error, for both f and |f|. Integrate keeps the pieces in a priority queue with the
 * worst-estimated piece on top and bisects that piece again and again. It stops when both the
 * signed and the absolute estimates settle, the piece limit is reached, a piece can no longer be
 * split in floating point, or the monitor stops it. The running sums are updated on every split,
 * rebuilt every 256 pieces, and summed afresh from all pieces at the end.
 */
#include "analysis/Integration.h"

#include "raster/DrawMonitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>

namespace mivaro {
namespace {

constexpr double RelativeTolerance = 1e-10;
constexpr std::size_t MaxIntervals = 4000;

// Kronrod nodes on [-1, 1] (the positive half, the centre last) and their weights; the Gauss
// nodes are the odd-numbered Kronrod ones.
constexpr std::array<double, 8> KronrodNodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> KronrodWeights = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> GaussWeights = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// One subinterval with its estimates. operator< orders by the larger of the two errors, so the top
// of std::priority_queue is the piece most in need of splitting.
struct Piece {
    double a = 0.0;
    double b = 0.0;
    double value = 0.0;
    double error = 0.0;
    double absolute = 0.0;      // integral of |f|
    double absoluteError = 0.0; // its estimate's error: large where |f| is not integrable

    double worst() const { return std::max(error, absoluteError); }
    bool operator<(const Piece& other) const { return worst() < other.worst(); }
};

// a / 2 + b / 2 avoids overflowing a + b near the largest doubles. Node pairs sit at 2i and 2i +
// 1, mirrored about the centre, with the centre at 14. The Gauss nodes are the pairs with odd i
// plus the centre: i = 1, 3 and 5 map through i / 2 to GaussWeights 0, 1 and 2, and the centre
// takes GaussWeights[3]. Sums on [-1, 1] are scaled by half to fit [a, b].
Piece Rule(AnalysedFunction& f, double a, double b) {
    const double centre = a / 2 + b / 2;
    const double half = b / 2 - a / 2;
    std::array<double, 15> xs;
    for (std::size_t i = 0; i < 7; ++i) {
        xs[2 * i] = centre - half * KronrodNodes[i];
        xs[2 * i + 1] = centre + half * KronrodNodes[i];
    }
    xs[14] = centre;
    std::array<double, 15> ys;
    f.evaluate(xs, ys);
    double kronrod = KronrodWeights[7] * ys[14];
    double gauss = GaussWeights[3] * ys[14];
    double absolute = KronrodWeights[7] * std::abs(ys[14]);
    double gaussAbsolute = GaussWeights[3] * std::abs(ys[14]);
    for (std::size_t i = 0; i < 7; ++i) {
        const double pair = ys[2 * i] + ys[2 * i + 1];
        kronrod += KronrodWeights[i] * pair;
        absolute += KronrodWeights[i] * (std::abs(ys[2 * i]) + std::abs(ys[2 * i + 1]));
        if (i % 2 == 1) {
            gauss += GaussWeights[i / 2] * pair;
            gaussAbsolute += GaussWeights[i / 2] * (std::abs(ys[2 * i]) + std::abs(ys[2 * i + 1]));
        }
    }
    return {a,
            b,
            kronrod * half,
            std::abs((kronrod - gauss) * half),
            absolute * std::abs(half),
            std::abs((absolute - gaussAbsolute) * half)};
}

} // namespace

// Equal bounds give the default result: 0, marked converged. Reversed bounds are integrated the
// right way round and negated. An infinite or NaN bound gives 0 with an infinite error.
IntegralResult Integrate(AnalysedFunction& f, double a, double b, DrawMonitor* monitor) {
    if (a == b)
        return {};
    if (a > b) {
        IntegralResult result = Integrate(f, b, a, monitor);
        result.value = -result.value;
        return result;
    }
    if (!std::isfinite(a) || !std::isfinite(b))
        return {0.0, std::numeric_limits<double>::infinity(), false};

    std::priority_queue<Piece> pieces;
    pieces.push(Rule(f, a, b));
    double value = pieces.top().value;
    double error = pieces.top().error;
    double absolute = pieces.top().absolute;
    double absoluteError = pieces.top().absoluteError;
    // The relative 1e-10 dominates unless the value cancels towards 0. With the integral of |f| at
    // 2, the floor is 64 * 2.2e-16 * 2, about 2.8e-14. For a function that is zero everywhere,
    // both tests hold at once, since 0 <= 0.
    const auto tolerance = [&] {
        return std::max(RelativeTolerance * std::abs(value),
                        64 * std::numeric_limits<double>::epsilon() * absolute);
    };
    // The integral of |f| must settle too: across a pole the signed parts may cancel into a
    // number that looks converged while the integral does not exist.
    const auto settled = [&] {
        return error <= tolerance() && absoluteError <= RelativeTolerance * absolute;
    };
    bool splittable = true;
    // Each pass replaces one piece by two, so the queue grows by exactly one per split, up to
    // MaxIntervals.
    while (!settled() && pieces.size() < MaxIntervals && splittable) {
        // A false answer from the monitor stops the splitting, which leaves the result unconverged
        // unless it had already settled.
        if (monitor && !monitor->keepGoing(30))
            break;
        const Piece worst = pieces.top();
        const double mid = worst.a / 2 + worst.b / 2;
        // A midpoint equal to an end means the piece is down to adjacent doubles. Stopping there
        // marks the result unconverged.
        if (!(mid > worst.a && mid < worst.b)) {
            splittable = false;
            break;
        }
        pieces.pop();
        const Piece left = Rule(f, worst.a, mid);
        const Piece right = Rule(f, mid, worst.b);
        pieces.push(left);
        pieces.push(right);
        // Sums kept up to date; re-added from the pieces now and then against drift.
        value += left.value + right.value - worst.value;
        error += left.error + right.error - worst.error;
        absolute += left.absolute + right.absolute - worst.absolute;
        absoluteError += left.absoluteError + right.absoluteError - worst.absoluteError;
        // Because the size grows by one per split, this rebuild runs once every 256 splits.
        if (pieces.size() % 256 == 0) {
            std::priority_queue<Piece> copy = pieces;
            value = error = absolute = absoluteError = 0.0;
            while (!copy.empty()) {
                value += copy.top().value;
                error += copy.top().error;
                absolute += copy.top().absolute;
                absoluteError += copy.top().absoluteError;
                copy.pop();
            }
        }
    }
    // The final numbers come from the pieces themselves, not from the running sums.
    value = error = absolute = absoluteError = 0.0;
    for (; !pieces.empty(); pieces.pop()) {
        value += pieces.top().value;
        error += pieces.top().error;
        absolute += pieces.top().absolute;
        absoluteError += pieces.top().absoluteError;
    }
    IntegralResult result{value, error, splittable && settled()};
    // A non-finite value is reported as 0 with an infinite error; a finite value with a non-finite
    // error is kept, but with an infinite error.
    if (!std::isfinite(value) || !std::isfinite(error))
        result = {std::isfinite(value) ? value : 0.0, std::numeric_limits<double>::infinity(),
                  false};
    return result;
}

} // namespace mivaro
