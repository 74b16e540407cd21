// The Tavel form: instructions, blocks and references, slots, the one-argument adjustment, and
// agreement with the normal form for every operator character.
#include "expression/TavelCompiler.h"

#include "ExpressionTestSupport.h"

#include <cmath>

namespace mivaro {
namespace {

using testing::DocumentWithParameter;
using testing::EvaluateEveryWay;

// The column that CompileTavel is asked for. DocumentWithSlots puts a column numbered 1 in front
// of it, so the compiler must find the column by its number, not by its position.
constexpr int Entry = 3;

// Slot letters map to coefficient indices. 'a' to 'j' give 0 to 9, and 'A' to 'J' give 10 to 19,
// because capitals sort below 'a'. For example, 'A' maps to 10 and 'J' to 19.
Document DocumentWithSlots(std::initializer_list<std::pair<char, double>> slots) {
    Document document = DocumentWithParameter();
    TavelColumn column;
    column.entryNumber = Entry;
    for (const auto& [letter, value] : slots)
        column.coefficients[letter >= 'a' ? letter - 'a' : letter - 'A' + 10] = value;
    document.tavel.append(TavelColumn{1, {}});
    document.tavel.append(column);
    return document;
}

// A compile failure is reported with the text and does not stop the test. The value is whatever
// EvaluateEveryWay returns for the compiled expression.
double EvaluateTavel(std::string_view text, double x, const Document& document) {
    CompiledExpression compiled;
    EXPECT_TRUE(CompileTavel(text, Entry, document, compiled)) << text;
    return EvaluateEveryWay(compiled, x, document.variables);
}

// After the failed compiles, evaluating the same CompiledExpression must give 0.
TEST(TavelCompiler, TextsThatCompileToNothing) {
    const Document document = DocumentWithSlots({{'a', 2}});
    CompiledExpression compiled;
    EXPECT_FALSE(CompileTavel("a3x", Entry, document, compiled)) << "fewer than four characters";
    EXPECT_FALSE(CompileTavel("a3xE", Entry + 1, document, compiled)) << "no column";
    EXPECT_EQ(EvaluateExpression(compiled, 2, document.variables), 0.0);
}

// Worked cases. "a3xE" with a = 2 and x = 5 gives 2·5 = 10. "x3x>111E" at x = 3 gives 9, then the
// block adds its first instruction to itself for 18. In "tenth reference", the digit 0 names the
// tenth instruction: x+a = 3 plus x+j = 1 gives 4. An unknown operand such as '?' reads 0, so
// "x1?E" at x = 3 gives 3.
TEST(TavelCompiler, Instructions) {
    const Document twoA = DocumentWithSlots({{'a', 2}});
    const Document zeros = DocumentWithSlots({});
    const Document example = DocumentWithSlots({{'a', 1}, {'b', 1}, {'c', 1}, {'A', 2}});
    const struct {
        const char* reason;
        const char* text;
        const Document& document;
        double x;
        double expected;
    } cases[] = {
        {"coefficient times x", "a3xE", twoA, 5, 10},
        {"zero coefficient", "a3xE", zeros, 5, 0},
        {"characters past the last instruction are ignored", "a3xEb", twoA, 5, 10},
        {"sine with its argument first", "x8xE", twoA, 1, std::sin(1.0)},
        {"sine with its argument second", "q8xE", twoA, 1, std::sin(1.0)},
        {"square root takes its first operand", "x6qE", twoA, 9, 3},
        {"square root is not adjusted", "q6xE", twoA, 9, 0},
        {"pi", "p3xE", twoA, 2, 2 * 3.1415926535},
        {"e", "n5xE", twoA, 2, 2.718282 * 2.718282},
        {"worked example", "x5AEb3x>a31Ec12>112E", example, 2, 7},
        {"a block refers to its own first instruction", "x3x>111E", twoA, 3, 18},
        {"unknown operator is 0", "x3x>1z1E", twoA, 3, 0},
        {"reference past the list is 0", "x3x>311E", twoA, 3, 9},
        {"reference before any block is 0", "113xE", twoA, 3, 0},
        {"no-operation codes", "x1x>1m1E", twoA, 3, 0},
        {"unknown operand is 0", "x1?E", twoA, 3, 3},
        {"constant slot J", "J1xE", DocumentWithSlots({{'J', 4}}), 3, 7},
        {"tenth reference", "x1aEx1bEx1cEx1dEx1eEx1fEx1gEx1hEx1iEx1j>110E", twoA, 1, 4},
    };
    // SCOPED_TRACE labels every failure with the case's reason and text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + ": " + c.text);
        EXPECT_EQ(EvaluateTavel(c.text, c.x, c.document), c.expected);
    }
}

// The coefficient is changed to 7 after compiling, yet the result stays 2·5 = 10 rather than 35.
// The compiled expression therefore holds its own copy of the slot values.
TEST(TavelCompiler, SlotValuesAreCopiedWhenCompiling) {
    Document document = DocumentWithSlots({{'a', 2}});
    CompiledExpression compiled;
    ASSERT_TRUE(CompileTavel("a3xE", Entry, document, compiled));
    document.tavel.find(Entry)->coefficients[0] = 7;
    EXPECT_EQ(EvaluateEveryWay(compiled, 5, document.variables), 10);
}

// Every operator character against the normal-form expression it stands for.
TEST(TavelCompiler, OperatorsAgreeWithTheNormalForm) {
    // Slot 'A' holds 2, so "x<op>AE" lines up with a normal form that uses the constant 2. The
    // operator characters 'm', 'n' and 'z' are expected to give the same as "0".
    const Document document = DocumentWithSlots({{'A', 2}});
    const struct {
        char operatorCharacter;
        const char* normal;
    } pairs[] = {
        {'1', "x+2"},       {'2', "x-2"},      {'3', "x*2"},       {'4', "x/2"},
        {'5', "x^2"},       {'6', "sqrt(x)"},  {'7', "log(x)(2)"}, {'8', "sin(x)"},
        {'9', "cos(x)"},    {'0', "tan(x)"},   {'`', "abs(x)"},    {'a', "not(x)"},
        {'b', "and(x)(2)"}, {'c', "or(x)(2)"}, {'d', "xor(x)(2)"}, {'e', "cot(x)"},
        {'f', "sec(x)"},    {'g', "csc(x)"},   {'h', "arcsin(x)"}, {'i', "arccos(x)"},
        {'j', "arctan(x)"}, {'k', "p(x)(2)"},  {'l', "c(x)(2)"},   {'m', "0"},
        {'n', "0"},         {'z', "0"},
    };
    for (const auto& pair : pairs) {
        const std::string tavel = std::string("x") + pair.operatorCharacter + "AE";
        SCOPED_TRACE(tavel + " and " + pair.normal);
        // The results are compared by their bit patterns. NaN matches NaN only when both sides
        // produce the same bits, and -0 does not match +0.
        for (double x : {-2.5, -1.0, 0.0, 0.3, 1.0, 4.0, 7.9}) {
            const double normal = testing::Evaluate(pair.normal, x, document);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(EvaluateTavel(tavel, x, document)),
                      std::bit_cast<std::uint64_t>(normal))
                << "x = " << x;
        }
    }
}

} // namespace
} // namespace mivaro
