// The shape the normal-form compiler gives a text: groups, operations and folded numbers.
#include "ExpressionTestSupport.h"

namespace mivaro {
namespace {

using testing::DocumentWithParameter;
using Code = OperationCode;

// A failed compile records a failure but still returns whatever was compiled, so one case can fail
// without stopping the others.
CompiledExpression Compile(std::string_view text) {
    CompiledExpression compiled;
    EXPECT_TRUE(CompileExpression(text, DocumentWithParameter(), compiled)) << text;
    return compiled;
}

// A name operand carries value 0 and a number operand an empty name, so Name("x") and Number(0)
// never compare equal.
Operand Name(std::string name) {
    return Operand{std::move(name), 0.0};
}
Operand Number(double value) {
    return Operand{{}, value};
}

// Only the first "=" splits the text; "y=" gives an empty body.
TEST(ExpressionBody, TextAfterTheFirstEquals) {
    EXPECT_EQ(ExpressionBody("y=2*x"), "2*x");
    EXPECT_EQ(ExpressionBody("2*x"), "2*x");
    EXPECT_EQ(ExpressionBody("a=b=c"), "b=c");
    EXPECT_EQ(ExpressionBody("y="), "");
}

TEST(ExpressionCompiler, EmptyTextCompilesToNothingAndEvaluatesToZero) {
    // Compiled first from "x+1", so the empty compile must clear the earlier groups rather than
    // leave them in place.
    CompiledExpression compiled = Compile("x+1");
    EXPECT_FALSE(CompileExpression("", DocumentWithParameter(), compiled));
    EXPECT_EQ(compiled.groupCount(), 0);
    EXPECT_EQ(EvaluateExpression(compiled, 5.0, VariableList{}), 0.0);
}

TEST(ExpressionCompiler, NestedGroupsStandAsReferencesInTheirParent) {
    const CompiledExpression compiled = Compile("sin(x)+2*(x-1)");
    ASSERT_EQ(compiled.groupCount(), 3);
    // Group 1 is the top level; inner groups are numbered in the order their "(" appears, and each
    // stands in its parent as "#n".
    EXPECT_EQ(compiled.group(1).text, "sin#2+2*#3");
    EXPECT_EQ(compiled.group(2).text, "x");
    EXPECT_EQ(compiled.group(3).text, "x-1");
    EXPECT_EQ(compiled.group(1).depth, 1);
    EXPECT_EQ(compiled.group(2).depth, 2);
    EXPECT_EQ(compiled.group(3).depth, 2);
    EXPECT_EQ(compiled.maxDepth, 2);
}

TEST(ExpressionCompiler, UnbalancedParentheses) {
    // Each pair of parentheses adds one level of depth, so "((x))" reaches depth 3.
    const CompiledExpression nested = Compile("((x))");
    ASSERT_EQ(nested.groupCount(), 3);
    EXPECT_EQ(nested.maxDepth, 3);
    EXPECT_EQ(nested.group(3).text, "x");

    // A missing ")" is closed at the end of the text.
    const CompiledExpression unclosed = Compile("(x+1");
    ASSERT_EQ(unclosed.groupCount(), 2);
    EXPECT_EQ(unclosed.group(2).text, "x+1");

    // A stray ")" pushes everything read so far one level down under a new top level.
    const CompiledExpression stray = Compile("x)*(2)");
    ASSERT_EQ(stray.groupCount(), 3);
    EXPECT_EQ(stray.group(1).text, "x");
    EXPECT_EQ(stray.group(1).depth, 2);
    EXPECT_EQ(stray.group(2).text, "#1*#3");
    EXPECT_EQ(stray.group(2).depth, 1);
    EXPECT_EQ(stray.group(3).depth, 2);
    EXPECT_EQ(stray.maxDepth, 2);
}

struct ShapeCase {
    const char* reason;
    const char* text;
    std::vector<Operation> operations; // of group 1; empty: a single operand
    Operand single;
};

TEST(ExpressionCompiler, OperationsOfTheTopLevelGroup) {
    // Intermediate results are named "$n" in the order they are made: in "2*x^2-3", x^2 is $1,
    // 2*$1 is $2, and $2-3 is the last.
    const std::vector<ShapeCase> cases = {
        {"variable alone", "x", {}, Name("x")},
        {"number alone", "5", {}, Number(5)},
        {"zero", "0", {}, Number(0)},
        {"negative number", "-5", {}, Number(-5)},
        {"negated name", "-x", {{Number(0), Name("x"), Code::Subtract}}, {}},
        {"worked example",
         "2*x^2-3",
         {{Name("x"), Number(2), Code::Power},
          {Number(2), Name("$1"), Code::Multiply},
          {Name("$2"), Number(3), Code::Subtract}},
         {}},
        {"folded product then sum", "2*3+x", {{Number(6), Name("x"), Code::Add}}, {}},
        {"folded sums", "1-2-3", {}, Number(-4)},
        {"power folds from the left", "2^3^2", {}, Number(64)},
        {"leading minus folds with the product", "-2*3+1", {}, Number(-5)},
        {"empty operand after an operator", "3*-2", {}, Number(-2)},
        {"division by zero folds to zero", "1/0", {}, Number(0)},
        {"folded third stays exact", "1/3*x", {{Number(1.0 / 3.0), Name("x"), Code::Multiply}}, {}},
        {"number followed by letters", "2x", {}, Number(2)},
        {"leading zero makes a number", "0abc", {}, Number(0)},
        {"blank belongs to the operand", "x +1", {{Name("x "), Number(1), Code::Add}}, {}},
        {"function takes the power of its argument",
         "sin(x)^2",
         {{Name("#2"), Number(2), Code::Power}, {Name("$1"), Number(0), Code::Sine}},
         {}},
        {"two-argument function takes the power of its last argument",
         "log(2)(x)^3",
         {{Name("#3"), Number(3), Code::Power}, {Name("#2"), Name("$1"), Code::Logarithm}},
         {}},
        {"function names ignore case", "SIN(x)", {{Name("#2"), Number(0), Code::Sine}}, {}},
        {"lg is the logarithm to base 10",
         "lg(x)",
         {{Number(10), Name("#2"), Code::Logarithm}},
         {}},
        {"ln is the logarithm to base 2.718282",
         "ln(x)",
         {{Number(2.718282), Name("#2"), Code::Logarithm}},
         {}},
        {"unknown function", "foo(x)", {{Name("#2"), Number(0), Code::None}}, {}},
        {"adjacent groups are one operand", "(x+1)(x-1)", {}, Name("#2#3")},
        {"exponent that is a function application",
         "2^sin(x)",
         {{Name("#2"), Number(0), Code::Sine}, {Number(2), Name("$1"), Code::Power}},
         {}},
        {"negative power of a name",
         "-x^2",
         {{Name("x"), Number(2), Code::Power}, {Number(0), Name("$1"), Code::Subtract}},
         {}},
        {"bit operators fold", "6~3", {}, Number(5)},
        {"bit pass after the multiplication pass", "1+6&3", {}, Number(3)},
    };
    for (const ShapeCase& c : cases) {
        // The trace labels each failure with its case's reason and text.
        SCOPED_TRACE(std::string(c.reason) + ": " + c.text);
        const CompiledExpression compiled = Compile(c.text);
        const ExpressionGroup& top = compiled.group(1);
        // With no operations, the group's value is operand a of its first operation.
        if (c.operations.empty()) {
            EXPECT_EQ(top.operationCount, 0);
            EXPECT_EQ(top.operations.front().a, c.single);
        } else {
            EXPECT_EQ(top.operationCount, static_cast<int>(c.operations.size()));
            EXPECT_EQ(top.operations, c.operations);
        }
    }
}

} // namespace
} // namespace mivaro
