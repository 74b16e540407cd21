// Values of normal-form expressions: every operation code with its guards, precedence, the group
// and minus rules, references, variables, and the batched path agreeing with the one-point path.
#include "ExpressionTestSupport.h"

#include <cmath>
#include <limits>

namespace mivaro {
namespace {

using testing::DocumentWithParameter;
using testing::Evaluate;
using testing::EvaluateEveryWay;

// A ten-decimal value rather than the exact π/2: the cases below expect the evaluator to return
// exactly this value for arcsin(±1) and arccos(0), so std::acos would not match them.
constexpr double HalfPi = 1.57079632675;
// Like HalfPi, this is the ten-decimal value that arccos(-1) must return exactly.
constexpr double Pi = 3.1415926535;

// One row of a value table: `reason` labels failures, and `x` is the parameter value the text is
// evaluated at.
struct ValueCase {
    const char* reason;
    const char* text;
    double x;
    double expected;
    double tolerance = 0.0; // 0: exactly
};

// Runs each case through Evaluate, which also checks bit-for-bit that the batched path and the
// reference evaluator agree. It then compares with exact equality, or within `tolerance` when that
// is nonzero.
void ExpectValues(const std::vector<ValueCase>& cases,
                  const Document& document = DocumentWithParameter()) {
    for (const ValueCase& c : cases) {
        // Names the failing case, its text and its x in the gtest output, since every case shares
        // the two expectations below.
        SCOPED_TRACE(std::string(c.reason) + ": '" + c.text + "' at x = " + std::to_string(c.x));
        const double value = Evaluate(c.text, c.x, document);
        if (c.tolerance == 0.0)
            EXPECT_EQ(value, c.expected);
        else
            EXPECT_NEAR(value, c.expected, c.tolerance);
    }
}

// Guarded operations give 0 instead of failing. Bit operations truncate toward zero before
// combining: not(2.7) uses 2, and ~2 is -3. and(-1.5)(3) uses -1, whose bits are all set, so the
// result is 3. 4294967301 is 2^32+5 and wraps to 5, and 5&7 is 5.
TEST(ExpressionEvaluator, OperationCodesAndTheirGuards) {
    ExpectValues({
        {"add", "x+2", 3, 5},
        {"subtract", "x-2", 3, 1},
        {"multiply", "x*2", 3, 6},
        {"divide", "1/x", 2, 0.5},
        {"divide by zero", "1/x", 0, 0},
        {"divide by almost zero", "1/x", 1e-8, 0},
        {"power", "x^3", 2, 8},
        {"square root", "sqrt(x)", 9, 3},
        {"square root of a negative number", "sqrt(x)", -4, 2},
        {"sqr is the square root", "sqr(x)", 16, 4},
        {"logarithm with a base", "log(2)(8)", 0, 3},
        {"lg", "lg(100)", 0, 2},
        {"ln of the program's e is exactly 1", "ln(2.718282)", 0, 1},
        {"ln of the true e", "ln(2.718281828459045)", 0, 0.99999994, 1e-8},
        {"logarithm of zero", "ln(0)", 0, 0},
        {"negative base", "log(x)(4)", -2, 0},
        {"sine in radians", "sin(x)", HalfPi, std::sin(HalfPi)},
        {"cosine", "cos(x)", 0, 1},
        {"tangent has no guard", "tan(x)", HalfPi, std::tan(HalfPi)},
        {"tg", "tg(x)", 1, std::tan(1.0)},
        {"absolute value", "abs(x)", -2.5, 2.5},
        {"not", "not(0)", 0, -1},
        {"not truncates toward zero", "not(2.7)", 0, -3},
        {"and", "and(6)(3)", 0, 2},
        {"or", "or(6)(3)", 0, 7},
        {"xor", "xor(6)(3)", 0, 5},
        {"and of a negative fraction", "and(x)(3)", -1.5, 3},
        {"bits wrap at 32", "and(x)(7)", 4294967301.0, 5},
        {"cotangent", "cot(x)", 1, 1 / std::tan(1.0)},
        {"cotangent at 0", "cot(0)", 0, 0},
        {"ctg", "ctg(x)", 1, 1 / std::tan(1.0)},
        {"secant at 0", "sec(0)", 0, 1},
        {"cosecant at 0", "csc(0)", 0, 0},
        {"cosecant", "csc(x)", 1, 1 / std::sin(1.0)},
        {"arcsine at 1 uses the decimal half pi", "arcsin(1)", 0, HalfPi},
        {"arcsine at -1", "arcsin(x)", -1, -HalfPi},
        {"arcsine inside", "arcsin(0.5)", 0, 0.5235987756, 1e-10},
        {"arcsine outside", "arcsin(2)", 0, 0},
        {"arccosine at 0", "arccos(0)", 0, HalfPi},
        {"arccosine at -1 uses the decimal pi", "arccos(-1)", 0, Pi},
        {"arccosine at 1", "arccos(1)", 0, 0},
        {"arccosine at one half", "arccos(0.5)", 0, 1.0471975512, 1e-10},
        {"arccosine second quadrant", "arccos(-0.5)", 0, 2.0943951023, 1e-10},
        {"arccosine above 1", "arccos(2)", 0, 0},
        {"arccosine below -1", "arccos(-2)", 0, 0},
        {"arccosine just above 1", "arccos(x)", 1.00000005, 0},
        {"arctangent", "arctan(x)", 1, std::atan(1.0)},
        {"arctg", "arctg(x)", 1, std::atan(1.0)},
        {"permutations a", "a(5)(2)", 0, 20},
        {"permutations p", "p(5)(2)", 0, 20},
        {"combinations", "c(5)(2)", 0, 10},
        {"combinations round down", "c(5.9)(2.5)", 0, 10},
        {"choose all", "c(5)(5)", 0, 1},
        {"choose none is 0", "c(5)(0)", 0, 0},
        {"choose more than there are", "c(2)(5)", 0, 0},
        {"large combination", "c(1000)(3)", 0, 166167000},
        {"large combination from the other side", "c(1000)(997)", 0, 166167000},
    });
}

// Results that are no finite number are 0, and the counting loops stop early on overflow.
TEST(ExpressionEvaluator, NonFiniteResultsAreZero) {
    // Each operation's result is zeroed when it is not finite, not just the final value. At x =
    // 1e200, x*x overflows to 0, and then +1 gives 1. c(n)(n) returns 1 before any loop runs, but
    // c(9^99)(9^98) and p(9^99)(9^99) overflow and read 0.
    ExpectValues({
        {"logarithm to base 1", "log(1)(5)", 0, 0},
        {"negative base to a fractional power", "(0-8)^(1/3)", 0, 0},
        {"zero to a negative power", "0^(0-1)", 0, 0},
        {"overflowing power", "10^400", 0, 0},
        {"overflowing product", "x*x", 1e200, 0},
        {"square root just below zero", "sqrt(x)", -5e-8, 0},
        {"huge combination finishes at once", "c(9^99)(9^99)", 0, 1},
        {"huge combination overflows to 0", "c(9^99)(9^98)", 0, 0},
        {"huge permutation overflows to 0", "p(9^99)(9^99)", 0, 0},
        {"factorial past the double range", "p(x)(x)", 400, 0},
        {"overflow inside a sum is 0 before the sum", "x*x+1", 1e200, 1},
    });
    // A variable holding NaN and an infinite parameter both read as 0, as with computed results.
    Document document = DocumentWithParameter();
    document.variables.append(Variable{"k", std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(Evaluate("k", 0, document), 0.0);
    EXPECT_EQ(Evaluate("x", std::numeric_limits<double>::infinity(), document), 0.0);
}

// These cases pin the operator ladder: power, then product, then the bit operators &, | and ~ at
// one level, then sum. Power is left associative: at 2, x^3^2 is (2^3)^2 = 64. A missing operand
// reads 0, so 3*-2 is 3*0-2 = -2, and x^-2 at 5 is 5^0-2 = -1. An exponent binds to a function's
// argument group: sin(x)^2 at 2 is sin(4).
TEST(ExpressionEvaluator, PrecedenceGroupsAndMinus) {
    // For the bits cases: 2*3&1 is 6&1 = 0, 1+6&3 is 1+2 = 3, and 1|2~3 is 3 xor 3 = 0. A blank
    // belongs to the name, so "x +1" reads the unknown name "x " as 0 and gives 1.
    ExpectValues({
        {"power before product", "2*3^2", 0, 18},
        {"power is left associative", "x^3^2", 2, 64},
        {"product left to right", "8/2*x", 4, 16},
        {"product before bits", "2*3&1", 0, 0},
        {"bits before sum", "1+6&3", 0, 3},
        {"bits are equal and left to right", "1|2~3", 0, 0},
        {"leading minus of a power", "-x^2", 3, -9},
        {"leading minus of a function", "-sin(x)", 1, -std::sin(1.0)},
        {"leading minus of a group", "-(x+1)", 2, -3},
        {"leading minus then sum", "-x+1", 3, -2},
        {"leading plus is harmless", "+x", 3, 3},
        {"no unary minus after an operator", "3*-2", 0, -2},
        {"negative exponent is a subtraction", "x^-2", 5, -1},
        {"operator at the end", "x+", 4, 4},
        {"sine of the square", "sin(x)^2", 2, std::sin(4.0)},
        {"square of the sine", "(sin(x))^2", 2, std::sin(2.0) * std::sin(2.0)},
        {"logarithm of the cube", "log(2)(x)^3", 2, 3},
        {"exponent that is a function application", "2^sin(x)", 1, std::pow(2.0, std::sin(1.0))},
        {"stray closing parenthesis", "x)*2", 3, 6},
        {"unclosed parenthesis", "(x+1", 3, 4},
        {"no implicit product", "2(x+1)", 3, 0},
        {"adjacent groups read the first", "(x+1)(x-1)", 3, 4},
        {"nested groups", "((x))", 4, 4},
        {"empty group", "()", 0, 0},
        {"empty function argument", "sin()", 0, 0},
        {"empty group as a factor", "x*()", 3, 0},
        {"two-argument function with one group", "log(x)", 3, 0},
        {"combinations with one group", "c(5)", 0, 0},
        {"unknown function", "foo(x)", 3, 0},
        {"capital X is not the variable", "X", 3, 0},
        {"blank makes another name", "x +1", 7, 1},
        {"blank before a number is skipped", "x + 1", 7, 1},
        {"exponent notation", "2e3*x", 2, 4000},
        {"exponent without digits", "2e*x", 2, 4},
        {"number too large to be finite", "1e400+x", 2, 2},
        {"letters after a number", "2x", 5, 2},
        {"name starting with x", "x2", 5, 0},
        {"number forms", ".5*x", 2, 1},
        {"folded third", "1/3*x", 3, 1.0 / 3.0 * 3.0},
    });
}

// References typed by the user read what they spell, and only values of the current call.
TEST(ExpressionEvaluator, TypedReferences) {
    // #n reads group n, where group 1 is the whole text, and $n reads result n. Anything not yet
    // computed reads 0. At 3, (x)+(#2*2) is 3+2*3 = 9, and (x)+(1)+#2.5 truncates to #2, giving
    // 3+1+3 = 7.
    ExpectValues({
        {"own group not evaluated yet", "x+#1", 3, 3},
        {"deeper group", "(x*2)+#2", 3, 12},
        {"later group of the same depth not evaluated yet", "(#3)+(x)", 3, 3},
        {"earlier group of the same depth", "(x)+(#2*2)", 3, 9},
        {"group past the end", "#9", 0, 0},
        {"earlier result", "x*2+$1", 3, 12},
        {"own result not computed yet", "x+$1", 3, 3},
        {"result past the table", "$9+x", 3, 3},
        {"result in a single-operand group", "$1", 0, 0},
        {"fraction truncated", "(x)+(1)+#2.5", 3, 7},
    });
    // Evaluating again starts from nothing: no value survives from the previous x.
    CompiledExpression compiled;
    // The same compiled expression is evaluated at 3, 5 and 5 again. If #1 kept the value from the
    // previous call, the repeated 5 would give 10 instead of 5.
    ASSERT_TRUE(CompileExpression("x+#1", DocumentWithParameter(), compiled));
    for (double x : {3.0, 5.0, 5.0})
        EXPECT_EQ(EvaluateEveryWay(compiled, x, VariableList{}), x);
}

// The parameter named in the settings and the letter x both read the parameter value, and a
// variable's name may include a trailing blank. The first of two "k" entries gives 3*2 = 6.
TEST(ExpressionEvaluator, VariablesAndTheParameter) {
    Document document = DocumentWithParameter("t");
    document.variables.append(Variable{"k", 3});
    document.variables.append(Variable{"k", 5});
    document.variables.append(Variable{"x ", 10});
    EXPECT_EQ(Evaluate("k*x", 2, document), 6) << "the first variable of a name counts";
    EXPECT_EQ(Evaluate("K*x", 2, document), 0) << "names are case-sensitive";
    EXPECT_EQ(Evaluate("x +1", 7, document), 11) << "a variable may end in a blank";
    EXPECT_EQ(Evaluate("t^2", 3, document), Evaluate("x^2", 3, document));

    // Renaming the parameter makes "t" an unknown name, which reads 0.
    document.settings.parameterName = "s";
    EXPECT_EQ(Evaluate("s*2", 3, document), 6);
    EXPECT_EQ(Evaluate("t*2", 3, document), 0);

    // Values are read at evaluation; the names were resolved by the compile.
    CompiledExpression compiled;
    // Only the names are fixed at compile time. The value is looked up in the list passed to each
    // evaluation, so the replaced value gives 4*2 = 8, and an empty list gives 0.
    ASSERT_TRUE(CompileExpression("k*x", document, compiled));
    document.variables.replace(1, Variable{"k", 4});
    EXPECT_EQ(EvaluateEveryWay(compiled, 2, document.variables, "s"), 8);
    EXPECT_EQ(EvaluateEveryWay(compiled, 2, VariableList{}, "s"), 0)
        << "a missing variable reads 0";
}

// Numbers and variables share one value table; a number met before a variable must not take
// the variable's place.
TEST(ExpressionEvaluator, NumbersBeforeVariables) {
    // The "k" at the end would win if lookup took the last entry. Every case expects the first
    // entry's 3.
    Document document = DocumentWithParameter();
    document.variables.append(Variable{"k", 3});
    document.variables.append(Variable{"m", -4.2759});
    document.variables.append(Variable{"k", 5});
    ExpectValues(
        {
            {"number then variable", "2+k", 1, 5},
            {"product", "2*k", 1, 6},
            {"number of a product first", "2*x+k", 1, 5},
            {"numbers on both sides", "1+k+1", 1, 5},
            {"negative variable", "8.14-m", 0, 8.14 - -4.2759},
            {"variables used in another order", "3*m+k", 0, 3 * -4.2759 + 3},
            {"two variables after numbers", "2^x*k-7/m", 3, 8 * 3 - 7 / -4.2759},
            {"variable in a group after a number", "2*(x+m)+k", 1, 2 * (1 + -4.2759) + 3},
            {"variable as a power", "2^k", 0, 8},
        },
        document);
}

// The batched path over many chunks, in place, and against the one-point path and the reference
// over a sweep.
TEST(ExpressionEvaluator, BatchesMatchOnePointAtATime) {
    // The texts reach every operation code, variables, references, a stray parenthesis and a lone
    // constant, so each batched loop is compared with the one-point path.
    const char* texts[] = {
        "x",
        "2*x^2-3",
        "sin(x)+2*x^2",
        "sqrt(abs(x))*cos(x)/(1+x^2)",
        "((x+1)*(x-1))^2/(x^2+1)+3*x",
        "sin(cos(tan(x)))*x^3-4*x^2+x-7",
        "k",
        "k*3",
        "x^k",
        "k^x+c(x)(3)-p(8)(x)",
        "and(x)(k)|not(x)~x",
        "log(x)(k)+lg(x)+ln(x)*arcsin(x/10)*arccos(x/10)",
        "cot(x)+sec(x)+csc(x)+arctan(x)+tan(x)",
        "x)*(x+1)^(0.5)/(x-2)",
        "x*2+$1-#1",
        "5",
        "x*x*x*x*x*x+x/(x-1)-1/(x^2+1)",
        "(x*1e200)*(x*1e200)/3-x+k",
    };
    Document document = DocumentWithParameter();
    document.variables.append(Variable{"k", 2.5});
    // One Draw's worth of columns; the same near the edge of the double range, where the plain
    // arithmetic loops must give way to the checked ones; and inputs that are no number.
    std::vector<std::vector<double>> sweeps(3);
    // The points run evenly from -10 to 10; i/999 makes both ends exact. Scaling by 1e60 makes
    // powers and products overflow, which sends the batch into the overflow-checked loops.
    for (int i = 0; i < 1000; ++i) {
        sweeps[0].push_back(-10.0 + 20.0 * i / 999.0);
        sweeps[1].push_back(sweeps[0].back() * 1e60);
    }
    sweeps[2] = {1.0, std::numeric_limits<double>::infinity(),  -2.0, 3.0, 4.0, 5.0,
                 6.0, std::numeric_limits<double>::quiet_NaN(), 7.0,  8.0, 9.0};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CompiledExpression compiled;
        ASSERT_TRUE(CompileExpression(text, document, compiled));
        for (const std::vector<double>& xs : sweeps) {
            // The output is a separate vector here. The next call passes the same vector as input
            // and output, so writing a result must never spoil an x that is still to be read.
            std::vector<double> batch(xs.size());
            EvaluateExpressionBatch(compiled, xs, document.variables, batch);
            std::vector<double> inPlace = xs;
            EvaluateExpressionBatch(compiled, inPlace, document.variables, inPlace);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const double single = EvaluateExpression(compiled, xs[i], document.variables);
                // Every one-point result must be finite, including at infinity and NaN inputs,
                // because non-finite values are turned into 0.
                ASSERT_TRUE(std::isfinite(single)) << "x = " << xs[i];
                // Comparing the bits tells +0 from -0 and would catch any differing NaN. The
                // reference evaluator is given "t", the parameter name of this document.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(
                              testing::ReferenceEvaluate(compiled, xs[i], "t", document.variables)),
                          std::bit_cast<std::uint64_t>(single))
                    << "reference, x = " << xs[i];
                ASSERT_EQ(std::bit_cast<std::uint64_t>(batch[i]),
                          std::bit_cast<std::uint64_t>(single))
                    << "x = " << xs[i];
                ASSERT_EQ(std::bit_cast<std::uint64_t>(inPlace[i]),
                          std::bit_cast<std::uint64_t>(single))
                    << "in place, x = " << xs[i];
            }
        }
    }
}

// A folded constant must equal what the evaluator computes for the same operation.
TEST(ExpressionEvaluator, FoldingAgreesWithEvaluation) {
    // Each folded text is a constant expression, evaluated at the default x of 0. Its partner
    // computes the same operation from x at run time.
    const struct {
        const char* folded;
        const char* evaluated;
        double x;
    } pairs[] = {
        {"2^0.5", "x^0.5", 2},         {"7/3", "x/3", 7},
        {"1.1*1.1", "x*1.1", 1.1},     {"0.1+0.2", "x+0.2", 0.1},
        {"sin(2)", "sin(x)", 2},       {"arccos(0.3)", "arccos(x)", 0.3},
        {"c(30)(12)", "c(x)(12)", 30}, {"log(3)(10)", "log(3)(x)", 10},
        {"3000000000|1", "x|1", 3e9},  {"1.5^2", "x^2", 1.5},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.folded);
        // Equality of bits means folding must round exactly as the evaluator does. That includes
        // wrapping 3e9 to 32 bits before the or.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Evaluate(pair.folded)),
                  std::bit_cast<std::uint64_t>(Evaluate(pair.evaluated, pair.x)));
    }
}

} // namespace
} // namespace mivaro
