// The normal-form compiler: splits an expression text into parenthesis groups and compiles each
// group into two-operand operations, folding constant parts.
#pragma once

#include "expression/CompiledExpression.h"

#include <string_view>

namespace mivaro {

struct Document;

// The text after the first "=", or the whole text when it has none ("y=2*x" gives "2*x").
std::string_view ExpressionBody(std::string_view text);

// Replaces `compiled` with the compiled form of a normal-form text. Names are resolved against
// the document's parameterName and variables, whose values the evaluator reads later. False,
// with `compiled` emptied, for an empty text: there is nothing to evaluate.
bool CompileExpression(std::string_view text, const Document& document,
                       CompiledExpression& compiled);

// Compiles the text of group `groupNumber` into its operations; a step of CompileExpression.
void CompileGroup(CompiledExpression& compiled, int groupNumber);

} // namespace mivaro
