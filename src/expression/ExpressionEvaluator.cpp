// The evaluator's loops. Both walk the same instructions and call the same code table, so a
// batch gives exactly the values of one point at a time.
#include "expression/ExpressionEvaluator.h"

#include "document/Variable.h"
#include "expression/Operations.h"

#include <algorithm>

namespace mivaro {
namespace {

void LoadVariables(EvaluationProgram& program, const VariableList& variables) {
    const std::vector<Variable>& items = variables.items();
    for (std::size_t i = 0; i < program.variablePositions.size(); ++i) {
        const std::size_t position = program.variablePositions[i];
        program.values[EvaluationProgram::FirstVariableIndex + i] =
            position < items.size() ? operations::Finite(items[position].value) : 0.0;
    }
}

// An operand of a batched instruction is an array (the evaluation variables or a register) or
// one number for every point (a number or a document variable): `array` is null then.
template <double (*Apply)(double, double)>
void RunBinary(const double* a, double scalarA, const double* b, double scalarB, double* result,
               std::size_t count) {
    if (a && b) {
        for (std::size_t i = 0; i < count; ++i)
            result[i] = Apply(a[i], b[i]);
    } else if (a) {
        for (std::size_t i = 0; i < count; ++i)
            result[i] = Apply(a[i], scalarB);
    } else if (b) {
        for (std::size_t i = 0; i < count; ++i)
            result[i] = Apply(scalarA, b[i]);
    } else {
        std::fill_n(result, count, Apply(scalarA, scalarB));
    }
}

template <double (*Apply)(double)>
void RunUnary(const double* a, double scalarA, double* result, std::size_t count) {
    if (a) {
        for (std::size_t i = 0; i < count; ++i)
            result[i] = Apply(a[i]);
    } else {
        std::fill_n(result, count, Apply(scalarA));
    }
}

void RunInstruction(OperationCode code, const double* a, double scalarA, const double* b,
                    double scalarB, double* result, std::size_t count) {
    namespace op = operations;
    switch (code) {
    case OperationCode::Add:
        return RunBinary<op::Add>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Subtract:
        return RunBinary<op::Subtract>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Multiply:
        return RunBinary<op::Multiply>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Divide:
        return RunBinary<op::Divide>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Power:
        if (!b && scalarB == 2.0)
            return RunUnary<op::Square>(a, scalarA, result, count);
        return RunBinary<op::Power>(a, scalarA, b, scalarB, result, count);
    case OperationCode::SquareRoot:
        return RunUnary<op::SquareRoot>(a, scalarA, result, count);
    case OperationCode::Logarithm:
        return RunBinary<op::Logarithm>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Sine:
        return RunUnary<op::Sine>(a, scalarA, result, count);
    case OperationCode::Cosine:
        return RunUnary<op::Cosine>(a, scalarA, result, count);
    case OperationCode::Tangent:
        return RunUnary<op::Tangent>(a, scalarA, result, count);
    case OperationCode::AbsoluteValue:
        return RunUnary<op::AbsoluteValue>(a, scalarA, result, count);
    case OperationCode::BitNot:
        return RunUnary<op::BitNot>(a, scalarA, result, count);
    case OperationCode::BitAnd:
        return RunBinary<op::BitAnd>(a, scalarA, b, scalarB, result, count);
    case OperationCode::BitOr:
        return RunBinary<op::BitOr>(a, scalarA, b, scalarB, result, count);
    case OperationCode::BitXor:
        return RunBinary<op::BitXor>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Cotangent:
        return RunUnary<op::Cotangent>(a, scalarA, result, count);
    case OperationCode::Secant:
        return RunUnary<op::Secant>(a, scalarA, result, count);
    case OperationCode::Cosecant:
        return RunUnary<op::Cosecant>(a, scalarA, result, count);
    case OperationCode::Arcsine:
        return RunUnary<op::Arcsine>(a, scalarA, result, count);
    case OperationCode::Arccosine:
        return RunUnary<op::Arccosine>(a, scalarA, result, count);
    case OperationCode::Arctangent:
        return RunUnary<op::Arctangent>(a, scalarA, result, count);
    case OperationCode::Permutations:
        return RunBinary<op::Permutations>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Combinations:
        return RunBinary<op::Combinations>(a, scalarA, b, scalarB, result, count);
    default:
        std::fill_n(result, count, 0.0);
    }
}

} // namespace

double EvaluateExpression(CompiledExpression& compiled, double evaluationVariable,
                          const VariableList& variables) {
    EvaluationProgram& program = compiled.program;
    double* values = program.values.data();
    values[EvaluationProgram::EvaluationVariableIndex] = evaluationVariable;
    if (!program.variablePositions.empty())
        LoadVariables(program, variables);
    for (const Instruction& instruction : program.instructions)
        values[instruction.result] = operations::ApplyOperation(
            instruction.code, values[instruction.a], values[instruction.b]);
    return operations::Finite(values[program.resultIndex]);
}

void EvaluateExpressionBatch(CompiledExpression& compiled,
                             std::span<const double> evaluationVariables,
                             const VariableList& variables, std::span<double> values) {
    EvaluationProgram& program = compiled.program;
    LoadVariables(program, variables);
    const double* table = program.values.data();
    double* registers = program.batchRegisters.data();
    const std::size_t total = std::min(evaluationVariables.size(), values.size());
    constexpr std::size_t BatchSize = EvaluationProgram::BatchSize;

    // The last instruction computes the result: it writes straight into the output.
    const bool lastWritesOutput =
        !program.instructions.empty() && program.instructions.back().result == program.resultIndex;
    const auto arrayOf = [&](std::uint32_t index, const double* x) -> const double* {
        if (index == EvaluationProgram::EvaluationVariableIndex)
            return x;
        if (index >= program.registerBase)
            return registers + (index - program.registerBase) * BatchSize;
        return nullptr;
    };

    for (std::size_t start = 0; start < total; start += BatchSize) {
        const std::size_t count = std::min(BatchSize, total - start);
        const double* x = evaluationVariables.data() + start;
        double* output = values.data() + start;
        for (std::size_t i = 0; i < program.instructions.size(); ++i) {
            const Instruction& instruction = program.instructions[i];
            double* result =
                lastWritesOutput && i + 1 == program.instructions.size()
                    ? output
                    : registers + (instruction.result - program.registerBase) * BatchSize;
            RunInstruction(instruction.code, arrayOf(instruction.a, x), table[instruction.a],
                           arrayOf(instruction.b, x), table[instruction.b], result, count);
        }
        if (lastWritesOutput)
            continue;
        if (const double* result = arrayOf(program.resultIndex, x))
            std::transform(result, result + count, output, operations::Finite);
        else
            std::fill_n(output, count, operations::Finite(table[program.resultIndex]));
    }
}

} // namespace mivaro
