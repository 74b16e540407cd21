#include "render/CurvePlotter.h"

#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"
#include "render/CoordinateMapper.h"
#include "render/CurvePath.h"
#include "render/DrawMonitor.h"
#include "render/EntryDrawContext.h"
#include "render/EntrySyntax.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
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

// Compiles one expression text of an entry, without any prefix up to a first "=".
bool CompileEntryText(std::string_view text, FormulaForm form, std::size_t entryNumber,
                      const Document& document, CompiledExpression& compiled) {
    const std::string_view body = ExpressionBody(text);
    if (form == FormulaForm::Tavel)
        return CompileTavel(body, static_cast<int>(entryNumber), document, compiled);
    return CompileExpression(body, document, compiled);
}

// What the curve of one entry is drawn with: the Draw's context, or a diagnosis's probe.
struct CurveTarget {
    Canvas& canvas;
    const CoordinateMapper& mapper;
    const VariableList& variables;
    DrawMonitor& monitor;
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
    std::array<double, ChunkSize> xs;
    std::array<double, ChunkSize> ys;
    for (std::int64_t chunkStart = 0; chunkStart <= steps;
         chunkStart += static_cast<std::int64_t>(ChunkSize)) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(ChunkSize, steps - chunkStart + 1));
        for (std::size_t i = 0; i < count; ++i)
            xs[i] = mapper.ScreenToMathX(
                first + static_cast<double>(chunkStart + static_cast<std::int64_t>(i)));
        EvaluateExpressionBatch(compiled, std::span(xs.data(), count), context.variables,
                                std::span(ys.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            if (!context.monitor.keepGoing())
                return false;
            const std::int64_t step = chunkStart + static_cast<std::int64_t>(i);
            const CurvePoint point = path.functionPoint(first + static_cast<double>(step), ys[i]);
            if (step == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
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

    CurvePath path(context.canvas, context.mapper);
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
            if (firstSample)
                path.moveTo(point);
            else
                path.lineTo(point);
            firstSample = false;
        }
    }
    return true;
}

// A function entry drawn on `target`; the document gives the variables and Tavel data.
void PlotFunctionEntry(CurveTarget target, const Document& document, const DrawEntry& entry,
                       std::size_t entryNumber) {
    CompiledExpression compiled;
    if (!CompileEntryText(entry.expression, entry.form, entryNumber, document, compiled))
        return;
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry.domain, true);
    if (!intervals) {
        PlotFunctionInterval(target, compiled, DomainInterval{});
        return;
    }
    for (const DomainInterval& interval : *intervals)
        if (!PlotFunctionInterval(target, compiled, interval))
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
    // Both parts must compile before anything is drawn.
    CompiledExpression xExpression;
    if (!CompileEntryText(parts->first, entry.form, entryNumber, document, xExpression))
        return;
    CompiledExpression yExpression;
    if (!CompileEntryText(parts->second, entry.form, entryNumber, document, yExpression))
        return;
    for (const DomainInterval& interval : *intervals)
        if (!PlotParametricInterval(target, xExpression, yExpression, interval, span))
            return;
}

// The range and step a Draw uses for a parametric entry; true when one was missing.
bool ApplyParametricDefaults(DrawEntry& entry) {
    bool changed = false;
    if (!ParseDomain(entry.domain, false)) {
        entry.domain = DefaultParametricDomain;
        changed = true;
    }
    // Compared widened to double; a step that is no finite number would never advance.
    if (!(static_cast<double>(entry.span) > Tolerance) || !std::isfinite(entry.span)) {
        entry.span = DefaultParametricSpan;
        changed = true;
    }
    return changed;
}

} // namespace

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
    PlotFunctionEntry({context.canvas, context.mapper, context.document.variables, context.monitor},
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
    PlotParametricEntry(
        {context.canvas, context.mapper, context.document.variables, context.monitor},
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
