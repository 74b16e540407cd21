// The evaluator's loops. Both walk the same instructions and call the same code table, so a
// batch gives exactly the values of one point at a time.
#include "expression/ExpressionEvaluator.h"

#include "document/Variable.h"
#include "expression/Operations.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mivaro {
namespace {

namespace op = operations;

void LoadVariables(EvaluationProgram& program, const VariableList& variables) {
    const std::vector<Variable>& items = variables.items();
    for (const VariablePlace& place : program.variables)
        program.values[place.index] =
            place.position < items.size() ? op::Finite(items[place.position].value) : 0.0;
}

// The one-point loop over the instructions; `Apply` is the code table with or without the
// final check for a result that is no finite number.
template <double (*Apply)(OperationCode, double, double)>
[[gnu::always_inline]] inline double RunInstructions(EvaluationProgram& program,
                                                     double& notFinite) {
    double* values = program.values.data();
    double previous = 0.0;
    for (const Instruction& instruction : program.instructions) {
        const double a = instruction.aIsPrevious ? previous : values[instruction.a];
        const double b = instruction.bIsPrevious ? previous : values[instruction.b];
        previous = Apply(instruction.code, a, b);
        notFinite += previous - previous; // NaN from the first infinity or NaN on
        values[instruction.result] = previous;
    }
    // The last instruction computes the result; taking it from the register spares a round
    // trip through memory.
    return program.resultIsLast ? previous : values[program.resultIndex];
}

// The code table without the final check of the operations that end with it. Equal to the
// checked table whenever the result is finite.
[[gnu::always_inline]] inline double ApplyWithoutCheck(OperationCode code, double a, double b) {
    switch (code) {
    case OperationCode::Add:
        return a + b;
    case OperationCode::Subtract:
        return a - b;
    case OperationCode::Multiply:
        return a * b;
    case OperationCode::Divide:
        return std::fabs(b) > op::Tolerance ? a / b : 0.0;
    case OperationCode::Power:
        return b == 2.0 ? a * a : std::pow(a, b);
    case OperationCode::SquareRoot:
        return std::sqrt(a >= -op::Tolerance ? a : -a);
    case OperationCode::Sine:
        return std::sin(a);
    case OperationCode::Cosine:
        return std::cos(a);
    case OperationCode::Tangent:
        return std::tan(a);
    case OperationCode::AbsoluteValue:
        return std::fabs(a);
    case OperationCode::Arctangent:
        return std::atan(a);
    case OperationCode::Logarithm:
        return op::Logarithm(a, b);
    case OperationCode::BitNot:
        return op::BitNot(a);
    case OperationCode::BitAnd:
        return op::BitAnd(a, b);
    case OperationCode::BitOr:
        return op::BitOr(a, b);
    case OperationCode::BitXor:
        return op::BitXor(a, b);
    case OperationCode::Cotangent:
        return op::Cotangent(a);
    case OperationCode::Secant:
        return op::Secant(a);
    case OperationCode::Cosecant:
        return op::Cosecant(a);
    case OperationCode::Arcsine:
        return op::Arcsine(a);
    case OperationCode::Arccosine:
        return op::Arccosine(a);
    case OperationCode::Permutations:
        return op::Permutations(a, b);
    case OperationCode::Combinations:
        return op::Combinations(a, b);
    default:
        // The program holds only the codes 1 to 23: the others were computed when compiling.
        __builtin_unreachable();
    }
}

// Runs the instructions without their checks, which keeps the checks off the chain of
// dependent operations; only when some result was no finite number does it run them again
// with every check.
double RunProgram(EvaluationProgram& program) {
    double notFinite = 0.0;
    const double value = RunInstructions<ApplyWithoutCheck>(program, notFinite);
    if (notFinite == 0.0)
        return value;
    return op::Finite(RunInstructions<op::ApplyOperation>(program, notFinite));
}

// --- Batches ---------------------------------------------------------------------------------
//
// Before a batch runs, the bounds of every value are worked out from the bounds of the
// evaluation variables. An addition, subtraction, multiplication, division or square whose
// bounds are finite (and a division whose divisor keeps clear of 0) cannot give anything but
// its plain result, so its loop skips the check. Rounding is monotonic, so bounds computed with
// the same operations bound the computed values exactly.

struct Range {
    double low;
    double high;
};

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr Range Unbounded{-Infinity, Infinity};

bool IsBounded(const Range& range) {
    return std::isfinite(range.low) && std::isfinite(range.high);
}

Range Corners(const Range& a, const Range& b, double (*apply)(double, double)) {
    const double corners[] = {apply(a.low, b.low), apply(a.low, b.high), apply(a.high, b.low),
                              apply(a.high, b.high)};
    return Range{*std::min_element(std::begin(corners), std::end(corners)),
                 *std::max_element(std::begin(corners), std::end(corners))};
}

double PlainAdd(double a, double b) {
    return a + b;
}
double PlainSubtract(double a, double b) {
    return a - b;
}
double PlainMultiply(double a, double b) {
    return a * b;
}
double PlainDivide(double a, double b) {
    return a / b;
}
double PlainSquare(double a) {
    return a * a;
}

Range SquareRange(const Range& a) {
    if (a.low >= 0)
        return Range{a.low * a.low, a.high * a.high};
    if (a.high <= 0)
        return Range{a.high * a.high, a.low * a.low};
    return Range{0.0, std::max(a.low * a.low, a.high * a.high)};
}

bool IsSquare(const EvaluationProgram& program, const Instruction& instruction) {
    return instruction.code == OperationCode::Power && !program.isArray(instruction.b) &&
           program.values[instruction.b] == 2.0;
}

// The bounds of one instruction's result; `plain` tells whether the plain loop may run.
Range ResultRange(const EvaluationProgram& program, const Instruction& instruction, const Range& a,
                  const Range& b, bool& plain) {
    plain = false;
    Range result = Unbounded;
    const bool bounded = IsBounded(a) && IsBounded(b);
    switch (instruction.code) {
    case OperationCode::Add:
        if (bounded)
            result = Range{a.low + b.low, a.high + b.high};
        break;
    case OperationCode::Subtract:
        if (bounded)
            result = Range{a.low - b.high, a.high - b.low};
        break;
    case OperationCode::Multiply:
        if (bounded)
            result = Corners(a, b, PlainMultiply);
        break;
    case OperationCode::Divide:
        if (bounded && (b.low > op::Tolerance || b.high < -op::Tolerance))
            result = Corners(a, b, PlainDivide);
        break;
    case OperationCode::Power:
        if (IsBounded(a) && IsSquare(program, instruction))
            result = SquareRange(a);
        break;
    case OperationCode::Sine:
    case OperationCode::Cosine:
        return Range{-1.0, 1.0};
    case OperationCode::AbsoluteValue:
        return IsBounded(a) ? Range{0.0, std::max(-a.low, a.high)} : Unbounded;
    case OperationCode::Arcsine:
    case OperationCode::Arctangent:
        return Range{-2.0, 2.0};
    case OperationCode::Arccosine:
        return Range{0.0, 4.0};
    case OperationCode::BitNot:
    case OperationCode::BitAnd:
    case OperationCode::BitOr:
    case OperationCode::BitXor:
        return Range{-2147483648.0, 2147483647.0};
    default:
        return Unbounded;
    }
    plain = IsBounded(result);
    return plain ? result : Unbounded;
}

// Instructions that may run without their check: the arithmetic ones.
std::size_t PlainCandidates(const EvaluationProgram& program) {
    return static_cast<std::size_t>(std::count_if(
        program.instructions.begin(), program.instructions.end(), [&](const Instruction& ins) {
            return ins.code == OperationCode::Add || ins.code == OperationCode::Subtract ||
                   ins.code == OperationCode::Multiply || ins.code == OperationCode::Divide ||
                   IsSquare(program, ins);
        }));
}

constexpr std::size_t MinimumPlainCandidates = 4;

void PlanBatch(EvaluationProgram& program, const Range& evaluationVariables) {
    double* bounds = program.batchBounds.data();
    const auto rangeOf = [&](std::uint32_t index) {
        return Range{bounds[2 * index], bounds[2 * index + 1]};
    };
    bounds[0] = evaluationVariables.low;
    bounds[1] = evaluationVariables.high;
    for (std::uint32_t i = 1; i < program.registerBase; ++i)
        bounds[2 * i] = bounds[2 * i + 1] = program.values[i];
    for (std::size_t k = 0; k < program.instructions.size(); ++k) {
        const Instruction& instruction = program.instructions[k];
        bool plain = false;
        const Range result = ResultRange(program, instruction, rangeOf(instruction.a),
                                         rangeOf(instruction.b), plain);
        program.batchUnchecked[k] = plain;
        bounds[2 * instruction.result] = result.low;
        bounds[2 * instruction.result + 1] = result.high;
    }
}

// The bounds of the evaluation variables, or Unbounded when one of them is no finite number.
// Written with vector types, since compilers do not vectorize floating-point minimum and
// maximum loops on their own; two accumulators keep the loop from waiting on itself.
[[gnu::always_inline]] inline Range ScanEvaluationVariables(const double* xs, std::size_t count) {
    using Double4 = double __attribute__((vector_size(32)));
    using Mask4 = long long __attribute__((vector_size(32)));
    Double4 low[2] = {{Infinity, Infinity, Infinity, Infinity},
                      {Infinity, Infinity, Infinity, Infinity}};
    Double4 high[2] = {-low[0], -low[0]};
    Mask4 notFinite{};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int half = 0; half < 2; ++half) {
            Double4 x;
            std::memcpy(&x, xs + i + 4 * half, sizeof x);
            const Mask4 below = x < low[half];
            const Mask4 above = x > high[half];
            low[half] = reinterpret_cast<Double4>((reinterpret_cast<Mask4>(x) & below) |
                                                  (reinterpret_cast<Mask4>(low[half]) & ~below));
            high[half] = reinterpret_cast<Double4>((reinterpret_cast<Mask4>(x) & above) |
                                                   (reinterpret_cast<Mask4>(high[half]) & ~above));
            notFinite |= (x - x) != 0.0; // NaN for infinities and NaN
        }
    }
    Range range{Infinity, -Infinity};
    for (int lane = 0; lane < 4; ++lane) {
        if (notFinite[lane])
            return Unbounded;
        range.low = std::min({range.low, low[0][lane], low[1][lane]});
        range.high = std::max({range.high, high[0][lane], high[1][lane]});
    }
    for (; i < count; ++i) {
        if (!std::isfinite(xs[i]))
            return Unbounded;
        range.low = std::min(range.low, xs[i]);
        range.high = std::max(range.high, xs[i]);
    }
    return range;
}

// An operand of a batched instruction is an array (the evaluation variables or a register) or
// one number for every point (a number or a document variable): its array pointer is null then.
template <double (*Apply)(double, double)>
[[gnu::always_inline]] inline void RunBinary(const double* a, double scalarA, const double* b,
                                             double scalarB, double* result, std::size_t count) {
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
[[gnu::always_inline]] inline void RunUnary(const double* a, double scalarA, double* result,
                                            std::size_t count) {
    if (a) {
        for (std::size_t i = 0; i < count; ++i)
            result[i] = Apply(a[i]);
    } else {
        std::fill_n(result, count, Apply(scalarA));
    }
}

[[gnu::always_inline]] inline void RunInstruction(OperationCode code, bool plain, const double* a,
                                                  double scalarA, const double* b, double scalarB,
                                                  double* result, std::size_t count) {
    switch (code) {
    case OperationCode::Add:
        if (plain)
            return RunBinary<PlainAdd>(a, scalarA, b, scalarB, result, count);
        return RunBinary<op::Add>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Subtract:
        if (plain)
            return RunBinary<PlainSubtract>(a, scalarA, b, scalarB, result, count);
        return RunBinary<op::Subtract>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Multiply:
        if (plain)
            return RunBinary<PlainMultiply>(a, scalarA, b, scalarB, result, count);
        return RunBinary<op::Multiply>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Divide:
        if (plain)
            return RunBinary<PlainDivide>(a, scalarA, b, scalarB, result, count);
        return RunBinary<op::Divide>(a, scalarA, b, scalarB, result, count);
    case OperationCode::Power:
        if (!b && scalarB == 2.0) {
            if (plain)
                return RunUnary<PlainSquare>(a, scalarA, result, count);
            return RunUnary<op::Square>(a, scalarA, result, count);
        }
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

// The loops over one batch, built twice: for processors with AVX2, chosen when the program
// loads, and for the baseline instruction set. Both compute the same values.
[[gnu::target_clones("avx2", "default")]] void
RunBatch(EvaluationProgram& program, const double* xs, double* output, std::size_t total) {
    constexpr std::size_t BatchSize = EvaluationProgram::BatchSize;
    // The scan costs about one loop over the points; it pays when it can spare the check in
    // several loops. Without it every check runs, which is right for any input.
    if (PlainCandidates(program) >= MinimumPlainCandidates)
        PlanBatch(program, ScanEvaluationVariables(xs, total));
    else
        std::fill(program.batchUnchecked.begin(), program.batchUnchecked.end(), 0);
    const double* table = program.values.data();
    double* registers = program.batchRegisters.data();
    const std::size_t instructionCount = program.instructions.size();
    // The last instruction computes the result: it writes straight into the output.
    const bool lastWritesOutput = program.resultIsLast;

    for (std::size_t start = 0; start < total; start += BatchSize) {
        const std::size_t count = std::min(BatchSize, total - start);
        const double* x = xs + start;
        double* out = output + start;
        const auto arrayOf = [&](std::uint32_t index) -> const double* {
            if (index == EvaluationProgram::EvaluationVariableIndex)
                return x;
            if (index >= program.registerBase)
                return registers + (index - program.registerBase) * BatchSize;
            return nullptr;
        };
        for (std::size_t k = 0; k < instructionCount; ++k) {
            const Instruction& instruction = program.instructions[k];
            double* result =
                lastWritesOutput && k + 1 == instructionCount
                    ? out
                    : registers + (instruction.result - program.registerBase) * BatchSize;
            RunInstruction(instruction.code, program.batchUnchecked[k] != 0, arrayOf(instruction.a),
                           table[instruction.a], arrayOf(instruction.b), table[instruction.b],
                           result, count);
        }
        if (lastWritesOutput)
            continue;
        if (const double* result = arrayOf(program.resultIndex))
            std::transform(result, result + count, out, op::Finite);
        else
            std::fill_n(out, count, table[program.resultIndex]);
    }
}

} // namespace

double EvaluateExpression(CompiledExpression& compiled, double evaluationVariable,
                          const VariableList& variables) {
    EvaluationProgram& program = compiled.program;
    if (program.instructions.empty()) {
        if (program.resultIndex == EvaluationProgram::EvaluationVariableIndex)
            return op::Finite(evaluationVariable);
        LoadVariables(program, variables);
        return program.values[program.resultIndex];
    }
    program.values[EvaluationProgram::EvaluationVariableIndex] = evaluationVariable;
    if (!program.variables.empty())
        LoadVariables(program, variables);
    return RunProgram(program);
}

void EvaluateExpressionBatch(CompiledExpression& compiled,
                             std::span<const double> evaluationVariables,
                             const VariableList& variables, std::span<double> values) {
    EvaluationProgram& program = compiled.program;
    const std::size_t total = std::min(evaluationVariables.size(), values.size());
    if (total == 0)
        return;
    LoadVariables(program, variables);
    RunBatch(program, evaluationVariables.data(), values.data(), total);
}

} // namespace mivaro
