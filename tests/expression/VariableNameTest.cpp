// Which names a variable or the parameter may take.
#include "expression/VariableName.h"

#include "document/Document.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

// The document has the parameter t and the variables k and m. The cases show the following.
// Reserved names are refused in any letter case, while abs and not are accepted. "x" and "t" are
// refused as variables but allowed as the parameter. A name already used by a variable is refused
// for either use. Comparison is exact, so "M" passes even though "m" exists.
TEST(VariableName, AcceptedAndRefusedNames) {
    Document document;
    document.settings.parameterName = "t";
    document.variables.append(Variable{"k", 1});
    document.variables.append(Variable{"m", 2});
    const struct {
        const char* reason;
        std::string name;
        bool forParameter;
        bool accepted;
    } cases[] = {
        {"empty", "", false, true},
        {"letter", "q", false, true},
        {"capital and digit", "K1", false, true},
        {"abs is not reserved", "abs", false, true},
        {"not is not reserved", "not", false, true},
        {"brace", "x{", false, true},
        {"code 127", "q\x7f", false, true},
        {"leading digit", "2k", false, false},
        {"underscore", "k_1", false, false},
        {"blank", "k 1", false, false},
        {"closing brace", "k}", false, false},
        {"reserved in any case", "Sin", false, false},
        {"reserved capitals", "LG", false, false},
        {"permutations", "a", false, false},
        {"combinations", "C", false, false},
        {"permutations p", "p", false, false},
        {"non-ASCII", "变量", false, false},
        {"evaluation variable", "x", false, false},
        {"parameter as a variable", "t", false, false},
        {"x as the parameter", "x", true, true},
        {"current parameter as the parameter", "t", true, true},
        {"existing variable", "m", false, false},
        {"existing variable as the parameter", "k", true, false},
        {"names are compared exactly", "M", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + ": '" + c.name + "'");
        EXPECT_EQ(IsValidVariableName(c.name, c.forParameter, document), c.accepted);
    }
}

// The last argument 2 stands for the second variable, counted from 1. Its own name "m" is then
// accepted for a variable, but still refused for the parameter. "k" still clashes.
TEST(VariableName, TheEditedVariableIsNotComparedWithItself) {
    Document document;
    document.settings.parameterName = "t";
    document.variables.append(Variable{"k", 1});
    document.variables.append(Variable{"m", 2});
    EXPECT_TRUE(IsValidVariableName("m", false, document, 2));
    EXPECT_FALSE(IsValidVariableName("k", false, document, 2));
    EXPECT_FALSE(IsValidVariableName("m", true, document, 2));
}

} // namespace
} // namespace mivaro
