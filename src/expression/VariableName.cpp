// Variable and parameter names: no clash with the evaluation variable, the parameter, other
// variables or function names, and only letters, digits and a few other ASCII characters.
#include "expression/VariableName.h"

#include "document/Document.h"

#include <string>

namespace mivaro {
namespace {

constexpr std::string_view ReservedNames[] = {
    "sin", "cos", "tan", "tg",  "cot",  "ctg", "sec", "csc", "arcsin", "arccos", "arctan", "arctg",
    "log", "ln",  "lg",  "sqr", "sqrt", "and", "or",  "xor", "a",      "c",      "p",
};

// Digits, letters, "{" and code 127 pass; blanks, other punctuation and non-ASCII bytes do not.
bool IsRefusedCharacter(char c) {
    const int code = static_cast<signed char>(c);
    return code < 48 || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
           (code >= 124 && code <= 126);
}

} // namespace

bool IsValidVariableName(std::string_view name, bool forParameter, const Document& document,
                         std::size_t editedVariable) {
    if (name.empty())
        return true;
    if (!forParameter && (name == "x" || name == document.settings.parameterName))
        return false;
    const std::vector<Variable>& variables = document.variables.items();
    for (std::size_t i = 0; i < variables.size(); ++i)
        if ((forParameter || i + 1 != editedVariable) && variables[i].name == name)
            return false;
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view reserved : ReservedNames)
        if (lower == reserved)
            return false;
    if (name[0] >= '0' && name[0] <= '9')
        return false;
    for (char c : name)
        if (IsRefusedCharacter(c))
            return false;
    return true;
}

} // namespace mivaro
