// Helpers shared by the expression tests: compile a text against a small document and evaluate
// it through both evaluator paths and the reference evaluator.
#pragma once

#include "ReferenceEvaluator.h"
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace mivaro::testing {

inline Document DocumentWithParameter(std::string parameterName = "t") {
    Document document;
    document.settings.parameterName = std::move(parameterName);
    return document;
}

// The one-point value, after checking that the batched path and the reference evaluator give
// the same bits.
inline double EvaluateEveryWay(CompiledExpression& compiled, double x,
                               const VariableList& variables,
                               std::string_view parameterName = "t") {
    const double single = EvaluateExpression(compiled, x, variables);
    std::vector<double> batch(3, -1.0);
    const std::vector<double> xs(3, x);
    EvaluateExpressionBatch(compiled, xs, variables, batch);
    for (double value : batch)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(single))
            << "batched " << value << " but one point " << single;
    const double reference = ReferenceEvaluate(compiled, x, parameterName, variables);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reference), std::bit_cast<std::uint64_t>(single))
        << "reference " << reference << " but one point " << single;
    return single;
}

inline double Evaluate(std::string_view text, double x, const Document& document) {
    CompiledExpression compiled;
    EXPECT_TRUE(CompileExpression(text, document, compiled)) << text;
    return EvaluateEveryWay(compiled, x, document.variables, document.settings.parameterName);
}

inline double Evaluate(std::string_view text, double x = 0.0) {
    return Evaluate(text, x, DocumentWithParameter());
}

} // namespace mivaro::testing
