// Roots, minima and maxima of one real function on one interval: a dense batched sampling,
// then every bracket the samples show refined with single evaluations.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace mivaro {

class DrawMonitor;

// The function being analysed. Values are finite (the evaluator gives 0 where it is undefined).
class AnalysedFunction {
public:
    virtual ~AnalysedFunction() = default;
    // ys[i] = f(xs[i]); both spans have the same size.
    virtual void evaluate(std::span<const double> xs, std::span<double> ys) = 0;
    virtual double at(double x) = 0;
};

// One stretch of x, with its ends in or out. Lower <= upper.
struct AnalysisInterval {
    double lower = 0.0;
    double upper = 0.0;
    bool lowerClosed = true;
    bool upperClosed = true;
};

struct AnalysisPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const AnalysisPoint&) const = default;
};

struct CurveFeatures {
    std::vector<double> roots; // sorted, each once
    std::vector<AnalysisPoint> minima;
    std::vector<AnalysisPoint> maxima;
    // Sign changes where |f| grows without bound as they are approached.
    std::vector<double> poles;
};

struct SamplingDensity {
    // Samples per interval at least; a visible range of `pixelColumns` columns gets at least
    // `perColumn` samples per column when that is more.
    static constexpr std::size_t MinimumSamples = 20000;
    static constexpr std::size_t PerColumn = 4;

    std::size_t pixelColumns = 0;
    // The whole visible range the columns cover; an interval that is a part of it gets its
    // share of the column samples.
    double visibleWidth = 0.0;

    std::size_t samplesFor(const AnalysisInterval& interval) const;
};

// The samples of f over one interval, evenly spaced from its first to its last point inside
// (an open end moved in by one ulp), taken in batches.
struct SampledCurve {
    std::vector<double> xs;
    std::vector<double> ys;
    double lower = 0.0;
    double upper = 0.0;
    double largest = 0.0; // largest |y|
};
// False when the interval holds no point or the monitor cancelled.
bool SampleCurve(AnalysedFunction& f, const AnalysisInterval& interval,
                 const SamplingDensity& density, DrawMonitor* monitor, SampledCurve& samples);

// What to look for: intersections need the roots of a difference and its touching zeros, not
// its extrema.
enum class FeatureKinds { Roots, RootsAndTouchingZeros, All };

// Roots and, with FeatureKinds::All, minima and maxima of f on the sampled interval. A root is
// an x where the value changes sign continuously, the double nearest to it (a bracket one ulp
// wide) or an x where the value is exactly 0; a sign change across a pole or a jump is none. An
// extremum whose |y| is at most 1e-12 times the largest |y| sampled is also a root (touching
// zero). Extrema lie strictly inside, never at an end; a constant stretch is none. The monitor
// is asked during the refinements; a cancelled analysis returns what it found so far.
CurveFeatures AnalyseSamples(AnalysedFunction& f, const SampledCurve& samples, FeatureKinds kinds,
                             DrawMonitor* monitor);
// Per block of samples, the least and the largest value from the sample before the block to
// the one after it, and the largest change between neighbouring samples there: where two
// curves' ranges lie far enough apart for how fast they change, their difference has neither a
// root nor a touching zero.
struct SampleBlockRanges {
    std::vector<double> low;
    std::vector<double> high;
    std::vector<double> rise;
};
SampleBlockRanges BlockRanges(const SampledCurve& samples);

// The roots and touching zeros of f - g, which `difference` evaluates, from the samples of f and
// g taken at the same points: the same as AnalyseSamples on the differences of the samples with
// FeatureKinds::RootsAndTouchingZeros, but only the blocks where the curves come near each
// other are looked at sample by sample. Samples of another count than f's give nothing.
CurveFeatures AnalyseSampledDifference(AnalysedFunction& difference, const SampledCurve& f,
                                       const SampleBlockRanges& fRanges, const SampledCurve& g,
                                       const SampleBlockRanges& gRanges, DrawMonitor* monitor);
// SampleCurve, then AnalyseSamples.
CurveFeatures AnalyseCurve(AnalysedFunction& f, const AnalysisInterval& interval,
                           const SamplingDensity& density, DrawMonitor* monitor,
                           FeatureKinds kinds = FeatureKinds::All);

// Refines a sign change of f between a and b (f(a), f(b) nonzero and of opposite signs) to the
// double nearest the root, or an x where f is exactly 0.
struct RefinedRoot {
    double x = 0.0;
    double largestAtEnds = 0.0; // max |f| at the ends of the final one-ulp bracket
    bool exactZero = false;     // f(x) is exactly 0; no bracket was left
};
RefinedRoot RefineSignChange(AnalysedFunction& f, double a, double fa, double b, double fb);

// How |f| behaves as x is approached from within [lower, upper], starting `width` away: it
// shrinks towards a root, stays at a jump and grows towards a pole.
enum class Approach { Zero, Jump, Pole };
Approach ApproachTo(AnalysedFunction& f, double x, double width, double lower, double upper);

} // namespace mivaro
