#include "render/CurvePlotter.h"

#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "render/CoordinateMapper.h"
#include "render/CurvePath.h"
#include "render/EntryDrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mivaro {
namespace {

// Samples evaluated per batch; the buffers live on the stack and are reused, so a Draw's memory
// does not grow with the number of columns or samples.
constexpr std::size_t ChunkSize = 256;
// Beyond 2^53 columns doubles no longer tell neighbouring columns apart.
constexpr std::int64_t MaxColumnSteps = std::int64_t{1} << 53;

const char* const DefaultParametricDomain = "(0,100)";
constexpr float DefaultParametricSpan = 0.1f;

// Compiles one expression text of an entry, without any prefix up to a first "=": taken from
// `kept` when there is one and the form allows, else into `own`. Null when it does not compile.
CompiledExpression* CompileEntryText(std::string_view text, FormulaForm form,
                                     std::size_t entryNumber, const Document& document,
                                     CompiledExpressions* kept, CompiledExpression& own) {
    const std::string_view body = ExpressionBody(text);
    if (form == FormulaForm::Tavel)
        return CompileTavel(body, static_cast<int>(entryNumber), document, own) ? &own : nullptr;
    if (kept)
        return kept->compile(body, document, own);
    return CompileExpression(body, document, own) ? &own : nullptr;
}

// Halvings of the parameter interval that look for a break between two samples.
constexpr int MostHalvings = 20;

// How far apart two samples lie, in drawing-area sizes: the larger of the horizontal distance
// in widths and the vertical one in heights. NaN for two infinite values of the same sign.
struct AreaScale {
    double width = 1.0;
    double height = 1.0;

    double Jump(ScreenPoint a, ScreenPoint b) const {
        return std::max(std::fabs(b.x - a.x) / width, std::fabs(b.y - a.y) / height);
    }
};

AreaScale AreaOf(const Canvas& canvas) {
    return {std::max(1.0, static_cast<double>(canvas.width())),
            std::max(1.0, static_cast<double>(canvas.height()))};
}

// Whether two neighbouring samples at parameters t0 and t1, at untransformed screen points p0
// and p1, are kept apart at a pole. Only a segment longer than the drawing area (steep) is
// looked at; it is kept whole when the curve between its ends is continuous: halving the
// interval, always on the side of the larger jump, brings every jump within the drawing area
// before MostHalvings halvings. A pole (or a step) keeps one jump that large however close
// the samples come.
template <typename PointAt>
bool BreaksBetween(const AreaScale& area, double t0, ScreenPoint p0, double t1, ScreenPoint p1,
                   PointAt pointAt) {
    if (!(area.Jump(p0, p1) > 1.0))
        return false;
    for (int halving = 0; halving < MostHalvings; ++halving) {
        const double middle = t0 + (t1 - t0) / 2;
        if (middle == t0 || middle == t1)
            return true;
        const ScreenPoint p = pointAt(middle);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return true;
        const double left = area.Jump(p0, p);
        const double right = area.Jump(p, p1);
        if (std::max(left, right) <= 1.0)
            return false;
        if (left >= right) {
            t1 = middle;
            p1 = p;
        } else {
            t0 = middle;
            p0 = p;
        }
    }
    return true;
}

// What the curve of one entry is drawn with: the Draw's context, or a diagnosis's probe.
struct CurveTarget {
    Canvas& canvas;
    const CoordinateMapper& mapper;
    const VariableList& variables;
    DrawMonitor& monitor;
    // Neighbouring samples are not joined across a pole (see BreaksBetween).
    bool breakAtPoles = false;
    // Expressions compiled before; without them each entry compiles its own.
    CompiledExpressions* kept = nullptr;
};

// One interval of a function's domain, one segment per pixel column of untransformed screen x.
// False when the Draw was cancelled.
bool PlotFunctionInterval(CurveTarget context, CompiledExpression& compiled,
                          const DomainInterval& interval) {
    const CoordinateMapper& mapper = context.mapper;
    const std::optional<FunctionColumns> columns = ColumnsOf(mapper, interval);
    if (!columns)
        return true;
    const double first = columns->first;
    const double last = columns->last;

    const std::int64_t steps = last - first < static_cast<double>(MaxColumnSteps)
                                   ? static_cast<std::int64_t>(last - first)
                                   : MaxColumnSteps;
    CurvePath path(context.canvas, mapper);
    const ScaleTerms scale = mapper.CurrentScale();
    const AreaScale area = AreaOf(context.canvas);
    const auto pointAt = [&](double x) {
        return ScreenPoint{0.0,
                           scale.MathToScreenY(EvaluateExpression(compiled, x, context.variables))};
    };
    double previousX = 0.0;
    ScreenPoint previous;
    std::array<double, ChunkSize> xs;
    std::array<double, ChunkSize> ys;
    for (std::int64_t chunkStart = 0; chunkStart <= steps;
         chunkStart += static_cast<std::int64_t>(ChunkSize)) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(ChunkSize, steps - chunkStart + 1));
        for (std::size_t i = 0; i < count; ++i)
            xs[i] = scale.ScreenToMathX(
                first + static_cast<double>(chunkStart + static_cast<std::int64_t>(i)));
        EvaluateExpressionBatch(compiled, std::span(xs.data(), count), context.variables,
                                std::span(ys.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            if (!context.monitor.keepGoing())
                return false;
            const std::int64_t step = chunkStart + static_cast<std::int64_t>(i);
            const CurvePoint point = path.functionPoint(first + static_cast<double>(step), ys[i]);
            if (step == 0) {
                path.moveTo(point);
            } else if (context.breakAtPoles &&
                       BreaksBetween(area, previousX, previous, xs[i],
                                     {0.0, scale.MathToScreenY(ys[i])}, pointAt)) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
            if (context.breakAtPoles) {
                previousX = xs[i];
                previous = {0.0, scale.MathToScreenY(ys[i])};
            }
        }
    }
    return true;
}

// One interval of a parametric curve: samples from lo every span, the last one at hi, drawn as
// one polyline while they are taken. False when the Draw was cancelled.
bool PlotParametricInterval(CurveTarget context, CompiledExpression& xExpression,
                            CompiledExpression& yExpression, const DomainInterval& interval,
                            double span) {
    double lo = interval.lower.value_or(0.0);
    double hi = interval.upper.value_or(0.0);
    if (!interval.lowerClosed)
        lo += span;
    if (!interval.upperClosed)
        hi -= span;

    const CoordinateMapper& mapper = context.mapper;
    CurvePath path(context.canvas, mapper);
    const ScaleTerms scale = mapper.CurrentScale();
    const AreaScale area = AreaOf(context.canvas);
    const auto pointAt = [&](double parameter) {
        const VariableList& variables = context.variables;
        return ScreenPoint{
            scale.MathToScreenX(EvaluateExpression(xExpression, parameter, variables)),
            scale.MathToScreenY(EvaluateExpression(yExpression, parameter, variables))};
    };
    double previousT = 0.0;
    ScreenPoint previous;
    std::array<double, ChunkSize> ts;
    std::array<double, ChunkSize> xs;
    std::array<double, ChunkSize> ys;
    double t = lo - span;
    bool lastTaken = false;
    bool firstSample = true;
    while (!lastTaken) {
        std::size_t count = 0;
        while (count < ChunkSize && !lastTaken) {
            const double next = t + span;
            // A step past hi is cut back to it. A step too small to move t any more would
            // never get there, so it ends the interval at hi too.
            t = next - hi > Tolerance || next == t ? hi : next;
            ts[count++] = t;
            lastTaken = t - hi >= -Tolerance;
        }
        const std::span<const double> parameters(ts.data(), count);
        EvaluateExpressionBatch(xExpression, parameters, context.variables,
                                std::span(xs.data(), count));
        EvaluateExpressionBatch(yExpression, parameters, context.variables,
                                std::span(ys.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            if (!context.monitor.keepGoing())
                return false;
            const CurvePoint point = path.mathPoint(xs[i], ys[i]);
            const ScreenPoint screen{scale.MathToScreenX(xs[i]), scale.MathToScreenY(ys[i])};
            if (firstSample || (context.breakAtPoles &&
                                BreaksBetween(area, previousT, previous, ts[i], screen, pointAt)))
                path.moveTo(point);
            else
                path.lineTo(point);
            firstSample = false;
            previousT = ts[i];
            previous = screen;
        }
    }
    return true;
}

// Compared widened to double; a step that is no finite number would never advance.
bool NeedsDefaultStep(float span) {
    return !(static_cast<double>(span) > Tolerance) || !std::isfinite(span);
}

// A function entry drawn on `target`; the document gives the variables and Tavel data.
void PlotFunctionEntry(CurveTarget target, const Document& document, const DrawEntry& entry,
                       std::size_t entryNumber) {
    CompiledExpression own;
    CompiledExpression* const compiled =
        CompileEntryText(entry.expression, entry.form, entryNumber, document, target.kept, own);
    if (!compiled)
        return;
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry.domain, true);
    if (!intervals) {
        PlotFunctionInterval(target, *compiled, DomainInterval{});
        return;
    }
    for (const DomainInterval& interval : *intervals)
        if (!PlotFunctionInterval(target, *compiled, interval))
            return;
}

// The samples of a parametric entry whose range and step are set, drawn on `target`.
void PlotParametricEntry(CurveTarget target, const Document& document, const DrawEntry& entry,
                         std::size_t entryNumber) {
    const std::optional<std::pair<std::string, std::string>> parts =
        SplitParametricText(entry.expression);
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry.domain, false);
    if (!parts || !intervals)
        return;
    const double span = entry.span;
    // Both parts must compile before anything is drawn. Equal parts may share one compiled
    // expression: each is evaluated to the end before the other starts.
    CompiledExpression ownX;
    CompiledExpression* const xExpression =
        CompileEntryText(parts->first, entry.form, entryNumber, document, target.kept, ownX);
    if (!xExpression)
        return;
    CompiledExpression ownY;
    CompiledExpression* const yExpression =
        CompileEntryText(parts->second, entry.form, entryNumber, document, target.kept, ownY);
    if (!yExpression)
        return;
    for (const DomainInterval& interval : *intervals)
        if (!PlotParametricInterval(target, *xExpression, *yExpression, interval, span))
            return;
}

// The range and step a Draw uses for a parametric entry; true when one was missing.
bool ApplyParametricDefaults(DrawEntry& entry) {
    bool changed = false;
    if (!ParseDomain(entry.domain, false)) {
        entry.domain = DefaultParametricDomain;
        changed = true;
    }
    if (NeedsDefaultStep(entry.span)) {
        entry.span = DefaultParametricSpan;
        changed = true;
    }
    return changed;
}

} // namespace

CompiledExpression* CompiledExpressions::compile(std::string_view body, const Document& document,
                                                 CompiledExpression& own) {
    // Each name with its length before it, so that no two lists of names give the same key.
    std::string key;
    const auto addName = [&key](std::string_view name) {
        key += std::to_string(name.size());
        key += ':';
        key += name;
    };
    addName(document.settings.parameterName);
    for (const Variable& variable : document.variables.items())
        addName(variable.name);
    key += '|';
    key += body;
    if (const auto found = kept_.find(key); found != kept_.end())
        return found->second.compiles ? &found->second.compiled : nullptr;
    if (kept_.size() >= MostKept)
        return CompileExpression(body, document, own) ? &own : nullptr;
    Kept& kept = kept_[std::move(key)];
    kept.compiles = CompileExpression(body, document, kept.compiled);
    return kept.compiles ? &kept.compiled : nullptr;
}

void CompiledExpressions::startDraw() {
    if (kept_.size() >= MostKept)
        kept_.clear();
}

bool TakesParametricDefaults(const DrawEntry& entry) {
    return entry.type == EntryType::Parametric && SplitParametricText(entry.expression) &&
           (!ParseDomain(entry.domain, false) || NeedsDefaultStep(entry.span));
}

std::optional<FunctionColumns> ColumnsOf(const CoordinateMapper& mapper,
                                         const DomainInterval& interval) {
    const double roundedMin = std::round(mapper.sampleRange().xmin);
    const double roundedMax = std::round(mapper.sampleRange().xmax);
    // Columns are rounded half away from zero.
    double first = roundedMin;
    if (interval.lower)
        first = std::round(mapper.MathToScreenX(*interval.lower)) + (interval.lowerClosed ? 0 : 1);
    double last = roundedMax;
    if (interval.upper)
        last = std::round(mapper.MathToScreenX(*interval.upper)) - (interval.upperClosed ? 0 : 1);
    if (first - roundedMin < -Tolerance)
        first = roundedMin;
    if (last - roundedMax > Tolerance)
        last = roundedMax;
    if (!(last >= first))
        return std::nullopt;
    return FunctionColumns{first, last};
}

void PlotFunction(EntryDrawContext& context, std::size_t entryNumber) {
    PlotFunctionEntry({context.canvas, context.mapper, context.document.variables, context.monitor,
                       context.breakAtPoles, context.compiledExpressions},
                      context.document, context.document.record.entry(entryNumber), entryNumber);
}

void PlotParametric(EntryDrawContext& context, std::size_t entryNumber) {
    DrawEntry& entry = context.document.record.entry(entryNumber);
    if (!SplitParametricText(entry.expression))
        return;
    // A missing range or step gets its default in the document itself, so it is saved. The grid
    // may rewrite the record when told, so the entry is copied before.
    const bool changed = ApplyParametricDefaults(entry);
    const DrawEntry drawn = entry;
    if (changed && context.entryChanged)
        context.entryChanged(entryNumber);
    PlotParametricEntry({context.canvas, context.mapper, context.document.variables,
                         context.monitor, context.breakAtPoles, context.compiledExpressions},
                        context.document, drawn, entryNumber);
}

void PlotEntryCopy(Canvas& canvas, const CoordinateMapper& mapper, const Document& document,
                   DrawEntry entry, std::size_t entryNumber) {
    DrawMonitor monitor({}, 1);
    const CurveTarget target{canvas, mapper, document.variables, monitor};
    if (entry.type == EntryType::Parametric) {
        ApplyParametricDefaults(entry);
        PlotParametricEntry(target, document, entry, entryNumber);
    } else {
        PlotFunctionEntry(target, document, entry, entryNumber);
    }
}

} // namespace mivaro
