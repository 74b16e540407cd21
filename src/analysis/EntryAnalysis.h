// Curve analysis of the drawing record's function entries: each compiled against the document
// (its variables and Tavel data) and analysed over every interval of its domain on its own.
#pragma once

#include "analysis/CurveAnalysis.h"
#include "analysis/Integration.h"
#include "expression/CompiledExpression.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace mivaro {

class CoordinateMapper;
class VariableList;
struct Document;

// A function entry's expression, normal or Tavel form, evaluated with the document's variables
// as they are when evaluated. The document must outlive it.
class EntryFunction final : public AnalysedFunction {
public:
    EntryFunction(const Document& document, std::size_t entryNumber);

    // False when the text compiles to nothing; such a function has no roots and no extrema.
    bool valid() const { return valid_; }

    void evaluate(std::span<const double> xs, std::span<double> ys) override;
    double at(double x) override;

private:
    CompiledExpression compiled_;
    const VariableList* variables_;
    bool valid_ = false;
};

// f - g, for intersections.
class DifferenceFunction final : public AnalysedFunction {
public:
    DifferenceFunction(AnalysedFunction& f, AnalysedFunction& g) : f_(f), g_(g) {}

    void evaluate(std::span<const double> xs, std::span<double> ys) override;
    double at(double x) override { return f_.at(x) - g_.at(x); }

private:
    AnalysedFunction& f_;
    AnalysedFunction& g_;
    std::vector<double> scratch_;
};

// The x range a Draw samples functions over, and its pixel columns; the mapper's sample range
// must be up to date.
struct VisibleRange {
    double from = 0.0;
    double to = 0.0;
    std::size_t columns = 0;
};
VisibleRange VisibleXRange(const CoordinateMapper& mapper);

// The intervals of a function domain text inside [from, to] (closed): the whole of it when the
// text names no domain.
std::vector<AnalysisInterval> DomainIntervalsWithin(std::string_view domain, double from,
                                                    double to);
// The parts both lists cover.
std::vector<AnalysisInterval> IntersectIntervals(const std::vector<AnalysisInterval>& first,
                                                 const std::vector<AnalysisInterval>& second);

// Every interval on its own, the results joined in order of x.
CurveFeatures AnalyseIntervals(AnalysedFunction& f, const std::vector<AnalysisInterval>& intervals,
                               const SamplingDensity& density, DrawMonitor* monitor);
// The points where f and g meet (y from f).
std::vector<AnalysisPoint> FindIntersections(AnalysedFunction& f, AnalysedFunction& g,
                                             const std::vector<AnalysisInterval>& intervals,
                                             const SamplingDensity& density, DrawMonitor* monitor);
// The integral from a to b over the parts of the intervals between them.
IntegralResult IntegrateIntervals(AnalysedFunction& f,
                                  const std::vector<AnalysisInterval>& intervals, double a,
                                  double b, DrawMonitor* monitor);

// The whole analysis of entry `entryNumber` (and, with `otherEntry` > 0, its intersections with
// that entry) over [from, to] within the domains. Entries that are no function give nothing.
struct EntryAnalysisRequest {
    std::size_t entryNumber = 0;
    std::size_t otherEntry = 0;
    double from = 0.0;
    double to = 0.0;
    SamplingDensity density;
    bool features = true;  // roots, minima, maxima
    bool integral = false; // over [from, to]
};

struct EntryAnalysisResult {
    CurveFeatures features;
    std::vector<AnalysisPoint> intersections;
    IntegralResult integral;
    bool cancelled = false;
};

EntryAnalysisResult AnalyseEntry(const Document& document, const EntryAnalysisRequest& request,
                                 DrawMonitor* monitor);

} // namespace mivaro
