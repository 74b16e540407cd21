#pragma once

#include "entries/EntrySyntax.h"
#include "expression/CompiledExpression.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mivaro {

class Canvas;
class CoordinateMapper;
struct Document;
struct DrawEntry;
struct EntryDrawContext;

// Normal-form expression texts compiled by earlier Draws, by the text and the names it may refer
// to (the parameter's and the variables'), which is all a compilation reads: a Redraw compiles
// only what changed. Tavel-form texts read the Tavel data and are compiled at every Draw.
class CompiledExpressions {
public:
    // The compiled body of an expression text, or null when it does not compile. Stays valid
    // until the next startDraw. When no more are kept, it is compiled into `own`.
    CompiledExpression* compile(std::string_view body, const Document& document,
                                CompiledExpression& own);
    // Forgets them all once the limit is reached, so that the texts of the record now are kept.
    void startDraw();

private:
    struct Kept {
        bool compiles = false;
        CompiledExpression compiled;
    };
    // Each holds its evaluator's working storage, a few kilobytes.
    static constexpr std::size_t MostKept = 1024;
    std::unordered_map<std::string, Kept> kept_;
};

// A function entry: one segment per pixel column across each interval of its domain.
void PlotFunction(EntryDrawContext& context, std::size_t entryNumber);

// A parametric entry: a polyline through the samples of each interval of its range.
void PlotParametric(EntryDrawContext& context, std::size_t entryNumber);

// Whether a Draw gives this entry its default range or step in the document (PlotParametric),
// so that the shell can keep what the entry held before.
bool TakesParametricDefaults(const DrawEntry& entry);
// The pixel columns (untransformed screen x, whole numbers) a function interval is sampled at,
// clipped to the sample range; nothing when none is left.
struct FunctionColumns {
    double first = 0;
    double last = 0;
};
std::optional<FunctionColumns> ColumnsOf(const CoordinateMapper& mapper,
                                         const DomainInterval& interval);

// A function or parametric entry drawn as a Draw would draw it, from a copy: a parametric entry's
// missing range or step gets its default in the copy only. The entry's number finds its Tavel
// column. For checks that must not change the document.
void PlotEntryCopy(Canvas& canvas, const CoordinateMapper& mapper, const Document& document,
                   DrawEntry entry, std::size_t entryNumber);

} // namespace mivaro
