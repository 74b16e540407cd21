// A plain interpreter of a compiled expression's groups, kept only to check the evaluator: it
// reads the groups, operations and operands the compilers wrote and resolves every operand by
// its name at every step. It shares nothing with the evaluator but the code table, so a fault in
// the evaluation program or its loops shows as a disagreement.
#pragma once

#include "document/Variable.h"
#include "expression/CompiledExpression.h"

#include <string_view>

namespace mivaro::testing {

// The value of the expression at one value of the evaluation variable, as the evaluator must
// compute it. Group values and results start at 0 on every call, so a reference to something not
// yet computed in this call reads 0. A document variable whose value is no finite number reads
// 0; the result is never NaN or infinite.
double ReferenceEvaluate(const CompiledExpression& compiled, double evaluationVariable,
                         std::string_view parameterName, const VariableList& variables);

} // namespace mivaro::testing
