// Compiles arbitrary text in the normal and the Tavel form and evaluates it at a few x values:
// every value must be finite, and the batched path and the reference evaluator must give the
// same bits as one point at a time.
#include "ReferenceEvaluator.h"
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"
#include "expression/VariableName.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The parameter is t, one name repeats, one has a trailing space, one is huge, and the single
// Tavel column, for entry 1, holds (i - 6) * 0.75, e.g. -4.5 for i = 0.
mivaro::Document FuzzDocument() {
    mivaro::Document document;
    document.settings.parameterName = "t";
    document.variables.append(mivaro::Variable{"k", 2.5});
    document.variables.append(mivaro::Variable{"x ", -1.0});
    document.variables.append(mivaro::Variable{"big", 1e300});
    document.variables.append(mivaro::Variable{"m", -4.2759});
    document.variables.append(mivaro::Variable{"k", 7.0}); // the first "k" counts
    mivaro::TavelColumn column;
    column.entryNumber = 1;
    for (std::size_t i = 0; i < column.coefficients.size(); ++i)
        column.coefficients[i] = (static_cast<double>(i) - 6.0) * 0.75;
    document.tavel.append(column);
    return document;
}

// Zero, tiny and huge magnitudes; -1e300 next to big = 1e300 lets products and sums reach the edge
// of the double range.
constexpr std::array<double, 8> Xs = {0.0, 1.0, -2.5, 1e-8, 3.1415926535, 1e6, -1e300, 0.5};

// Each x is evaluated one point at a time, in the batch and by the reference evaluator; any
// non-finite value or any bit difference aborts, so even -0.0 against 0.0 counts.
void CheckValues(mivaro::CompiledExpression& compiled, const mivaro::Document& document) {
    std::array<double, Xs.size()> batch{};
    mivaro::EvaluateExpressionBatch(compiled, Xs, document.variables, batch);
    for (std::size_t i = 0; i < Xs.size(); ++i) {
        const double value = mivaro::EvaluateExpression(compiled, Xs[i], document.variables);
        const double reference = mivaro::testing::ReferenceEvaluate(
            compiled, Xs[i], document.settings.parameterName, document.variables);
        if (!std::isfinite(value) ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(batch[i]) ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(reference))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and shared by every input.
    static const mivaro::Document document = FuzzDocument();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mivaro::CompiledExpression compiled;
    if (mivaro::CompileExpression(mivaro::ExpressionBody(text), document, compiled))
        CheckValues(compiled, document);
    // The same compiled object is refilled by the Tavel compile; each form is checked only when
    // its compile succeeds.
    if (mivaro::CompileTavel(text, 1, document, compiled))
        CheckValues(compiled, document);
    // The results are discarded: these calls must only run through arbitrary text without a crash
    // or undefined behaviour.
    mivaro::IsValidVariableName(text, false, document, 1);
    mivaro::IsValidVariableName(text, true, document);
    return 0;
}
