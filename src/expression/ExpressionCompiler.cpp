// The normal-form compiler. All string work of an expression happens here, once per compile.
#include "expression/ExpressionCompiler.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "expression/Operations.h"
#include "expression/ProgramBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mivaro {
namespace {

bool IsOperatorCharacter(char c) {
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '&':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

// One term of a group: the operator character it starts with and the rest of its text. A term
// the compiler folded holds its number exactly instead of a text.
struct Term {
    char sign = '+';
    std::string text;
    bool isNumber = false;
    double number = 0.0;
};

Term NumberTerm(char sign, double number) {
    return Term{sign, {}, true, number};
}
Term NameTerm(char sign, std::string text) {
    return Term{sign, std::move(text), false, 0.0};
}

// Numeric: starts with "0" or with a number that is not 0; the empty text is the number 0.
bool IsNumericText(std::string_view text) {
    return text.empty() || text[0] == '0' || std::fabs(LeadingNumber(text)) > operations::Tolerance;
}

Operand OperandOf(const Term& term) {
    if (term.isNumber)
        return Operand{{}, term.number};
    if (IsNumericText(term.text))
        return Operand{{}, LeadingNumber(term.text)};
    return Operand{term.text, 0.0};
}

// Where the text of an application starts its arguments, or npos when the term is an operand.
// The term is an application when its first "#" stands after its second character (the
// operator counts as the first), or, failing that, its first "$" does.
std::size_t ApplicationMark(const Term& term) {
    if (term.isNumber)
        return std::string::npos;
    std::size_t mark = term.text.find('#');
    if (mark == std::string::npos || mark < 1)
        mark = term.text.find('$');
    return mark != std::string::npos && mark >= 1 ? mark : std::string::npos;
}

struct FunctionName {
    std::string_view name;
    OperationCode code;
};

constexpr FunctionName FunctionNames[] = {
    {"sqrt", OperationCode::SquareRoot},   {"sqr", OperationCode::SquareRoot},
    {"log", OperationCode::Logarithm},     {"lg", OperationCode::Logarithm},
    {"ln", OperationCode::Logarithm},      {"sin", OperationCode::Sine},
    {"cos", OperationCode::Cosine},        {"tan", OperationCode::Tangent},
    {"tg", OperationCode::Tangent},        {"abs", OperationCode::AbsoluteValue},
    {"not", OperationCode::BitNot},        {"and", OperationCode::BitAnd},
    {"or", OperationCode::BitOr},          {"xor", OperationCode::BitXor},
    {"cot", OperationCode::Cotangent},     {"ctg", OperationCode::Cotangent},
    {"sec", OperationCode::Secant},        {"csc", OperationCode::Cosecant},
    {"arcsin", OperationCode::Arcsine},    {"arccos", OperationCode::Arccosine},
    {"arctan", OperationCode::Arctangent}, {"arctg", OperationCode::Arctangent},
    {"a", OperationCode::Permutations},    {"p", OperationCode::Permutations},
    {"c", OperationCode::Combinations},
};

OperationCode FunctionCode(std::string_view lowerName) {
    for (const FunctionName& function : FunctionNames)
        if (function.name == lowerName)
            return function.code;
    return OperationCode::None;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The passes over the terms of one group. Operations are numbered in creation order, and the
// text "$k" names the result of the k-th one.
class GroupCompiler {
public:
    explicit GroupCompiler(std::string_view text) { split(text); }

    void compile() {
        powerPass();
        functionPass();
        combinePass([](char sign) { return sign == '*' || sign == '/'; },
                    [](char sign) {
                        return sign == '*' ? OperationCode::Multiply : OperationCode::Divide;
                    });
        combinePass([](char sign) { return sign == '&' || sign == '|' || sign == '~'; },
                    [](char sign) {
                        return sign == '&'   ? OperationCode::BitAnd
                               : sign == '|' ? OperationCode::BitOr
                                             : OperationCode::BitXor;
                    });
        sumPass();
    }

    std::vector<Operation>& operations() { return operations_; }
    const Operand& singleOperand() const { return singleOperand_; }

private:
    std::string create(Operand a, Operand b, OperationCode code) {
        operations_.push_back(Operation{std::move(a), std::move(b), code});
        return ReferenceName('$', operations_.size());
    }

    // Terms at every operator character; a group starting with "-" negates its first term.
    void split(std::string_view text) {
        terms_.push_back(Term{});
        for (char c : text) {
            if (IsOperatorCharacter(c))
                terms_.push_back(NameTerm(c, {}));
            else
                terms_.back().text += c;
        }
        if (terms_.front().text.empty() && terms_.size() > 1 && terms_[1].sign == '-')
            terms_.erase(terms_.begin());
        else
            terms_.front().sign = '+';
    }

    // Compiles a function application such as "sin#2" or "log#2#3" and returns "$k".
    std::string compileApplication(const Term& term) {
        const std::string& text = term.text;
        const std::size_t first = text.find_first_of("#$");
        const std::string name = LowerAscii(std::string_view(text).substr(0, first));
        std::vector<std::string> arguments;
        for (std::size_t start = first; start != std::string::npos && arguments.size() < 2;) {
            const std::size_t next = text.find_first_of("#$", start + 1);
            arguments.push_back(text.substr(start, next - start));
            start = next;
        }
        Operand a{arguments[0], 0.0};
        // A two-argument function written with one group takes 0 as its second operand.
        Operand b = arguments.size() > 1 ? Operand{arguments[1], 0.0} : Operand{};
        OperationCode code = FunctionCode(name);
        if (name == "lg" || name == "ln") {
            b = std::move(a);
            a = Operand{{}, name == "lg" ? 10.0 : operations::NaturalBase};
        }
        return create(std::move(a), std::move(b), code);
    }

    // "^" binds tightest and from the left. A function name before the base applies to the
    // power: the base is the function's last argument, replaced by the power's result.
    void powerPass() {
        std::vector<Term> result;
        for (Term& term : terms_) {
            if (result.empty() || term.sign != '^') {
                result.push_back(std::move(term));
                continue;
            }
            Term& base = result.back();
            Operand a;
            const bool baseIsApplication = ApplicationMark(base) != std::string::npos;
            std::size_t lastMark = 0;
            if (baseIsApplication) {
                lastMark = base.text.find_last_of("#$");
                a = Operand{base.text.substr(lastMark), 0.0};
            } else {
                a = OperandOf(base);
            }
            // An exponent that is a function application is the power of the function's value.
            const Operand b = ApplicationMark(term) != std::string::npos
                                  ? Operand{compileApplication(term), 0.0}
                                  : OperandOf(term);
            if (a.isNumber() && b.isNumber()) {
                base = NumberTerm(base.sign, operations::Power(a.value, b.value));
            } else {
                std::string power = create(a, b, OperationCode::Power);
                base = NameTerm(base.sign, baseIsApplication ? base.text.substr(0, lastMark) + power
                                                             : std::move(power));
            }
        }
        terms_ = std::move(result);
    }

    void functionPass() {
        for (Term& term : terms_)
            if (ApplicationMark(term) != std::string::npos)
                term = NameTerm(term.sign, compileApplication(term));
    }

    // Combines every term whose operator `matches` with its predecessor, from the left.
    template <class Matches, class CodeOf> void combinePass(Matches matches, CodeOf codeOf) {
        std::vector<Term> result;
        for (Term& term : terms_) {
            if (result.empty() || !matches(term.sign)) {
                result.push_back(std::move(term));
                continue;
            }
            Term& left = result.back();
            const OperationCode code = codeOf(term.sign);
            const Operand a = OperandOf(left);
            const Operand b = OperandOf(term);
            if (a.isNumber() && b.isNumber())
                left = NumberTerm(left.sign, operations::ApplyOperation(code, a.value, b.value));
            else
                left = NameTerm(left.sign, create(a, b, code));
        }
        terms_ = std::move(result);
    }

    // The remaining terms all start with "+" or "-"; they are summed from the left. A leading
    // "-" negates the first term (or the only one).
    void sumPass() {
        const Term& first = terms_.front();
        Operand running = OperandOf(first);
        if (first.sign == '-') {
            if (running.isNumber())
                running.value = -running.value;
            else
                running = Operand{create(Operand{}, running, OperationCode::Subtract), 0.0};
        }
        for (std::size_t i = 1; i < terms_.size(); ++i) {
            const OperationCode code =
                terms_[i].sign == '+' ? OperationCode::Add : OperationCode::Subtract;
            const Operand b = OperandOf(terms_[i]);
            if (running.isNumber() && b.isNumber())
                running.value = operations::ApplyOperation(code, running.value, b.value);
            else
                running = Operand{create(running, b, code), 0.0};
        }
        singleOperand_ = running;
    }

    std::vector<Term> terms_;
    std::vector<Operation> operations_;
    Operand singleOperand_;
};

} // namespace

std::string_view ExpressionBody(std::string_view text) {
    const std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? text : text.substr(equals + 1);
}

void CompileGroup(CompiledExpression& compiled, int groupNumber) {
    ExpressionGroup& group = compiled.group(groupNumber);
    GroupCompiler compiler(group.text);
    compiler.compile();
    group.operationCount = static_cast<int>(compiler.operations().size());
    if (group.operationCount > 0)
        group.operations = std::move(compiler.operations());
    else
        group.operations = {Operation{compiler.singleOperand(), Operand{}, OperationCode::None}};
}

bool CompileExpression(std::string_view text, const Document& document,
                       CompiledExpression& compiled) {
    compiled = CompiledExpression{};
    if (text.empty())
        return false;

    compiled.groups.push_back(ExpressionGroup{});
    int current = 1;
    int depth = 1;
    std::vector<int> openedFrom{0, 0}; // the group that was current when depth d was left
    for (char c : text) {
        if (c == '(') {
            openedFrom.resize(std::max<std::size_t>(openedFrom.size(), depth + 1));
            openedFrom[depth] = current;
            ++depth;
            compiled.groups.push_back(ExpressionGroup{});
            const int opened = compiled.groupCount();
            compiled.group(opened).depth = depth;
            compiled.maxDepth = std::max(compiled.maxDepth, depth);
            compiled.group(current).text += ReferenceName('#', static_cast<std::size_t>(opened));
            current = opened;
        } else if (c == ')' && depth > 1) {
            --depth;
            current = openedFrom[depth];
        } else if (c == ')') {
            // No open "(": everything read so far becomes a group of its own.
            for (ExpressionGroup& group : compiled.groups)
                ++group.depth;
            ++compiled.maxDepth;
            compiled.groups.push_back(ExpressionGroup{});
            compiled.groups.back().text = ReferenceName('#', static_cast<std::size_t>(current));
            current = compiled.groupCount();
        } else {
            compiled.group(current).text += c;
        }
    }

    for (int number = 1; number <= compiled.groupCount(); ++number)
        CompileGroup(compiled, number);
    BuildProgram(compiled, document.settings.parameterName, document.variables);
    return true;
}

} // namespace mivaro
