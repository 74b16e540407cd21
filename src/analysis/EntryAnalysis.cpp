/*
 * Adapts the document's function entries into AnalysedFunction objects and runs curve analysis
 * over the intervals of their domains. EntryFunction compiles its entry once and reads the
 * document's variable list on every evaluation; DifferenceFunction subtracts one such function
 * from another so that intersections become roots. DomainIntervalsWithin and IntersectIntervals
 * turn domain text into intervals clipped to the requested range. AnalyseIntervals,
 * FindIntersections and IntegrateIntervals each run interval by interval and merge the results.
 * AnalyseEntry combines them per request and passes the monitor down, and cancellation is checked
 * between intervals.
 */
#include "analysis/EntryAnalysis.h"

#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"
#include "raster/DrawMonitor.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <cmath>

namespace mivaro {

// The variable pointer is set before the early returns. An out-of-range number or a non-function
// entry leaves valid_ false.
EntryFunction::EntryFunction(const Document& document, std::size_t entryNumber)
    : variables_(&document.variables) {
    if (entryNumber < 1 || entryNumber > document.record.size())
        return;
    const DrawEntry& entry = document.record.entry(entryNumber);
    if (entry.type != EntryType::Function)
        return;
    const std::string_view body = ExpressionBody(entry.expression);
    valid_ = entry.form == FormulaForm::Tavel
                 ? CompileTavel(body, static_cast<int>(entryNumber), document, compiled_)
                 : CompileExpression(body, document, compiled_);
}

// An invalid function fills ys with zeros instead of evaluating.
void EntryFunction::evaluate(std::span<const double> xs, std::span<double> ys) {
    if (!valid_) {
        std::fill(ys.begin(), ys.end(), 0.0);
        return;
    }
    EvaluateExpressionBatch(compiled_, xs, *variables_, ys);
}

double EntryFunction::at(double x) {
    return valid_ ? EvaluateExpression(compiled_, x, *variables_) : 0.0;
}

// xs and ys must be the same length: scratch_ is sized to xs but the loop runs over ys. scratch_
// is kept between calls, so repeated batches do not reallocate.
void DifferenceFunction::evaluate(std::span<const double> xs, std::span<double> ys) {
    scratch_.resize(xs.size());
    f_.evaluate(xs, ys);
    g_.evaluate(xs, scratch_);
    for (std::size_t i = 0; i < ys.size(); ++i)
        ys[i] -= scratch_[i];
}

// The range ends are reversed when the mapping runs right to left. columns counts both end
// columns: first 0 and last 575 give 576. A reversed, NaN or absurdly wide column range gives 0.
VisibleRange VisibleXRange(const CoordinateMapper& mapper) {
    // The columns a Draw samples, as the plotter rounds them.
    const double first = std::round(mapper.sampleRange().xmin);
    const double last = std::round(mapper.sampleRange().xmax);
    VisibleRange range;
    range.from = mapper.ScreenToMathX(first);
    range.to = mapper.ScreenToMathX(last);
    if (range.from > range.to)
        std::swap(range.from, range.to);
    range.columns =
        last >= first && last - first < 1e9 ? static_cast<std::size_t>(last - first) + 1 : 0;
    return range;
}

// An empty result comes back when from > to or either end is NaN. A domain text that does not
// parse counts as the whole closed range. Each parsed interval keeps only the bounds that fall
// inside [from, to]; any other bound is replaced by the closed range end. For example, (2, 10]
// within [0, 5] becomes (2, 5], while [-5, -1] becomes lower 0 and upper -1 and is dropped. A
// single point is kept only when both of its ends are closed.
std::vector<AnalysisInterval> DomainIntervalsWithin(std::string_view domain, double from,
                                                    double to) {
    std::vector<AnalysisInterval> result;
    if (!(from <= to))
        return result;
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(domain, true);
    if (!intervals)
        return {AnalysisInterval{from, to, true, true}};
    for (const DomainInterval& interval : *intervals) {
        AnalysisInterval part{from, to, true, true};
        if (interval.lower && *interval.lower >= from) {
            part.lower = *interval.lower;
            part.lowerClosed = interval.lowerClosed;
        }
        if (interval.upper && *interval.upper <= to) {
            part.upper = *interval.upper;
            part.upperClosed = interval.upperClosed;
        }
        if (part.lower < part.upper ||
            (part.lower == part.upper && part.lowerClosed && part.upperClosed))
            result.push_back(part);
    }
    return result;
}

// Every pair of intervals is intersected, so the work grows with the product of the sizes. The
// tighter bound wins, and on equal values the open end wins: [1, 3] and (1, 4) give (1, 3]. The
// parts are sorted by lower end but not merged, so overlapping inputs in one list can give
// overlapping parts.
std::vector<AnalysisInterval> IntersectIntervals(const std::vector<AnalysisInterval>& first,
                                                 const std::vector<AnalysisInterval>& second) {
    std::vector<AnalysisInterval> result;
    for (const AnalysisInterval& a : first)
        for (const AnalysisInterval& b : second) {
            AnalysisInterval part = a;
            if (b.lower > part.lower || (b.lower == part.lower && !b.lowerClosed)) {
                part.lower = b.lower;
                part.lowerClosed = b.lowerClosed;
            }
            if (b.upper < part.upper || (b.upper == part.upper && !b.upperClosed)) {
                part.upper = b.upper;
                part.upperClosed = b.upperClosed;
            }
            if (part.lower < part.upper ||
                (part.lower == part.upper && part.lowerClosed && part.upperClosed))
                result.push_back(part);
        }
    std::sort(
        result.begin(), result.end(),
        [](const AnalysisInterval& a, const AnalysisInterval& b) { return a.lower < b.lower; });
    return result;
}

// Cancellation is checked before each interval, and what was found so far is still returned. Roots
// are deduplicated only when exactly equal; minima and maxima are sorted by x but kept as they
// are.
CurveFeatures AnalyseIntervals(AnalysedFunction& f, const std::vector<AnalysisInterval>& intervals,
                               const SamplingDensity& density, DrawMonitor* monitor) {
    CurveFeatures all;
    for (const AnalysisInterval& interval : intervals) {
        if (monitor && monitor->cancelled())
            break;
        CurveFeatures part = AnalyseCurve(f, interval, density, monitor);
        all.roots.insert(all.roots.end(), part.roots.begin(), part.roots.end());
        all.minima.insert(all.minima.end(), part.minima.begin(), part.minima.end());
        all.maxima.insert(all.maxima.end(), part.maxima.begin(), part.maxima.end());
    }
    const auto byX = [](const AnalysisPoint& a, const AnalysisPoint& b) { return a.x < b.x; };
    std::sort(all.roots.begin(), all.roots.end());
    all.roots.erase(std::unique(all.roots.begin(), all.roots.end()), all.roots.end());
    std::sort(all.minima.begin(), all.minima.end(), byX);
    std::sort(all.maxima.begin(), all.maxima.end(), byX);
    return all;
}

// Both functions are sampled over each interval into buffers that are reused between intervals. An
// interval where either sampling fails is skipped. The roots of f - g, deduplicated when equal,
// give the x values, and y is evaluated from f.
std::vector<AnalysisPoint> FindIntersections(AnalysedFunction& f, AnalysedFunction& g,
                                             const std::vector<AnalysisInterval>& intervals,
                                             const SamplingDensity& density, DrawMonitor* monitor) {
    DifferenceFunction difference(f, g);
    std::vector<double> xs;
    SampledCurve fSamples;
    SampledCurve gSamples;
    for (const AnalysisInterval& interval : intervals) {
        if (monitor && monitor->cancelled())
            break;
        if (!SampleCurve(f, interval, density, monitor, fSamples) ||
            !SampleCurve(g, interval, density, monitor, gSamples))
            continue;
        const CurveFeatures part = AnalyseSampledDifference(
            difference, fSamples, BlockRanges(fSamples), gSamples, BlockRanges(gSamples), monitor);
        xs.insert(xs.end(), part.roots.begin(), part.roots.end());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<AnalysisPoint> points;
    points.reserve(xs.size());
    for (double x : xs)
        points.push_back({x, f.at(x)});
    return points;
}

// The bounds are ordered and the sign restored at the end: a = 3, b = 1 integrates over [1, 3] and
// negates. Interval ends are clipped to that range and their open or closed flags are ignored.
// With no overlapping interval, the result is 0 and counts as converged.
IntegralResult IntegrateIntervals(AnalysedFunction& f,
                                  const std::vector<AnalysisInterval>& intervals, double a,
                                  double b, DrawMonitor* monitor) {
    const double sign = a <= b ? 1.0 : -1.0;
    const double lower = std::min(a, b);
    const double upper = std::max(a, b);
    IntegralResult total;
    for (const AnalysisInterval& interval : intervals) {
        const double from = std::max(lower, interval.lower);
        const double to = std::min(upper, interval.upper);
        if (!(from < to))
            continue;
        // Quadrature cannot see a pole between its nodes; the sampling can.
        const CurveFeatures sampled = AnalyseCurve(f, {from, to, true, true}, SamplingDensity{},
                                                   monitor, FeatureKinds::Roots);
        const IntegralResult part = Integrate(f, from, to, monitor);
        // A pole found by the sampling marks the total unconverged, even when the quadrature
        // itself converged.
        if (!sampled.poles.empty())
            total.converged = false;
        total.value += part.value;
        total.error += part.error;
        total.converged = total.converged && part.converged;
    }
    total.value *= sign;
    if (monitor && monitor->cancelled())
        total.converged = false;
    return total;
}

// An invalid entry returns the default result: no features, no intersections, and a zero integral
// marked converged. The domain is clipped with the ordered range, while the integral gets from and
// to as given, so that its sign follows them.
EntryAnalysisResult AnalyseEntry(const Document& document, const EntryAnalysisRequest& request,
                                 DrawMonitor* monitor) {
    EntryAnalysisResult result;
    EntryFunction f(document, request.entryNumber);
    if (!f.valid())
        return result;
    const double lower = std::min(request.from, request.to);
    const double upper = std::max(request.from, request.to);
    const std::vector<AnalysisInterval> intervals =
        DomainIntervalsWithin(document.record.entry(request.entryNumber).domain, lower, upper);
    if (request.features)
        result.features = AnalyseIntervals(f, intervals, request.density, monitor);
    // Intersections are searched only where both entries' domains overlap, and only when the other
    // entry compiles.
    if (request.otherEntry > 0) {
        EntryFunction g(document, request.otherEntry);
        if (g.valid()) {
            const std::vector<AnalysisInterval> both = IntersectIntervals(
                intervals, DomainIntervalsWithin(document.record.entry(request.otherEntry).domain,
                                                 lower, upper));
            result.intersections = FindIntersections(f, g, both, request.density, monitor);
        }
    }
    if (request.integral)
        result.integral = IntegrateIntervals(f, intervals, request.from, request.to, monitor);
    // Cancellation is reported whichever step it stopped.
    result.cancelled = monitor && monitor->cancelled();
    return result;
}

} // namespace mivaro
