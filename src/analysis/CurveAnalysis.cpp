#include "analysis/CurveAnalysis.h"

#include "render/DrawMonitor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mivaro {
namespace {

constexpr std::size_t BatchSize = 256;
// |y| of a touching zero, relative to the largest |y| sampled on the interval.
constexpr double TouchingZeroScale = 1e-12;
// An extremum's x is refined to this relative width.
constexpr double ExtremumWidth = 1e-10;
// Halvings of a bisection at most: enough to walk from the largest double to the smallest.
constexpr int MaxBisections = 2200;

double Midpoint(double a, double b) {
    const double m = a + (b - a) / 2;
    return std::isfinite(m) ? m : a / 2 + b / 2;
}

bool Negative(double value) {
    return value < 0.0;
}

// Samples x from lower to upper with the given count, the ends exactly on them.
double SampleAt(double lower, double upper, std::size_t index, std::size_t count) {
    if (index + 1 == count)
        return upper;
    const double t = static_cast<double>(index) / static_cast<double>(count - 1);
    const double x = lower + (upper - lower) * t;
    return std::isfinite(x) ? x : lower * (1 - t) + upper * t;
}

// The sign of f' at x from a five-point difference, whose error shrinks with h^4, so that h can
// be large enough for rounding not to matter; 0 when the differences cancel exactly.
int Slope(AnalysedFunction& f, double x, double h) {
    const double rise = 8 * (f.at(x + h) - f.at(x - h)) - (f.at(x + 2 * h) - f.at(x - 2 * h));
    return rise > 0 ? 1 : rise < 0 ? -1 : 0;
}

// The x of the largest value of `sign` * f between a and b (a < b): golden section down to
// the width values can tell apart, then a bisection on the sign of a central difference, which
// reaches further at a smooth extremum and still finds a corner.
double RefineExtremum(AnalysedFunction& f, double a, double b, double sign, double xScale) {
    const auto g = [&](double x) { return sign * f.at(x); };
    constexpr double InverseGolden = 0.6180339887498949;
    double c = b - InverseGolden * (b - a);
    double d = a + InverseGolden * (b - a);
    double gc = g(c);
    double gd = g(d);
    for (int step = 0; step < 200 && b - a > ExtremumWidth * xScale; ++step) {
        if (gc >= gd) {
            b = d;
            d = c;
            gd = gc;
            c = b - InverseGolden * (b - a);
            gc = g(c);
        } else {
            a = c;
            c = d;
            gc = gd;
            d = a + InverseGolden * (b - a);
            gd = g(d);
        }
        if (!(a < c && c < d && d < b))
            break;
    }
    const double golden = gc >= gd ? c : d;
    const double goldenValue = std::max(gc, gd);

    // Values near a smooth extremum differ only in their last bits within about 1e-8 of it;
    // the difference quotient still points the way there.
    const double h = 1e-3 * xScale;
    double lo = golden - 1e-5 * xScale;
    double hi = golden + 1e-5 * xScale;
    if (Slope(f, lo, h) * sign <= 0 || Slope(f, hi, h) * sign >= 0)
        return golden;
    for (int step = 0; step < 100 && hi - lo > 0.01 * ExtremumWidth * xScale; ++step) {
        const double mid = Midpoint(lo, hi);
        if (mid <= lo || mid >= hi)
            break;
        const int slope = Slope(f, mid, h) * static_cast<int>(sign);
        if (slope == 0) {
            lo = hi = mid;
            break;
        }
        (slope > 0 ? lo : hi) = mid;
    }
    const double polished = Midpoint(lo, hi);
    const double noise = 8 * std::numeric_limits<double>::epsilon() * std::abs(goldenValue);
    return g(polished) >= goldenValue - noise ? polished : golden;
}

// A touching zero: the x between a and b where |f| is least, golden section down to
// neighbouring doubles or an exact 0, since |f| keeps falling all the way there.
double RefineTouchingZero(AnalysedFunction& f, double a, double b) {
    constexpr double InverseGolden = 0.6180339887498949;
    double c = b - InverseGolden * (b - a);
    double d = a + InverseGolden * (b - a);
    double fc = std::abs(f.at(c));
    double fd = std::abs(f.at(d));
    for (int step = 0; step < 2 * MaxBisections && fc != 0.0 && fd != 0.0; ++step) {
        if (fc <= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - InverseGolden * (b - a);
            fc = std::abs(f.at(c));
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + InverseGolden * (b - a);
            fd = std::abs(f.at(d));
        }
        if (!(a < c && c < d && d < b))
            break;
    }
    // 0 itself is where a bracket around it would take longest to arrive.
    if (a <= 0.0 && b >= 0.0 && std::abs(f.at(0.0)) <= std::min(fc, fd))
        return 0.0;
    return fc <= fd ? c : d;
}

// Samples are scanned in blocks; a block that can hold nothing of interest is passed over by
// a loop without branches, which the compiler vectorises.
constexpr std::size_t ScanBlock = 16;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// ys[from..to] holds a 0 or two neighbours of opposite signs.
bool MayCrossZero(const double* ys, std::size_t from, std::size_t to) {
    std::uint64_t signs = 0;
    bool zero = ys[to] == 0.0;
    for (std::size_t k = from; k < to; ++k) {
        signs |= Bits(ys[k]) ^ Bits(ys[k + 1]);
        zero |= ys[k] == 0.0;
    }
    return (signs >> 63) != 0 || zero;
}

// Some sample strictly inside ys[from..to] is not between its neighbours.
bool MayTurn(const double* ys, std::size_t from, std::size_t to) {
    std::uint64_t signs = 0;
    bool flat = false;
    for (std::size_t k = from + 1; k < to; ++k) {
        const double before = ys[k] - ys[k - 1];
        const double after = ys[k + 1] - ys[k];
        signs |= Bits(before) ^ Bits(after);
        flat |= (before == 0.0) | (after == 0.0);
    }
    return (signs >> 63) != 0 || flat;
}

void AddRoot(std::vector<double>& roots, double x) {
    if (roots.empty() || roots.back() != x)
        roots.push_back(x);
}

} // namespace

std::size_t SamplingDensity::samplesFor(const AnalysisInterval& interval) const {
    std::size_t count = MinimumSamples;
    if (pixelColumns > 0 && visibleWidth > 0.0) {
        const double share = std::min(1.0, (interval.upper - interval.lower) / visibleWidth);
        const double columnSamples =
            std::ceil(share * static_cast<double>(pixelColumns * PerColumn));
        if (columnSamples > static_cast<double>(count))
            count = static_cast<std::size_t>(columnSamples);
    }
    // Past this the samples would not fit in memory; a range that wide is zoomed out beyond use.
    constexpr std::size_t MaximumSamples = std::size_t{1} << 24;
    return std::min(count, MaximumSamples);
}

RefinedRoot RefineSignChange(AnalysedFunction& f, double a, double fa, double b, double fb) {
    if (a > b) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    // A bracket around 0 would otherwise take a thousand halvings through the tiny numbers.
    if (a < 0.0 && b > 0.0) {
        const double f0 = f.at(0.0);
        if (f0 == 0.0)
            return {0.0, 0.0, true};
        (Negative(f0) == Negative(fa) ? a : b) = 0.0;
        (Negative(f0) == Negative(fa) ? fa : fb) = f0;
    }
    // Secant steps from the two samples, which near a simple root arrive within an ulp or two
    // in a handful of steps, each new point narrowing the bracket; then a walk out from the
    // nearer end, doubling from one ulp, closes it; whatever is left open is bisected.
    const auto take = [&](double x, double fx) {
        if (Negative(fx) == Negative(fa)) {
            a = x;
            fa = fx;
        } else {
            b = x;
            fb = fx;
        }
    };
    double x0 = a;
    double f0 = fa;
    double x1 = b;
    double f1 = fb;
    for (int step = 0; step < 12; ++step) {
        const double x2 = x1 - f1 * ((x1 - x0) / (f1 - f0));
        if (!(x2 > a && x2 < b))
            break;
        const double f2 = f.at(x2);
        if (f2 == 0.0)
            return {x2, 0.0, true};
        take(x2, f2);
        if (std::abs(x2 - x1) <= 4 * std::numeric_limits<double>::epsilon() * std::abs(x2))
            break;
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
    }
    const bool fromA = std::abs(fa) <= std::abs(fb);
    double stride = fromA ? std::nextafter(a, b) - a : b - std::nextafter(b, a);
    for (int step = 0; step < 64; ++step) {
        const double probe = fromA ? a + stride : b - stride;
        if (!(probe > a && probe < b))
            break;
        const double fp = f.at(probe);
        if (fp == 0.0)
            return {probe, 0.0, true};
        const bool crossed = Negative(fp) != Negative(fromA ? fa : fb);
        take(probe, fp);
        if (crossed)
            break;
        stride *= 2;
    }
    for (int step = 0; step < MaxBisections; ++step) {
        const double m = Midpoint(a, b);
        if (m <= a || m >= b)
            break;
        const double fm = f.at(m);
        if (fm == 0.0)
            return {m, 0.0, true};
        take(m, fm);
    }
    return {std::abs(fa) <= std::abs(fb) ? a : b, std::max(std::abs(fa), std::abs(fb)), false};
}

Approach ApproachTo(AnalysedFunction& f, double x, double width, double lower, double upper) {
    // The largest |f| at distance d on either side that lies inside [lower, upper].
    const auto around = [&](double d) {
        double largest = -1.0;
        for (double side : {-d, d}) {
            const double at = x + side;
            if (at != x && at >= lower && at <= upper)
                largest = std::max(largest, std::abs(f.at(at)));
        }
        return largest;
    };
    const double ulp =
        std::nextafter(std::abs(x), std::numeric_limits<double>::infinity()) - std::abs(x);
    const double first = around(width);
    if (first < 0.0)
        return Approach::Zero;
    // Ten times closer each step, six times at most: at a root the value shrinks about as
    // much, at a cube root still twofold; a jump keeps it and a pole grows it.
    double previous = first;
    double last = first;
    double highest = first;
    bool grew = false;
    for (double d = width / 10; d >= 4 * ulp && d >= width * 1e-6; d /= 10) {
        const double value = around(d);
        if (value < 0.0)
            break;
        // Straight onto an exact 0: a jump onto a constant stretch, not a root.
        grew = grew || value > 2 * previous || (value == 0.0 && previous > 1e-3 * first);
        previous = value;
        last = value;
        highest = std::max(highest, value);
    }
    if (highest > 4 * first)
        return Approach::Pole;
    if (last == first && first > 0.0 && width / 10 < 4 * ulp)
        return Approach::Zero; // too close to tell: the one-ulp sign change stands
    return !grew && last <= 0.25 * first ? Approach::Zero : Approach::Jump;
}

bool SampleCurve(AnalysedFunction& f, const AnalysisInterval& interval,
                 const SamplingDensity& density, DrawMonitor* monitor, SampledCurve& samples) {
    const double infinity = std::numeric_limits<double>::infinity();
    samples.lower =
        interval.lowerClosed ? interval.lower : std::nextafter(interval.lower, infinity);
    samples.upper =
        interval.upperClosed ? interval.upper : std::nextafter(interval.upper, -infinity);
    samples.xs.clear();
    samples.ys.clear();
    samples.largest = 0.0;
    if (!std::isfinite(samples.lower) || !std::isfinite(samples.upper) ||
        !(samples.lower <= samples.upper))
        return false;
    const std::size_t count = samples.lower == samples.upper ? 1 : density.samplesFor(interval);
    samples.xs.resize(count);
    samples.ys.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        samples.xs[i] = SampleAt(samples.lower, samples.upper, i, count);
    for (std::size_t start = 0; start < count; start += BatchSize) {
        const std::size_t size = std::min(BatchSize, count - start);
        f.evaluate(std::span(samples.xs).subspan(start, size),
                   std::span(samples.ys).subspan(start, size));
        if (monitor && !monitor->keepGoing(size))
            return false;
    }
    for (double y : samples.ys)
        samples.largest = std::max(samples.largest, std::abs(y));
    return true;
}

CurveFeatures AnalyseCurve(AnalysedFunction& f, const AnalysisInterval& interval,
                           const SamplingDensity& density, DrawMonitor* monitor,
                           FeatureKinds kinds) {
    SampledCurve samples;
    if (!SampleCurve(f, interval, density, monitor, samples))
        return {};
    return AnalyseSamples(f, samples, kinds, monitor);
}

CurveFeatures AnalyseSamples(AnalysedFunction& f, const SampledCurve& samples, FeatureKinds kinds,
                             DrawMonitor* monitor) {
    CurveFeatures features;
    const std::vector<double>& xs = samples.xs;
    const std::vector<double>& ys = samples.ys;
    const std::size_t count = xs.size();
    if (count == 0)
        return features;
    const double lower = samples.lower;
    const double upper = samples.upper;
    const double step = count > 1 ? (upper - lower) / static_cast<double>(count - 1) : 0.0;
    const double xScale = std::max({std::abs(lower), std::abs(upper), upper - lower});
    const auto keepGoing = [&] { return !monitor || monitor->keepGoing(ScanBlock); };

    // Sign changes that are poles or jumps, in order of x: no extremum lies across one.
    std::vector<double> breaks;
    // Roots: isolated exact zeros and sign changes. A run of zeros is a constant stretch.
    // Returns the next sample to look at.
    const auto rootAt = [&](std::size_t i) -> std::size_t {
        if (ys[i] == 0.0) {
            std::size_t end = i;
            while (end + 1 < count && ys[end + 1] == 0.0)
                ++end;
            if (end == i) {
                const Approach approach = ApproachTo(f, xs[i], step, lower, upper);
                if (approach == Approach::Zero)
                    AddRoot(features.roots, xs[i]);
                else
                    breaks.push_back(xs[i]);
                if (approach == Approach::Pole)
                    features.poles.push_back(xs[i]);
            }
            return end + 1;
        }
        if (i + 1 < count && ys[i + 1] != 0.0 && Negative(ys[i]) != Negative(ys[i + 1])) {
            const RefinedRoot root = RefineSignChange(f, xs[i], ys[i], xs[i + 1], ys[i + 1]);
            // Both ends of the one-ulp bracket a millionth of the sampled ends: no jump or pole
            // leaves that, so the slower look around is saved.
            const bool surelyContinuous =
                !root.exactZero &&
                root.largestAtEnds <= 1e-6 * std::max(std::abs(ys[i]), std::abs(ys[i + 1]));
            const Approach approach =
                surelyContinuous ? Approach::Zero : ApproachTo(f, root.x, step, lower, upper);
            if (approach == Approach::Zero)
                AddRoot(features.roots, root.x);
            else
                breaks.push_back(root.x);
            if (approach == Approach::Pole)
                features.poles.push_back(root.x);
        }
        return i + 1;
    };
    for (std::size_t i = 0; i < count && keepGoing();) {
        const std::size_t last = std::min(i + ScanBlock, count - 1);
        if (last > i && !MayCrossZero(ys.data(), i, last)) {
            i = last;
            continue;
        }
        const std::size_t stop = std::max(last, i + 1);
        while (i < stop)
            i = rootAt(i);
    }
    if (kinds == FeatureKinds::Roots)
        return features;
    const bool touchingOnly = kinds == FeatureKinds::RootsAndTouchingZeros;

    // Extrema: a strict local extremum of the samples, or a pair of equal samples above (below)
    // both neighbours; three or more equal samples are a constant stretch.
    std::vector<double> touchingZeros;
    const auto extremumAt = [&](std::size_t i) -> std::size_t {
        // Near a touching zero the sampled value is at most a few times the rise to its
        // neighbours, as a curve like (x - r)^2 has it within one step of r.
        if (touchingOnly && std::abs(ys[i]) > 4 * std::max(std::abs(ys[i - 1] - ys[i]),
                                                           std::abs(ys[i + 1] - ys[i])))
            return i + 1;
        std::size_t end = i;
        while (end + 1 < count && ys[end + 1] == ys[i] && end - i < 2)
            ++end;
        if (end - i >= 2) {
            while (end + 1 < count && ys[end + 1] == ys[i])
                ++end;
            return end + 1;
        }
        if (end + 1 >= count)
            return count;
        const double before = ys[i - 1];
        const double after = ys[end + 1];
        const double value = ys[i];
        double sign = 0.0;
        if (value > before && value > after)
            sign = 1.0;
        else if (value < before && value < after)
            sign = -1.0;
        const auto firstBreak = std::lower_bound(breaks.begin(), breaks.end(), xs[i - 1]);
        if (firstBreak != breaks.end() && *firstBreak <= xs[end + 1])
            sign = 0.0; // the side of a pole or a jump
        if (sign != 0.0) {
            const double a = xs[i - 1];
            const double b = xs[end + 1];
            const double x =
                RefineExtremum(f, a, b, sign, std::max(std::abs(xs[i]), 1e-2 * xScale));
            if (x > lower && x < upper) {
                AnalysisPoint point{x, f.at(x)};
                // The roots are in order of x.
                const auto firstRoot =
                    std::lower_bound(features.roots.begin(), features.roots.end(), a);
                const bool rootInside = firstRoot != features.roots.end() && *firstRoot <= b;
                if (!rootInside && std::abs(point.y) <= TouchingZeroScale * samples.largest) {
                    const double zero = RefineTouchingZero(f, a, b);
                    const double zeroValue = f.at(zero);
                    if (std::abs(zeroValue) <= std::abs(point.y))
                        point = {zero, zeroValue};
                    touchingZeros.push_back(point.x);
                }
                if (!touchingOnly)
                    (sign > 0 ? features.maxima : features.minima).push_back(point);
            }
        }
        return end + 1;
    };
    for (std::size_t i = 1; i + 1 < count && keepGoing();) {
        const std::size_t last = std::min(i + ScanBlock, count - 2);
        if (last > i && !MayTurn(ys.data(), i - 1, last + 1)) {
            i = last;
            continue;
        }
        const std::size_t stop = std::max(last, i + 1);
        while (i < stop && i + 1 < count)
            i = extremumAt(i);
    }
    if (!touchingZeros.empty()) {
        features.roots.insert(features.roots.end(), touchingZeros.begin(), touchingZeros.end());
        std::sort(features.roots.begin(), features.roots.end());
        features.roots.erase(std::unique(features.roots.begin(), features.roots.end()),
                             features.roots.end());
    }
    return features;
}

} // namespace mivaro
