// The evaluator: runs a compiled expression's program for one value of the evaluation variable,
// or for a whole batch of values at once with the same results.
#pragma once

#include "expression/CompiledExpression.h"

#include <span>

namespace mivaro {

class VariableList;

// The value of the expression for one value of the evaluation variable ("x", or the document's
// parameter name). `variables` must hold the same names, in the same order, as the document the
// expression was compiled against; their values are read now. Never NaN or infinite: undefined
// operations give 0. An expression whose compile returned false evaluates to 0.
double EvaluateExpression(CompiledExpression& compiled, double evaluationVariable,
                          const VariableList& variables);

// values[i] = EvaluateExpression(compiled, evaluationVariables[i], variables) for every i, with
// each operation dispatched once per batch of points instead of once per point. The two spans
// must have the same size; they may be the same memory.
void EvaluateExpressionBatch(CompiledExpression& compiled,
                             std::span<const double> evaluationVariables,
                             const VariableList& variables, std::span<double> values);

} // namespace mivaro
