#include "RandomExpressions.h"

#include <iterator>
#include <utility>

namespace mivaro::testing {
namespace {

constexpr int MaxDepth = 4;

// Every function name of the table, some in other cases, and names that are no function.
constexpr const char* FunctionNames[] = {
    "sqrt",   "sqr",   "log", "lg",  "ln",  "sin", "cos", "tan", "tg",     "abs",
    "not",    "and",   "or",  "xor", "cot", "ctg", "sec", "csc", "arcsin", "arccos",
    "arctan", "arctg", "a",   "p",   "c",   "SIN", "Log", "C",   "foo",    "2",
};

constexpr const char* Operators[] = {"+", "-", "*", "/", "^", "&", "|", "~"};

// Texts that are numbers, or nearly: blanks, exponents, letters after the digits, values at
// the tolerance, and texts that look numeric but are names (".00000005").
constexpr const char* OddNumbers[] = {
    ".5",
    "5.",
    " 3",
    "3 ",
    " 2.5 ",
    "\t7",
    "2e3",
    "1.5E2",
    "2e",
    "1e400",
    "1e300",
    "007",
    "0abc",
    "2x",
    "0",
    "0.0",
    ".0",
    "0.00000005",
    ".00000005",
    "1e-8",
    "0.0000001",
    "123456789012345678901234567890",
    "3.1415926535",
    "2.718282",
};

// Characters dropped in now and then: brackets, markers, blanks and pieces of numbers.
constexpr const char* Noise[] = {" ", "(", ")", "#", "$", ".", "e", "=", "0", ",", "#1", "$2"};

// The Tavel form's operand and operator characters, with a few outside the tables.
constexpr char TavelOperands[] = "0123456789abcdefghijABCDEFGHIJxnpqz";
constexpr char TavelOperators[] = "1234567890`abcdefghijklmnz";

} // namespace

RandomExpressions::RandomExpressions(std::uint64_t seed, std::vector<std::string> names)
    : random_(seed), names_(std::move(names)) {}

std::size_t RandomExpressions::below(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

bool RandomExpressions::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

double RandomExpressions::value() {
    constexpr double Pool[] = {0.0, 1.0,          -1.0,       2.0,        0.5,   -2.5,
                               3.0, 1e-8,         -1e-8,      1e-7,       1e300, -1e300,
                               1e6, 4294967301.0, 1.00000005, -0.99999995};
    if (chance(0.5))
        return Pool[below(std::size(Pool))];
    return std::uniform_real_distribution<double>(-20.0, 20.0)(random_);
}

std::string RandomExpressions::normalForm() {
    std::string text = expression(1);
    if (chance(0.15))
        mangleBrackets(text);
    if (chance(0.05))
        text = "y=" + text;
    return text;
}

// Instructions of four characters, blocks closed by ">" now and then, sometimes a few
// characters past the last whole instruction or a text too short to be one.
std::string RandomExpressions::tavelForm() {
    std::string text;
    const std::size_t count = 1 + below(8);
    const auto operand = [&] { return TavelOperands[below(std::size(TavelOperands) - 1)]; };
    for (std::size_t i = 0; i < count; ++i) {
        text += operand();
        text += TavelOperators[below(std::size(TavelOperators) - 1)];
        text += operand();
        text += chance(0.3) ? '>' : 'E';
    }
    if (chance(0.1))
        text += std::string(1 + below(3), operand());
    if (chance(0.03))
        text.resize(below(4));
    return text;
}

std::string RandomExpressions::expression(int depth) {
    std::string text;
    if (chance(0.15))
        text += chance(0.8) ? "-" : "+";
    const std::size_t terms = 1 + below(depth == 1 ? 5 : 3);
    for (std::size_t i = 0; i < terms; ++i) {
        if (i > 0) {
            text += pick(Operators);
            if (chance(0.05)) // an empty operand between two operators
                text += pick(Operators);
        }
        text += term(depth);
    }
    return text;
}

std::string RandomExpressions::term(int depth) {
    const bool deeper = depth < MaxDepth;
    switch (below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return number();
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return names_[below(names_.size())];
    case 10:
    case 11:
        return deeper ? group(depth) : number();
    case 12:
    case 13:
    case 14:
    case 15:
        return deeper ? application(depth) : names_[below(names_.size())];
    case 16: {
        // A typed group or result reference, sometimes out of range or with a fraction.
        std::string reference = chance(0.5) ? "#" : "$";
        reference += std::to_string(below(7));
        if (chance(0.2))
            reference += ".5";
        return reference;
    }
    case 17:
        return {}; // an empty operand
    case 18:
        return pick(Noise);
    default:
        // Adjacent groups with no function name before them.
        return deeper ? group(depth) + group(depth) : number();
    }
}

std::string RandomExpressions::number() {
    switch (below(4)) {
    case 0:
        return std::to_string(below(1000));
    case 1:
        return std::to_string(below(100)) + "." + std::to_string(below(1000));
    default:
        return pick(OddNumbers);
    }
}

std::string RandomExpressions::group(int depth) {
    return "(" + expression(depth + 1) + ")";
}

// A function applied to one or two groups, sometimes raised to a power that then belongs to
// its last argument.
std::string RandomExpressions::application(int depth) {
    std::string text = pick(FunctionNames);
    text += group(depth);
    if (chance(0.4))
        text += group(depth);
    if (chance(0.15)) {
        text += "^";
        text += chance(0.7) ? number() : names_[below(names_.size())];
    }
    return text;
}

// Drops a ")", adds a stray ")" or an unclosed "(" somewhere in the text.
void RandomExpressions::mangleBrackets(std::string& text) {
    const std::size_t at = below(text.size() + 1);
    switch (below(3)) {
    case 0: {
        const std::size_t closing = text.find(')', at);
        if (closing != std::string::npos)
            text.erase(closing, 1);
        break;
    }
    case 1:
        text.insert(at, ")");
        break;
    default:
        text.insert(at, "(");
        break;
    }
}

} // namespace mivaro::testing
