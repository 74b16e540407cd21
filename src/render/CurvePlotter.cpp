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

// One interval of a function's domain, one segment per pixel column of untransformed screen x.
// Columns are rounded half away from zero. False when the Draw was cancelled.
bool PlotFunctionInterval(EntryDrawContext& context, CompiledExpression& compiled,
                          const DomainInterval& interval) {
    const CoordinateMapper& mapper = context.mapper;
    const double roundedMin = std::round(mapper.sampleRange().xmin);
    const double roundedMax = std::round(mapper.sampleRange().xmax);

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
        return true;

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
        EvaluateExpressionBatch(compiled, std::span(xs.data(), count), context.document.variables,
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
bool PlotParametricInterval(EntryDrawContext& context, CompiledExpression& xExpression,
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
        EvaluateExpressionBatch(xExpression, parameters, context.document.variables,
                                std::span(xs.data(), count));
        EvaluateExpressionBatch(yExpression, parameters, context.document.variables,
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

// Compared widened to double; a step that is no finite number would never advance.
bool NeedsDefaultStep(float span) {
    return !(static_cast<double>(span) > Tolerance) || !std::isfinite(span);
}

} // namespace

bool TakesParametricDefaults(const DrawEntry& entry) {
    return entry.type == EntryType::Parametric && SplitParametricText(entry.expression) &&
           (!ParseDomain(entry.domain, false) || NeedsDefaultStep(entry.span));
}

void PlotFunction(EntryDrawContext& context, std::size_t entryNumber) {
    const DrawEntry& entry = context.document.record.entry(entryNumber);
    CompiledExpression compiled;
    if (!CompileEntryText(entry.expression, entry.form, entryNumber, context.document, compiled))
        return;
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry.domain, true);
    if (!intervals) {
        PlotFunctionInterval(context, compiled, DomainInterval{});
        return;
    }
    for (const DomainInterval& interval : *intervals)
        if (!PlotFunctionInterval(context, compiled, interval))
            return;
}

void PlotParametric(EntryDrawContext& context, std::size_t entryNumber) {
    DrawEntry& entry = context.document.record.entry(entryNumber);
    const std::optional<std::pair<std::string, std::string>> parts =
        SplitParametricText(entry.expression);
    if (!parts)
        return;

    // A missing range or step gets its default in the document itself, so it is saved.
    bool changed = false;
    std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry.domain, false);
    if (!intervals) {
        entry.domain = DefaultParametricDomain;
        intervals = ParseDomain(entry.domain, false);
        changed = true;
    }
    if (NeedsDefaultStep(entry.span)) {
        entry.span = DefaultParametricSpan;
        changed = true;
    }
    const double span = entry.span;
    const FormulaForm form = entry.form;
    // The grid may rewrite the record when told, so the entry is not used after this.
    if (changed && context.entryChanged)
        context.entryChanged(entryNumber);

    // Both parts must compile before anything is drawn.
    CompiledExpression xExpression;
    if (!CompileEntryText(parts->first, form, entryNumber, context.document, xExpression))
        return;
    CompiledExpression yExpression;
    if (!CompileEntryText(parts->second, form, entryNumber, context.document, yExpression))
        return;
    for (const DomainInterval& interval : *intervals)
        if (!PlotParametricInterval(context, xExpression, yExpression, interval, span))
            return;
}

} // namespace mivaro
