#include "analysis/CurveAnalysis.h"

#include "raster/DrawMonitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// Samples are scanned in blocks: a first pass with vector types (which compilers do not
// derive on their own from comparisons of doubles) marks the blocks holding a sample where a
// root may start or an extremum may lie, and only those are looked at sample by sample.
constexpr std::size_t ScanBlock = 16;
constexpr unsigned char MayStartRoot = 1;
constexpr unsigned char MayHoldExtremum = 2;

// Two lanes, the width every x86-64 processor has.
using Double2 = double __attribute__((vector_size(16)));
using Mask2 = long long __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Double2 Load2(const double* values) {
    Double2 loaded;
    std::memcpy(&loaded, values, sizeof loaded);
    return loaded;
}

[[gnu::always_inline]] inline Double2 Abs2(Double2 value) {
    return reinterpret_cast<Double2>(reinterpret_cast<Mask2>(value) & 0x7FFFFFFFFFFFFFFFLL);
}

// std::max(a, b) lane by lane: b where a < b, else a.
[[gnu::always_inline]] inline Double2 Max2(Double2 a, Double2 b) {
    const Mask2 less = a < b;
    return reinterpret_cast<Double2>((reinterpret_cast<Mask2>(b) & less) |
                                     (reinterpret_cast<Mask2>(a) & ~less));
}

bool AnyLane(Mask2 mask) {
    return (mask[0] | mask[1]) != 0;
}

// Sample values by index: the samples of one curve, or the differences of two curves' samples
// taken at the same points, worked out where they are looked at.
struct CurveValues {
    const double* ys;
    double operator()(std::size_t i) const { return ys[i]; }
};
struct DifferenceValues {
    const double* f;
    const double* g;
    double operator()(std::size_t i) const { return f[i] - g[i]; }
};

// A root starts at sample i: it is 0, or the next sample is nonzero and of the other sign.
template <class Values> bool StartsRoot(const Values& ys, std::size_t i, std::size_t count) {
    return ys(i) == 0.0 ||
           (i + 1 < count && ys(i + 1) != 0.0 && Negative(ys(i)) != Negative(ys(i + 1)));
}

// Sample i (not at an end) is above or below both neighbours or equal to the next one, and,
// for touching zeros only, its value at most a few times the rise to its neighbours.
template <class Values> bool MayBeExtremum(const Values& ys, std::size_t i, bool touchingOnly) {
    const double before = ys(i - 1);
    const double value = ys(i);
    const double after = ys(i + 1);
    if (touchingOnly &&
        std::abs(value) > 4 * std::max(std::abs(before - value), std::abs(after - value)))
        return false;
    return after == value || (value > before && value > after) || (value < before && value < after);
}

// The marks of one block, sample by sample.
template <class Values>
unsigned char MarkBlockExactly(const Values& ys, std::size_t block, std::size_t count, bool extrema,
                               bool touchingOnly) {
    unsigned char mark = 0;
    const std::size_t end = std::min((block + 1) * ScanBlock, count);
    for (std::size_t i = block * ScanBlock; i < end; ++i) {
        if (StartsRoot(ys, i, count))
            mark |= MayStartRoot;
        if (extrema && i >= 1 && i + 1 < count && MayBeExtremum(ys, i, touchingOnly))
            mark |= MayHoldExtremum;
    }
    return mark;
}

// The same tests as StartsRoot and MayBeExtremum, for the two samples from `at` on, all with
// both neighbours.
template <bool Extrema, bool TouchingOnly>
[[gnu::always_inline]] inline void MarkTwo(const double* at, Mask2& roots, Mask2& extrema) {
    const Double2 before = Load2(at - 1);
    const Double2 value = Load2(at);
    const Double2 after = Load2(at + 1);
    roots |= (value == 0.0) | ((after != 0.0) & ((value < 0.0) ^ (after < 0.0)));
    if constexpr (Extrema) {
        Mask2 turn = (after == value) | ((value > before) & (value > after)) |
                     ((value < before) & (value < after));
        if constexpr (TouchingOnly)
            turn &= ~(Abs2(value) > 4.0 * Max2(Abs2(before - value), Abs2(after - value)));
        extrema |= turn;
    }
}

// The marks of one block of the differences of two curves' samples, for roots and touching
// zeros.
unsigned char MarkDifferenceBlock(const double* f, const double* g, std::size_t block,
                                  std::size_t count) {
    const std::size_t first = block * ScanBlock;
    if (first < 1 || first + ScanBlock >= count)
        return MarkBlockExactly(DifferenceValues{f, g}, block, count, true, true);
    // The differences from the sample before the block to the one after it.
    alignas(16) double differences[ScanBlock + 2];
    for (std::size_t k = 0; k < ScanBlock + 2; ++k)
        differences[k] = f[first - 1 + k] - g[first - 1 + k];
    Mask2 roots{};
    Mask2 extrema{};
    for (std::size_t k = 1; k <= ScanBlock; k += 2)
        MarkTwo<true, true>(differences + k, roots, extrema);
    return static_cast<unsigned char>((AnyLane(roots) ? MayStartRoot : 0) |
                                      (AnyLane(extrema) ? MayHoldExtremum : 0));
}

template <bool Extrema, bool TouchingOnly>
void MarkBlocks(const double* ys, std::size_t count, std::vector<unsigned char>& marks) {
    const std::size_t blocks = (count + ScanBlock - 1) / ScanBlock;
    marks.assign(blocks, 0);
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t first = block * ScanBlock;
        const std::size_t end = std::min(first + ScanBlock, count);
        unsigned char mark = 0;
        if (first >= 1 && end == first + ScanBlock && end < count) {
            Mask2 roots{};
            Mask2 extrema{};
            for (std::size_t i = first; i < end; i += 2)
                MarkTwo<Extrema, TouchingOnly>(ys + i, roots, extrema);
            mark = static_cast<unsigned char>((AnyLane(roots) ? MayStartRoot : 0) |
                                              (AnyLane(extrema) ? MayHoldExtremum : 0));
        } else {
            mark = MarkBlockExactly(CurveValues{ys}, block, count, Extrema, TouchingOnly);
        }
        marks[block] = mark;
    }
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

namespace {

// RefineSignChange one evaluation at a time: point() is where f is wanted next and feed() takes
// its value, so that many sign changes can be refined side by side with batched evaluations.
// Secant steps from the two samples, which near a simple root arrive within an ulp or two in a
// handful of steps, each new point narrowing the bracket; then a walk out from the nearer end,
// doubling from one ulp, closes it; whatever is left open is bisected.
class SignChangeRefiner {
public:
    SignChangeRefiner(double a, double fa, double b, double fb) : a_(a), fa_(fa), b_(b), fb_(fb) {
        if (a_ > b_) {
            std::swap(a_, b_);
            std::swap(fa_, fb_);
        }
        // A bracket around 0 would otherwise take a thousand halvings through the tiny numbers.
        if (a_ < 0.0 && b_ > 0.0) {
            stage_ = Stage::Zero;
            point_ = 0.0;
        } else {
            startSecant();
        }
    }

    bool done() const { return stage_ == Stage::Done; }
    double point() const { return point_; }
    const RefinedRoot& result() const { return result_; }

    void feed(double value) {
        if (value == 0.0) {
            result_ = {point_, 0.0, true};
            stage_ = Stage::Done;
            return;
        }
        switch (stage_) {
        case Stage::Zero:
            (Negative(value) == Negative(fa_) ? a_ : b_) = 0.0;
            (Negative(value) == Negative(fa_) ? fa_ : fb_) = value;
            startSecant();
            return;
        case Stage::Secant:
            take(point_, value);
            if (std::abs(point_ - x1_) <=
                4 * std::numeric_limits<double>::epsilon() * std::abs(point_)) {
                startWalk();
                return;
            }
            x0_ = x1_;
            f0_ = f1_;
            x1_ = point_;
            f1_ = value;
            ++step_;
            nextSecant();
            return;
        case Stage::Walk: {
            const bool crossed = Negative(value) != Negative(fromA_ ? fa_ : fb_);
            take(point_, value);
            if (crossed) {
                startBisection();
                return;
            }
            stride_ *= 2;
            ++step_;
            nextWalk();
            return;
        }
        case Stage::Bisection:
            take(point_, value);
            ++step_;
            nextBisection();
            return;
        case Stage::Done:
            return;
        }
    }

private:
    enum class Stage { Zero, Secant, Walk, Bisection, Done };

    void take(double x, double fx) {
        if (Negative(fx) == Negative(fa_)) {
            a_ = x;
            fa_ = fx;
        } else {
            b_ = x;
            fb_ = fx;
        }
    }

    void startSecant() {
        stage_ = Stage::Secant;
        x0_ = a_;
        f0_ = fa_;
        x1_ = b_;
        f1_ = fb_;
        step_ = 0;
        nextSecant();
    }
    void nextSecant() {
        if (step_ >= 12)
            return startWalk();
        const double x2 = x1_ - f1_ * ((x1_ - x0_) / (f1_ - f0_));
        if (!(x2 > a_ && x2 < b_))
            return startWalk();
        point_ = x2;
    }

    void startWalk() {
        stage_ = Stage::Walk;
        fromA_ = std::abs(fa_) <= std::abs(fb_);
        stride_ = fromA_ ? std::nextafter(a_, b_) - a_ : b_ - std::nextafter(b_, a_);
        step_ = 0;
        nextWalk();
    }
    void nextWalk() {
        if (step_ >= 64)
            return startBisection();
        const double probe = fromA_ ? a_ + stride_ : b_ - stride_;
        if (!(probe > a_ && probe < b_))
            return startBisection();
        point_ = probe;
    }

    void startBisection() {
        stage_ = Stage::Bisection;
        step_ = 0;
        nextBisection();
    }
    void nextBisection() {
        const double m = Midpoint(a_, b_);
        if (step_ >= MaxBisections || m <= a_ || m >= b_) {
            result_ = {std::abs(fa_) <= std::abs(fb_) ? a_ : b_,
                       std::max(std::abs(fa_), std::abs(fb_)), false};
            stage_ = Stage::Done;
            return;
        }
        point_ = m;
    }

    double a_;
    double fa_;
    double b_;
    double fb_;
    Stage stage_ = Stage::Secant;
    double point_ = 0.0;
    int step_ = 0;
    // The secant's last two points.
    double x0_ = 0.0;
    double f0_ = 0.0;
    double x1_ = 0.0;
    double f1_ = 0.0;
    // The walk's side and step.
    bool fromA_ = true;
    double stride_ = 0.0;
    RefinedRoot result_;
};

// RefineSignChange for every bracket, the evaluations of all that are still open taken
// together. False when the monitor cancelled.
constexpr std::size_t RefineBatch = 1024;
struct SignChange {
    double a;
    double fa;
    double b;
    double fb;
};
bool RefineSignChanges(AnalysedFunction& f, const std::vector<SignChange>& changes,
                       std::vector<RefinedRoot>& roots, DrawMonitor* monitor) {
    std::vector<SignChangeRefiner> refiners;
    refiners.reserve(changes.size());
    for (const SignChange& change : changes)
        refiners.emplace_back(change.a, change.fa, change.b, change.fb);
    std::vector<std::size_t> open;
    for (std::size_t n = 0; n < refiners.size(); ++n)
        if (!refiners[n].done())
            open.push_back(n);
    std::vector<double> xs;
    std::vector<double> ys;
    while (!open.empty()) {
        if (monitor && !monitor->keepGoing(open.size()))
            return false;
        xs.resize(open.size());
        ys.resize(open.size());
        for (std::size_t k = 0; k < open.size(); ++k)
            xs[k] = refiners[open[k]].point();
        f.evaluate(xs, ys);
        std::size_t stillOpen = 0;
        for (std::size_t k = 0; k < open.size(); ++k) {
            SignChangeRefiner& refiner = refiners[open[k]];
            refiner.feed(ys[k]);
            if (!refiner.done())
                open[stillOpen++] = open[k];
        }
        open.resize(stillOpen);
    }
    roots.clear();
    roots.reserve(refiners.size());
    for (const SignChangeRefiner& refiner : refiners)
        roots.push_back(refiner.result());
    return true;
}

} // namespace

RefinedRoot RefineSignChange(AnalysedFunction& f, double a, double fa, double b, double fb) {
    SignChangeRefiner refiner(a, fa, b, fb);
    while (!refiner.done())
        refiner.feed(f.at(refiner.point()));
    return refiner.result();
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

namespace {

// The analysis of the samples whose values `ys` gives, looking only at the marked blocks;
// `largest()` is the largest |y| sampled.
template <class Values, class Largest>
CurveFeatures AnalyseValues(AnalysedFunction& f, const SampledCurve& samples, const Values& ys,
                            Largest largest, const std::vector<unsigned char>& marks,
                            FeatureKinds kinds, DrawMonitor* monitor) {
    CurveFeatures features;
    const std::vector<double>& xs = samples.xs;
    const std::size_t count = xs.size();
    if (count == 0)
        return features;
    const double lower = samples.lower;
    const double upper = samples.upper;
    const double step = count > 1 ? (upper - lower) / static_cast<double>(count - 1) : 0.0;
    const double xScale = std::max({std::abs(lower), std::abs(upper), upper - lower});

    // The samples where a root may start, in order of x.
    std::vector<std::size_t> starts;
    for (std::size_t block = 0; block < marks.size(); ++block) {
        if (!(marks[block] & MayStartRoot))
            continue;
        const std::size_t end = std::min((block + 1) * ScanBlock, count);
        for (std::size_t i = block * ScanBlock; i < end; ++i)
            if (StartsRoot(ys, i, count))
                starts.push_back(i);
    }
    // The refined sign change from sample i, refined with those after it a batch at a time;
    // null when cancelled.
    std::vector<SignChange> changes;
    std::vector<RefinedRoot> refined;
    std::size_t taken = 0;
    std::size_t collected = 0; // the starts looked at for sign changes
    const auto refinedAt = [&](std::size_t i) -> const RefinedRoot* {
        if (taken == refined.size()) {
            while (starts[collected] != i)
                ++collected;
            changes.clear();
            for (; collected < starts.size() && changes.size() < RefineBatch; ++collected) {
                const std::size_t k = starts[collected];
                if (ys(k) != 0.0)
                    changes.push_back({xs[k], ys(k), xs[k + 1], ys(k + 1)});
            }
            taken = 0;
            if (!RefineSignChanges(f, changes, refined, monitor))
                return nullptr;
        }
        return &refined[taken++];
    };
    // Sign changes that are poles or jumps, in order of x: no extremum lies across one.
    std::vector<double> breaks;
    // Roots: isolated exact zeros and sign changes. A run of zeros is a constant stretch.
    // Returns the next sample to look at.
    const auto rootAt = [&](std::size_t i) -> std::size_t {
        if (ys(i) == 0.0) {
            std::size_t end = i;
            while (end + 1 < count && ys(end + 1) == 0.0)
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
        if (i + 1 < count && ys(i + 1) != 0.0 && Negative(ys(i)) != Negative(ys(i + 1))) {
            const RefinedRoot* refined = refinedAt(i);
            if (!refined)
                return count;
            const RefinedRoot root = *refined;
            // Both ends of the one-ulp bracket a millionth of the sampled ends: no jump or pole
            // leaves that, so the slower look around is saved.
            const bool surelyContinuous =
                !root.exactZero &&
                root.largestAtEnds <= 1e-6 * std::max(std::abs(ys(i)), std::abs(ys(i + 1)));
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
    const bool touchingOnly = kinds == FeatureKinds::RootsAndTouchingZeros;
    // Looks at the samples from `from` to before `to` in the blocks marked `mark` that pass
    // `test`; `at` does the work for one and returns the next sample to look at.
    const auto visit = [&](unsigned char mark, std::size_t from, std::size_t to, auto test,
                           auto at) {
        std::size_t next = from;
        std::size_t charged = 0;
        for (std::size_t block = 0; block < marks.size(); ++block) {
            if (!(marks[block] & mark))
                continue;
            if (monitor && !monitor->keepGoing((block + 1 - charged) * ScanBlock))
                return;
            charged = block + 1;
            const std::size_t end = std::min((block + 1) * ScanBlock, to);
            for (std::size_t i = std::max(block * ScanBlock, next); i < end;) {
                if (test(i)) {
                    next = at(i);
                    i = next;
                } else {
                    ++i;
                }
            }
        }
    };
    std::size_t next = 0;
    std::size_t charged = 0;
    for (std::size_t i : starts) {
        if (i < next)
            continue;
        if (monitor && !monitor->keepGoing(i + 1 - charged))
            break;
        charged = i + 1;
        next = rootAt(i);
    }
    if (kinds == FeatureKinds::Roots)
        return features;

    // Extrema: a strict local extremum of the samples, or a pair of equal samples above (below)
    // both neighbours; three or more equal samples are a constant stretch.
    std::vector<double> touchingZeros;
    const auto extremumAt = [&](std::size_t i) -> std::size_t {
        // Near a touching zero the sampled value is at most a few times the rise to its
        // neighbours, as a curve like (x - r)^2 has it within one step of r.
        if (touchingOnly && std::abs(ys(i)) > 4 * std::max(std::abs(ys(i - 1) - ys(i)),
                                                           std::abs(ys(i + 1) - ys(i))))
            return i + 1;
        std::size_t end = i;
        while (end + 1 < count && ys(end + 1) == ys(i) && end - i < 2)
            ++end;
        if (end - i >= 2) {
            while (end + 1 < count && ys(end + 1) == ys(i))
                ++end;
            return end + 1;
        }
        if (end + 1 >= count)
            return count;
        const double before = ys(i - 1);
        const double after = ys(end + 1);
        const double value = ys(i);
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
                if (!rootInside && std::abs(point.y) <= TouchingZeroScale * largest()) {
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
    if (count >= 3)
        visit(
            MayHoldExtremum, 1, count - 1,
            [&](std::size_t i) { return MayBeExtremum(ys, i, touchingOnly); }, extremumAt);
    if (!touchingZeros.empty()) {
        features.roots.insert(features.roots.end(), touchingZeros.begin(), touchingZeros.end());
        std::sort(features.roots.begin(), features.roots.end());
        features.roots.erase(std::unique(features.roots.begin(), features.roots.end()),
                             features.roots.end());
    }
    return features;
}

} // namespace

CurveFeatures AnalyseSamples(AnalysedFunction& f, const SampledCurve& samples, FeatureKinds kinds,
                             DrawMonitor* monitor) {
    const std::size_t count = samples.ys.size();
    std::vector<unsigned char> marks;
    if (kinds == FeatureKinds::Roots)
        MarkBlocks<false, false>(samples.ys.data(), count, marks);
    else if (kinds == FeatureKinds::RootsAndTouchingZeros)
        MarkBlocks<true, true>(samples.ys.data(), count, marks);
    else
        MarkBlocks<true, false>(samples.ys.data(), count, marks);
    return AnalyseValues(
        f, samples, CurveValues{samples.ys.data()}, [&] { return samples.largest; }, marks, kinds,
        monitor);
}

SampleBlockRanges BlockRanges(const SampledCurve& samples) {
    const std::vector<double>& ys = samples.ys;
    const std::size_t count = ys.size();
    const std::size_t blocks = (count + ScanBlock - 1) / ScanBlock;
    SampleBlockRanges ranges;
    ranges.low.resize(blocks);
    ranges.high.resize(blocks);
    ranges.rise.resize(blocks);
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t first = block == 0 ? 0 : block * ScanBlock - 1;
        const std::size_t last = std::min((block + 1) * ScanBlock, count - 1);
        const auto [low, high] =
            std::minmax_element(ys.begin() + static_cast<std::ptrdiff_t>(first),
                                ys.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        ranges.low[block] = *low;
        ranges.high[block] = *high;
        double rise = 0.0;
        for (std::size_t i = first; i < last; ++i)
            rise = std::max(rise, std::abs(ys[i + 1] - ys[i]));
        ranges.rise[block] = rise;
    }
    return ranges;
}

CurveFeatures AnalyseSampledDifference(AnalysedFunction& difference, const SampledCurve& f,
                                       const SampleBlockRanges& fRanges, const SampledCurve& g,
                                       const SampleBlockRanges& gRanges, DrawMonitor* monitor) {
    const std::size_t count = f.ys.size();
    const std::size_t blocks = fRanges.low.size();
    if (g.ys.size() != count || gRanges.low.size() != blocks ||
        blocks != (count + ScanBlock - 1) / ScanBlock)
        return {};
    const DifferenceValues values{f.ys.data(), g.ys.data()};
    // Where one curve stays above the other by more than four times the most both change from
    // one sample to the next, each difference is further from 0 than four times its change to
    // a neighbour: the block holds no sign change and no touching zero. The slack covers the
    // rounding of the differences, at most an ulp of the largest.
    const auto apart = [&](std::size_t block, const SampleBlockRanges& upper,
                           const SampleBlockRanges& lower) {
        const double nearest = upper.low[block] - lower.high[block];
        const double furthest = upper.high[block] - lower.low[block];
        const double rises = fRanges.rise[block] + gRanges.rise[block];
        return nearest > 0.0 && nearest > 4.001 * rises + 1e-9 * furthest;
    };
    std::vector<std::size_t> near;
    for (std::size_t block = 0; block < blocks; ++block)
        if (!apart(block, fRanges, gRanges) && !apart(block, gRanges, fRanges))
            near.push_back(block);
    std::vector<unsigned char> marks(blocks);
    // The samples of the blocks some way ahead are on their way meanwhile: most of the time
    // here is spent waiting for memory.
    constexpr std::size_t Ahead = 8;
    const auto fetch = [&](std::size_t block) {
        const std::size_t first = block * ScanBlock - (block > 0 ? 1 : 0);
        const std::size_t last = std::min((block + 1) * ScanBlock, count - 1);
        for (const double* ys : {f.ys.data(), g.ys.data()}) {
            __builtin_prefetch(ys + first);
            __builtin_prefetch(ys + (first + last) / 2);
            __builtin_prefetch(ys + last);
        }
    };
    for (std::size_t n = 0; n < std::min(Ahead, near.size()); ++n)
        fetch(near[n]);
    for (std::size_t n = 0; n < near.size(); ++n) {
        if (n + Ahead < near.size())
            fetch(near[n + Ahead]);
        marks[near[n]] = MarkDifferenceBlock(f.ys.data(), g.ys.data(), near[n], count);
    }
    double largest = -1.0;
    const auto largestDifference = [&] {
        if (largest < 0.0) {
            largest = 0.0;
            for (std::size_t i = 0; i < count; ++i)
                largest = std::max(largest, std::abs(values(i)));
        }
        return largest;
    };
    return AnalyseValues(difference, f, values, largestDifference, marks,
                         FeatureKinds::RootsAndTouchingZeros, monitor);
}

} // namespace mivaro
