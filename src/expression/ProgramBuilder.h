// Turns the groups of a compiled expression into its evaluation program, used by both compilers.
#pragma once

#include "expression/CompiledExpression.h"

#include <string_view>

namespace mivaro {

class VariableList;

// Fills compiled.program from compiled.groups. Every operand is resolved once here, in the order
// in which the evaluator meets the groups (deepest first, then by number, up to the first
// top-level group); operations on known numbers are computed here.
void BuildProgram(CompiledExpression& compiled, std::string_view parameterName,
                  const VariableList& variables);

} // namespace mivaro
