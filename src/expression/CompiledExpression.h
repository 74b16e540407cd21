// The compiled form of an expression: its parenthesis groups with their operations and
// operands as the compilers build them, and the evaluation program derived from them, in which
// every reference and name is resolved to an index into one value table.
#pragma once

#include "expression/OperationCode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mivaro {

// An operand as the compilers write it. An empty name means the number in `value`; otherwise
// the name is a group reference "#N", a result reference "$N" (operation N of the same group)
// or a variable name.
struct Operand {
    std::string name;
    double value = 0.0;

    bool isNumber() const { return name.empty(); }
    bool operator==(const Operand&) const = default;
};

// The name of a group reference ("#2") or of a result reference ("$1").
inline std::string ReferenceName(char mark, std::size_t number) {
    std::string name(1, mark);
    name += std::to_string(number);
    return name;
}

struct Operation {
    Operand a;
    Operand b; // ignored by the one-argument codes
    OperationCode code = OperationCode::None;

    bool operator==(const Operation&) const = default;
};

// One parenthesis pair of the text, or the top level.
struct ExpressionGroup {
    std::string text; // directly nested groups appear as "#N"
    int depth = 1;    // 1 for the top level
    // The group's operations in evaluation order; never empty. When operationCount is 0 the group
    // is the single operand held as `a` of the first entry.
    std::vector<Operation> operations{Operation{}};
    int operationCount = 0;
};

// One step of the evaluation program: values[result] = code(values[a], values[b]). An operand
// that is the previous instruction's result is also marked, so that the one-point loop can take
// it from a register instead of waiting for the value to come back from memory.
struct Instruction {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t result = 0;
    OperationCode code : 8 = OperationCode::None;
    bool aIsPrevious : 1 = false;
    bool bIsPrevious : 1 = false;
};

// A document variable the program reads: where it is in the document's list and where its value
// goes in the value table.
struct VariablePlace {
    std::size_t position; // from 0
    std::uint32_t index;
};

// The value table reads: the evaluation variable, the number 0, the document variables the
// expression names and its numbers (in the order the program first meets them), then the
// registers that hold instruction results.
struct EvaluationProgram {
    static constexpr std::uint32_t EvaluationVariableIndex = 0;
    static constexpr std::uint32_t ZeroIndex = 1;
    static constexpr std::uint32_t FirstOperandIndex = 2;
    // Points per pass of the batched evaluator: small enough for the registers to stay in the
    // first-level cache, large enough to pay each operation's dispatch rarely.
    static constexpr std::size_t BatchSize = 256;

    std::vector<Instruction> instructions;
    std::vector<double> values{0.0, 0.0};
    // Loaded before every evaluation, each into its own place.
    std::vector<VariablePlace> variables;
    std::uint32_t registerBase = FirstOperandIndex;
    std::uint32_t registerCount = 0;
    std::uint32_t resultIndex = ZeroIndex;
    bool resultIsLast = false; // the last instruction writes the result
    // Working storage of the batched evaluator: registerCount rows of BatchSize points; the low
    // and high bound of every value in the table; per instruction, whether its result is known
    // to be finite, so that its loop needs no check.
    std::vector<double> batchRegisters;
    std::vector<double> batchBounds;
    std::vector<std::uint8_t> batchUnchecked;

    bool isArray(std::uint32_t index) const {
        return index == EvaluationVariableIndex || index >= registerBase;
    }
};

// A compiled expression is a value owned by its caller. The evaluator uses the working storage
// inside it, so evaluating needs no allocation; one compiled expression is evaluated by one
// caller at a time.
struct CompiledExpression {
    std::vector<ExpressionGroup> groups; // group N is groups[N - 1]
    int maxDepth = 1;
    EvaluationProgram program;

    int groupCount() const { return static_cast<int>(groups.size()); }
    ExpressionGroup& group(int number) { return groups[static_cast<std::size_t>(number - 1)]; }
    const ExpressionGroup& group(int number) const {
        return groups[static_cast<std::size_t>(number - 1)];
    }
};

} // namespace mivaro
