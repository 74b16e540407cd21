/*
 * Finds the sampled point of any function or parametric entry that lies nearest the pointer on the
 * canvas. TraceCurves walks every entry of the drawing record and produces candidate math points.
 * For a function these are quarter-pixel columns around the pointer, limited to the entry's
 * domain; for a parametric curve they are t values stepped over each domain interval. Each
 * candidate goes to Consider, which maps it to canvas pixels and updates the shared best point and
 * its distance. When two points are equally near, the one found first is kept.
 */
#include "analysis/CurveTrace.h"

#include "analysis/EntryAnalysis.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"
#include "render/CoordinateMapper.h"

#include <cmath>
#include <vector>

namespace mivaro {
namespace {

// Samples of a parametric curve at most; a finer step is thinned out.
constexpr double MaxParametricSamples = 20000;

// True when x lies in any of the intervals, honouring open ends: x equal to the lower end of an
// open interval is outside. A NaN x fails every comparison, so it is never inside, and an empty
// list gives false.
bool Inside(const std::vector<AnalysisInterval>& intervals, double x) {
    for (const AnalysisInterval& interval : intervals)
        if ((x > interval.lower || (x == interval.lower && interval.lowerClosed)) &&
            (x < interval.upper || (x == interval.upper && interval.upperClosed)))
            return true;
    return false;
}

// The candidate is mapped to screen and then through the axis transform, so the distance is
// measured against the pointer as given. The strict < keeps the earlier point on a tie. A NaN
// coordinate makes the distance NaN, which fails both tests, so the point is dropped.
void Consider(std::optional<TracedPoint>& best, double& bestDistance,
              const CoordinateMapper& mapper, ScreenPoint pointer, std::size_t entry, double x,
              double y) {
    const ScreenPoint onCanvas =
        mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
    const double distance = std::hypot(onCanvas.x - pointer.x, onCanvas.y - pointer.y);
    if (distance <= TraceReach && distance < bestDistance) {
        bestDistance = distance;
        best = TracedPoint{entry, {x, y}, onCanvas};
    }
}

// The Tavel form compiles with the entry number, as EntryFunction does for function entries.
bool CompilePart(std::string_view text, FormulaForm form, std::size_t entry,
                 const Document& document, CompiledExpression& compiled) {
    const std::string_view body = ExpressionBody(text);
    return form == FormulaForm::Tavel
               ? CompileTavel(body, static_cast<int>(entry), document, compiled)
               : CompileExpression(body, document, compiled);
}

} // namespace

std::optional<TracedPoint> TraceCurves(const Document& document, const CoordinateMapper& mapper,
                                       ScreenPoint pointer) {
    std::optional<TracedPoint> best;
    // Starting just past the reach lets the first point within TraceReach win.
    double bestDistance = TraceReach + 1;
    // The pointer's column is taken without the axis transform so that ScreenToMathX can turn it
    // into math x; Consider applies the transform again to each candidate.
    const ScreenPoint untransformed = mapper.RemoveAxisTransform(pointer);
    for (std::size_t number = 1; number <= document.record.size(); ++number) {
        const DrawEntry& entry = document.record.entry(number);
        if (entry.type == EntryType::Function) {
            EntryFunction f(document, number);
            if (!f.valid())
                continue;
            // The domain is looked up only for 2 * TraceReach pixels on each side. min and max are
            // needed because the mapping may reverse the order of x.
            const double lowest = mapper.ScreenToMathX(untransformed.x - 2 * TraceReach);
            const double highest = mapper.ScreenToMathX(untransformed.x + 2 * TraceReach);
            const std::vector<AnalysisInterval> intervals = DomainIntervalsWithin(
                entry.domain, std::min(lowest, highest), std::max(lowest, highest));
            // quarter runs from -64 to 64 with TraceReach 8, so x steps in quarter pixels over 16
            // pixels on each side of the pointer's column: 129 samples.
            for (int quarter = static_cast<int>(-8 * TraceReach);
                 quarter <= static_cast<int>(8 * TraceReach); ++quarter) {
                const double x = mapper.ScreenToMathX(untransformed.x + quarter / 4.0);
                if (Inside(intervals, x))
                    Consider(best, bestDistance, mapper, pointer, number, x, f.at(x));
            }
        } else if (entry.type == EntryType::Parametric) {
            const std::optional<std::pair<std::string, std::string>> parts =
                SplitParametricText(entry.expression);
            const std::optional<std::vector<DomainInterval>> intervals =
                ParseDomain(entry.domain, false);
            const double span = entry.span;
            // The entry is skipped when its text does not split into two parts, its domain does
            // not parse, or its span is not a positive finite number.
            if (!parts || !intervals || !(span > 0) || !std::isfinite(span))
                continue;
            CompiledExpression xPart;
            CompiledExpression yPart;
            if (!CompilePart(parts->first, entry.form, number, document, xPart) ||
                !CompilePart(parts->second, entry.form, number, document, yPart))
                continue;
            for (const DomainInterval& interval : *intervals) {
                // A missing bound becomes 0. So an interval with lower 5 and no upper gets hi 0 <
                // lo and is skipped, and [5, 5] yields one sample.
                const double lo = interval.lower.value_or(0.0);
                const double hi = interval.upper.value_or(0.0);
                if (!(hi >= lo))
                    continue;
                // The step is never finer than a 20000th of the interval. For [0, 100] with span
                // 0.001, (100 - 0) / 20000 = 0.005, which replaces the span.
                const double step = std::max(span, (hi - lo) / MaxParametricSamples);
                for (double t = lo; t <= hi; t += step)
                    Consider(best, bestDistance, mapper, pointer, number,
                             EvaluateExpression(xPart, t, document.variables),
                             EvaluateExpression(yPart, t, document.variables));
            }
        }
    }
    // nullopt when no sampled point came within TraceReach.
    return best;
}

} // namespace mivaro
