/*
 * Checks an expression text for places where the compiler's reading differs from what the text
 * suggests, and judges at a given x whether a compiled expression meets an operation outside its
 * domain. ReadExpression builds a Reader, whose run() first splits the text into nested
 * parenthesis groups, then reads each group's terms and operands and records findings with edits
 * in whole-text positions. Findings are sorted by where they start. HasGuardedOperation and
 * MeetsUndefinedOperation share Undefined: the first probes each operation with fixed values, the
 * second re-evaluates the compiled groups deepest first to reach the real operand values.
 */
#include "entries/ExpressionReading.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "expression/CompiledExpression.h"
#include "expression/ExpressionCompiler.h"
#include "expression/Operations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mivaro {
namespace {

// Only these characters split a group into terms; any other character, blanks included, belongs to
// an operand.
constexpr std::string_view Operators = "+-*/^&|~";
// Marks a place that does not exist: an opening or closing parenthesis that is absent, or the
// operator of a group's first term.
constexpr std::size_t None = std::string_view::npos;

bool IsOperator(char c) {
    return Operators.find(c) != std::string_view::npos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Every message of the reading is a text of this context.
template <class... Arguments> UiText Said(const char* source, Arguments&&... arguments) {
    return MakeUiText("ExpressionReading", source, std::forward<Arguments>(arguments)...);
}

std::string WithoutBlanks(std::string_view text) {
    std::string result;
    for (char c : text)
        if (!IsBlank(c))
            result += c;
    return result;
}

// One character of a group, or a nested group standing in its place.
struct Item {
    char c = 0;
    std::size_t position = 0; // of the character, or of the group's "("
    int group = -1;           // index of the nested group, -1 for a character
};

struct Group {
    std::vector<Item> items;
    std::size_t open = None;  // its "(", none for the top level and implicit groups
    std::size_t close = None; // its ")", none when the text ends first
};

// A term of a group: its operator character (0 for the first term) and its operand items.
struct Term {
    char op = 0;
    std::size_t opPosition = None;
    // Half-open range [begin, end); begin == end is an empty operand, as in the term after "*" in
    // "3*-2".
    std::size_t begin = 0; // item indices
    std::size_t end = 0;
};

// Functions that take two groups; every other function takes one.
bool TakesTwoArguments(std::string_view lowerName) {
    return lowerName == "log" || lowerName == "a" || lowerName == "p" || lowerName == "c" ||
           lowerName == "and" || lowerName == "or" || lowerName == "xor";
}

// Reads one expression: run() calls split() once to fill groups_, which stays unchanged
// afterwards, then reads every group, collecting warnings and notes in findings_.
class Reader {
public:
    Reader(std::string_view text, std::size_t begin, std::size_t end, const Document& document)
        : text_(text), begin_(begin), end_(end), document_(document) {}

    std::vector<ReadingFinding> run();

private:
    void split();
    void readGroup(std::size_t index);
    void readTerm(const Group& group, const std::vector<Term>& terms, std::size_t t);
    void readOperand(std::string_view operand, std::size_t from, std::size_t to);
    void readApplication(const Group& group, const std::vector<Term>& terms, std::size_t t);

    void add(bool warning, std::string kind, std::size_t from, std::size_t to, UiText message,
             std::vector<TextEdit> edits = {}) {
        // The Chinese text is taken before `message` is moved into the finding.
        std::string chinese = message.chinese();
        findings_.push_back({warning, std::move(kind), from, to, std::move(chinese),
                             std::move(message), std::move(edits)});
    }
    // Every blank of the expression taken out: blanks are never separators in this language.
    std::vector<TextEdit> blankEdits() const {
        std::vector<TextEdit> edits;
        // Each edit removes one byte at its whole-text position; the edits are meant to be applied
        // together.
        for (std::size_t i = begin_; i < end_; ++i)
            if (IsBlank(text_[i]))
                edits.push_back({i, 1, ""});
        return edits;
    }
    // Where an item ends in the text: after its character, or after its group's ")".
    std::size_t itemEnd(const Item& item) const {
        // An unclosed group runs to end_, since everything after its "(" belongs to it.
        if (item.group < 0)
            return item.position + 1;
        const std::size_t close = groups_[static_cast<std::size_t>(item.group)].close;
        return close == None ? end_ : close + 1;
    }
    // Characters are always closed; a group only when split found its ")". Fixes that insert after
    // a group are offered only for closed ones.
    bool closed(const Item& item) const {
        return item.group < 0 || groups_[static_cast<std::size_t>(item.group)].close != None;
    }
    std::string_view slice(std::size_t from, std::size_t to) const {
        return text_.substr(from, to - from);
    }
    bool isKnownName(std::string_view name) const;
    bool isKnownFunction(std::string_view name) const;
    bool readsAsNumber(std::string_view operand) const {
        // A value within Tolerance of 0 still counts when the operand starts with "0", so a
        // written zero is not taken for a name.
        return std::fabs(LeadingNumber(operand)) > operations::Tolerance ||
               (!operand.empty() && operand[0] == '0');
    }

    std::string_view text_;
    std::size_t begin_;
    std::size_t end_;
    const Document& document_;
    std::vector<Group> groups_;
    std::vector<ReadingFinding> findings_;
};

bool Reader::isKnownName(std::string_view name) const {
    // Besides x and the parameter name, a name is known only as an exact match of a document
    // variable's name.
    if (name == "x" || name == document_.settings.parameterName)
        return true;
    const std::vector<Variable>& variables = document_.variables.items();
    return std::any_of(variables.begin(), variables.end(),
                       [&](const Variable& variable) { return variable.name == name; });
}

// Asks the compiler itself, so its table of function names stays the only one.
bool Reader::isKnownFunction(std::string_view name) const {
    // Text with parentheses, "#", "$" or an operator would change the structure of the probe
    // below, so such names are never functions.
    if (name.empty() || name.find_first_of("()#$") != std::string_view::npos ||
        std::any_of(name.begin(), name.end(), IsOperator))
        return false;
    CompiledExpression probe;
    // The probe "name(0)" compiles; a known function gives group 1 at least one operation with a
    // code other than None.
    if (!CompileExpression(std::string(name) + "(0)", document_, probe) || probe.groups.empty())
        return false;
    const ExpressionGroup& top = probe.group(1);
    return top.operationCount > 0 && top.operations.front().code != OperationCode::None;
}

// The groups as the compiler forms them, with the places of their characters.
void Reader::split() {
    // Group 0 is the top level. Each "(" adds a group and, in the enclosing group, an item
    // standing for it, then makes the new group current.
    groups_.assign(1, Group{});
    std::size_t current = 0;
    std::vector<std::size_t> stack; // the enclosing groups of the current one
    std::vector<std::size_t> stray;
    for (std::size_t position = begin_; position < end_; ++position) {
        const char c = text_[position];
        if (c == '(') {
            stack.push_back(current);
            Group group;
            group.open = position;
            groups_.push_back(group);
            const std::size_t added = groups_.size() - 1;
            groups_[current].items.push_back({0, position, static_cast<int>(added)});
            current = added;
        } else if (c == ')' && !stack.empty()) {
            groups_[current].close = position;
            current = stack.back();
            stack.pop_back();
        } else if (c == ')') {
            // Everything read so far becomes a group of its own.
            stray.push_back(position);
            // Example "a)b": group 0 holds "a" and gets close 1, a new group wraps it at begin_,
            // and "b" goes into that wrapper. The fix below inserts "(" at begin_, giving "(a)b".
            groups_[current].close = position;
            Group top;
            top.items.push_back({0, begin_, static_cast<int>(current)});
            groups_.push_back(top);
            current = groups_.size() - 1;
        } else {
            groups_[current].items.push_back({c, position, -1});
        }
    }
    if (!stray.empty()) {
        // One edit shared by every stray finding: as many "(" as there were stray ")", all at the
        // start.
        std::vector<TextEdit> edits{{begin_, 0, std::string(stray.size(), '(')}};
        for (std::size_t position : stray)
            add(true, "unbalanced-parentheses", position, position + 1,
                Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                       "多余的“)”：它前面的全部内容被当作一组括号。")),
                edits);
    }
    if (!stack.empty()) {
        // One ")" per still-open group appended at end_: "(a(b" gets "))".
        std::vector<TextEdit> edits{{end_, 0, std::string(stack.size(), ')')}};
        // The open groups are the current one and those on the stack but the top level.
        std::vector<std::size_t> open{current};
        open.insert(open.end(), stack.begin() + 1, stack.end());
        for (std::size_t index : open)
            add(true, "unbalanced-parentheses", groups_[index].open, groups_[index].open + 1,
                Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                       "“(”没有配对的“)”，到末尾为止都算在括号内。")),
                edits);
    }
}

void Reader::readOperand(std::string_view operand, std::size_t from, std::size_t to) {
    // Only the leading number of the operand counts. Example "2x" with x known: a warning on "x"
    // and an edit inserting "*" after the number, giving "2*x".
    if (readsAsNumber(operand)) {
        const std::size_t length = LeadingNumberLength(operand);
        const std::string_view rest = operand.substr(length);
        if (std::all_of(rest.begin(), rest.end(), IsBlank))
            return;
        std::vector<TextEdit> edits;
        if (isKnownName(WithoutBlanks(rest)))
            edits.push_back({from + length, 0, "*"});
        add(true, "ignored-text", from + length, to,
            Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                   "数字“%1”后面的“%2”被忽略（乘号不能省略）。"),
                 operand.substr(0, length), rest),
            std::move(edits));
        return;
    }
    // Operands starting with "#" or "$" are accepted as they stand, as the "#n" and "$n"
    // references that MeetsUndefinedOperation resolves.
    if (operand[0] == '#' || operand[0] == '$' || isKnownName(operand))
        return;
    const bool digitFirst = (operand[0] >= '0' && operand[0] <= '9') || operand[0] == '.';
    // Reached only when readsAsNumber was false; strtod giving infinity means the digits overflow
    // a double.
    if (digitFirst && std::isinf(std::strtod(std::string(operand).c_str(), nullptr))) {
        add(true, "number-out-of-range", from, to,
            Said(QT_TRANSLATE_NOOP("ExpressionReading", "数字“%1”超出范围，按 0 计算。"), operand));
        return;
    }
    const std::string bare = WithoutBlanks(operand);
    // Blanks inside what would otherwise be a variable or a number. The fix removes every blank of
    // the expression, not only those in this operand.
    if (bare.size() != operand.size() && (isKnownName(bare) || readsAsNumber(bare))) {
        add(true, "blank-in-name", from, to,
            Said(QT_TRANSLATE_NOOP("ExpressionReading", "“%1”含有空格，不是变量名，按 0 计算。"),
                 operand),
            blankEdits());
        return;
    }
    add(true, "unknown-name", from, to,
        Said(QT_TRANSLATE_NOOP("ExpressionReading", "未知的名称“%1”，按 0 计算。"), operand));
}

void Reader::readApplication(const Group& group, const std::vector<Term>& terms, std::size_t t) {
    const Term& term = terms[t];
    // readTerm calls this only when the term has a group after at least one character, so the loop
    // stops inside the term.
    std::size_t firstGroup = term.begin;
    while (group.items[firstGroup].group < 0)
        ++firstGroup;
    const std::size_t nameFrom = group.items[term.begin].position;
    const std::size_t nameTo = group.items[firstGroup].position;
    // The name keeps its blanks; the ASCII lower-case copy is used only for TakesTwoArguments.
    const std::string_view name = slice(nameFrom, nameTo);
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);

    // The groups that follow the name, and characters after a group, which the reading drops.
    std::vector<std::size_t> argumentGroups;
    std::size_t trailing = None;
    // Groups directly after the name are arguments. The first character after them marks trailing
    // text, and groups after that character count as part of it.
    for (std::size_t i = firstGroup; i < term.end; ++i) {
        if (group.items[i].group >= 0 && trailing == None)
            argumentGroups.push_back(i);
        else if (group.items[i].group < 0 && trailing == None)
            trailing = i;
    }
    const std::size_t termEnd = itemEnd(group.items[term.end - 1]);
    // There is always one argument, since firstGroup is a group.
    const Item& lastArgument = group.items[argumentGroups.back()];

    if (!isKnownFunction(name)) {
        const std::string bare = WithoutBlanks(name);
        // Blanks inside a function name, as in "s in(x)" when "sin" is a function.
        if (bare.size() != name.size() && isKnownFunction(bare)) {
            add(true, "blank-in-name", nameFrom, nameTo,
                Said(QT_TRANSLATE_NOOP("ExpressionReading", "“%1”含有空格，不是函数名，结果为 0。"),
                     name),
                blankEdits());
            return;
        }
        std::vector<TextEdit> edits;
        // A number or a name before a group: the multiplication sign was left out.
        if (LeadingNumberLength(name) == name.size() || isKnownName(name)) {
            edits.push_back({nameTo, 0, "*"});
            for (std::size_t i = 1; i < argumentGroups.size(); ++i)
                edits.push_back({group.items[argumentGroups[i]].position, 0, "*"});
        }
        add(true, "unknown-function", nameFrom, nameTo,
            Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                   "未知的函数“%1”，结果为 0（乘号不能省略）。"),
                 name),
            std::move(edits));
        return;
    }

    const std::size_t wanted = TakesTwoArguments(lower) ? 2 : 1;
    // With at least one argument group, too few can only happen for a two-argument function, so
    // the message names two.
    if (argumentGroups.size() < wanted)
        add(true, "empty-operand", nameFrom, itemEnd(lastArgument),
            Said(QT_TRANSLATE_NOOP("ExpressionReading", "“%1”需要两个参数，缺少的参数按 0 计算。"),
                 name));
    if (argumentGroups.size() > wanted) {
        std::vector<TextEdit> edits;
        // A "*" before each extra group is offered only when the last group is closed.
        if (closed(lastArgument))
            for (std::size_t i = wanted; i < argumentGroups.size(); ++i)
                edits.push_back({group.items[argumentGroups[i]].position, 0, "*"});
        add(true, "adjacent-groups", group.items[argumentGroups[wanted]].position,
            itemEnd(lastArgument),
            wanted == 1 ? Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                                 "“%1”取 1 个参数，后面的括号被忽略。"),
                               name)
                        : Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                                 "“%1”取 %2 个参数，后面的括号被忽略。"),
                               name, std::to_string(wanted)),
            std::move(edits));
    }
    if (trailing != None) {
        add(true, "ignored-text", group.items[trailing].position, termEnd,
            Said(QT_TRANSLATE_NOOP("ExpressionReading", "括号后面的“%1”被忽略（乘号不能省略）。"),
                 slice(group.items[trailing].position, termEnd)),
            {{group.items[trailing].position, 0, "*"}});
        return;
    }
    // A power after the application is taken inside it.
    if (t + 1 < terms.size() && terms[t + 1].op == '^' && closed(lastArgument)) {
        std::size_t last = t + 1;
        while (last + 1 < terms.size() && terms[last + 1].op == '^')
            ++last;
        const Term& power = terms[last];
        // An empty last exponent is left to the empty-operand reading of its group.
        if (power.end == power.begin)
            return;
        const std::size_t powerEnd = itemEnd(group.items[power.end - 1]);
        const std::size_t argumentFrom = lastArgument.position;
        // The last argument without its own parentheses.
        const std::string_view argument = slice(argumentFrom + 1, itemEnd(lastArgument) - 1);
        const std::string_view exponents = slice(terms[t + 1].opPosition, powerEnd);
        add(false, "function-power", nameFrom, powerEnd,
            Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                   "“%1”读作 %2，函数作用于乘方；要取函数值的乘方请加括号。"),
                 slice(nameFrom, powerEnd),
                 std::string(slice(nameFrom, argumentFrom)) + "((" + std::string(argument) + ")" +
                     std::string(exponents) + ")"),
            {{nameFrom, 0, "("}, {termEnd, 0, ")"}});
    }
}

void Reader::readTerm(const Group& group, const std::vector<Term>& terms, std::size_t t) {
    const Term& term = terms[t];
    const std::size_t from = group.items[term.begin].position;
    const std::size_t to = itemEnd(group.items[term.end - 1]);
    std::size_t firstGroup = None;
    for (std::size_t i = term.begin; i < term.end; ++i)
        if (group.items[i].group >= 0) {
            firstGroup = i;
            break;
        }
    // Without a group the whole term is one operand.
    if (firstGroup == None) {
        readOperand(slice(from, to), from, to);
        return;
    }
    // Characters before the first group: a function application, or a name or number missing its
    // "*".
    if (firstGroup > term.begin) {
        readApplication(group, terms, t);
        return;
    }
    // The term starts with a group: only that group counts.
    std::size_t next = firstGroup + 1;
    // A lone group is read on its own as a group.
    if (next == term.end)
        return;
    bool groupsOnly = true;
    for (std::size_t i = next; i < term.end; ++i)
        groupsOnly = groupsOnly && group.items[i].group >= 0;
    const std::size_t restFrom = group.items[next].position;
    std::vector<TextEdit> edits;
    // Example "(a)(b)": only "(a)" counts; the fix gives "(a)*(b)", with no "*" after an unclosed
    // group.
    if (groupsOnly) {
        for (std::size_t i = next; i < term.end; ++i)
            if (closed(group.items[i - 1]))
                edits.push_back({group.items[i].position, 0, "*"});
        add(true, "adjacent-groups", restFrom, to,
            Said(QT_TRANSLATE_NOOP("ExpressionReading",
                                   "相邻的括号之间没有运算符，只有第一组起作用。")),
            std::move(edits));
        return;
    }
    // Example "(a)b": "b" is dropped; the fix gives "(a)*b".
    if (closed(group.items[firstGroup]))
        edits.push_back({restFrom, 0, "*"});
    add(true, "ignored-text", restFrom, to,
        Said(QT_TRANSLATE_NOOP("ExpressionReading", "括号后面的“%1”被忽略（乘号不能省略）。"),
             slice(restFrom, to)),
        std::move(edits));
}

void Reader::readGroup(std::size_t index) {
    const Group& group = groups_[index];
    // An empty "()" counts 0. The top level and stray-parenthesis wrappers have no "(", so they
    // give no finding when empty.
    if (group.items.empty()) {
        if (group.open != None)
            add(true, "empty-operand", group.open, group.close == None ? end_ : group.close + 1,
                Said(QT_TRANSLATE_NOOP("ExpressionReading", "括号内为空，按 0 计算。")));
        return;
    }
    // Each operator item closes the current term and opens the next one just after it. Operators
    // inside a nested group belong to that group, so they never split this one. "3*-2" gives the
    // terms 3, *(empty) and -2.
    std::vector<Term> terms{Term{}};
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const Item& item = group.items[i];
        if (item.group < 0 && IsOperator(item.c)) {
            terms.back().end = i;
            terms.push_back({item.c, item.position, i + 1, i + 1});
        }
    }
    terms.back().end = group.items.size();

    for (std::size_t t = 0; t < terms.size(); ++t) {
        const Term& term = terms[t];
        if (term.begin < term.end) {
            readTerm(group, terms, t);
            continue;
        }
        const Term* next = t + 1 < terms.size() ? &terms[t + 1] : nullptr;
        // An empty first term means the group starts with an operator.
        if (t == 0) {
            // A leading "-" negates the first term; a leading "+" is harmless.
            if (!next || next->op == '-' || next->op == '+')
                continue;
            add(true, "empty-operand", next->opPosition, next->opPosition + 1,
                Said(QT_TRANSLATE_NOOP("ExpressionReading", "“%1”前面缺少运算数，按 0 计算。"),
                     std::string(1, next->op)));
            continue;
        }
        // "x+-2" reads x+0-2, which is what it says; every other empty operand changes the value.
        if (term.op == '+' && next && (next->op == '-' || next->op == '+'))
            continue;
        std::vector<TextEdit> edits;
        if (next && next->begin < next->end && (next->op == '-' || next->op == '+')) {
            // "3*-2" meant 3*(0-2): the sign with its operand and the powers that follow it.
            std::size_t last = t + 1;
            while (last + 1 < terms.size() && terms[last + 1].op == '^' &&
                   terms[last + 1].begin < terms[last + 1].end)
                ++last;
            // Offered only when the sign's operand, through its last power, is closed: a "+" is
            // removed ("3*+2" becomes "3*2"), a "-" gets "(0" before it and ")" after.
            const Item& lastItem = group.items[terms[last].end - 1];
            if (closed(lastItem)) {
                if (next->op == '+')
                    edits.push_back({next->opPosition, 1, ""});
                else
                    edits = {{next->opPosition, 0, "(0"}, {itemEnd(lastItem), 0, ")"}};
            }
        }
        add(true, "empty-operand", term.opPosition, term.opPosition + 1,
            Said(QT_TRANSLATE_NOOP("ExpressionReading", "“%1”后面缺少运算数，按 0 计算。"),
                 std::string(1, term.op)),
            std::move(edits));
    }
}

std::vector<ReadingFinding> Reader::run() {
    // Findings of nested groups are recorded after those of their parents; the stable sort puts
    // all of them in text order, keeping discovery order for equal starts.
    split();
    for (std::size_t index = 0; index < groups_.size(); ++index)
        readGroup(index);
    std::stable_sort(
        findings_.begin(), findings_.end(),
        [](const ReadingFinding& a, const ReadingFinding& b) { return a.from < b.from; });
    return findings_;
}

// Whether one operation meets a value outside its domain.
bool Undefined(OperationCode code, double a, double b) {
    using operations::Tolerance;
    // The negated comparisons make a NaN operand count as undefined too: a divisor that is NaN
    // fails |b| > Tolerance.
    switch (code) {
    case OperationCode::Divide:
        return !(std::fabs(b) > Tolerance);
    case OperationCode::SquareRoot:
        return a < -Tolerance;
    case OperationCode::Logarithm:
        return !(a > Tolerance && b > Tolerance);
    case OperationCode::Cotangent:
    case OperationCode::Cosecant:
        return !(std::fabs(a) > Tolerance);
    case OperationCode::Arcsine:
    case OperationCode::Arccosine:
        return std::fabs(a) - 1 > Tolerance;
    case OperationCode::Power:
        // Only a power with finite inputs is blamed, e.g. pow(-8, 0.5) gives NaN; an infinite
        // input came from an earlier operation.
        return !std::isfinite(std::pow(a, b)) && std::isfinite(a) && std::isfinite(b);
    default:
        return false;
    }
}

} // namespace

std::vector<ReadingFinding> ReadExpression(std::string_view text, std::size_t begin,
                                           std::size_t end, const Document& document) {
    return Reader(text, begin, end, document).run();
}

// The probe (0, 0) catches division, logarithm, cotangent and cosecant; (-2, -2) catches square
// root, arcsine and arccosine; every power counts. Only the first operationCount operations of
// each group are looked at.
bool HasGuardedOperation(const CompiledExpression& compiled) {
    for (const ExpressionGroup& group : compiled.groups)
        for (int k = 0; k < group.operationCount; ++k) {
            const OperationCode code = group.operations[static_cast<std::size_t>(k)].code;
            if (Undefined(code, 0, 0) || Undefined(code, -2, -2) || code == OperationCode::Power)
                return true;
        }
    return false;
}

bool MeetsUndefinedOperation(const CompiledExpression& compiled, double x,
                             const Document& document) {
    // A plain walk over the groups, deepest first, as the evaluator defines it.
    const std::size_t groupCount = compiled.groups.size();
    std::vector<double> values(groupCount, 0.0);
    bool undefined = false;
    // Deepest first, so every group's value is in `values` before a shallower group reads it
    // through "#n".
    for (int depth = compiled.maxDepth; depth >= 1; --depth) {
        for (std::size_t g = 0; g < groupCount; ++g) {
            const ExpressionGroup& group = compiled.groups[g];
            if (group.depth != depth)
                continue;
            std::vector<double> results(group.operations.size(), 0.0);
            const auto resolve = [&](const Operand& operand) {
                const std::string& name = operand.name;
                if (name.empty())
                    return operand.value;
                // "#n" is the value of group n (1-based, groups[n-1]); "$n" is the result of
                // operation n of this group. Out of range reads 0: "#3" with two groups gives 0.
                if (name[0] == '#' || name[0] == '$') {
                    const double n = LeadingNumber(std::string_view(name).substr(1));
                    const std::vector<double>& table = name[0] == '#' ? values : results;
                    if (n - static_cast<double>(table.size()) > operations::Tolerance ||
                        n < 1 - operations::Tolerance)
                        return 0.0;
                    return table[static_cast<std::size_t>(n) - 1];
                }
                if (name == "x" || name == document.settings.parameterName)
                    return x;
                for (const Variable& variable : document.variables.items())
                    if (variable.name == name)
                        return std::isfinite(variable.value) ? variable.value : 0.0;
                return 0.0;
            };
            // A group without operations is a single operand, its first operand's `a`.
            if (group.operationCount == 0) {
                values[g] = resolve(group.operations.front().a);
            } else {
                for (int k = 0; k < group.operationCount; ++k) {
                    const Operation& operation = group.operations[static_cast<std::size_t>(k)];
                    const double a = resolve(operation.a);
                    const double b = resolve(operation.b);
                    // Once set, `undefined` stays true; evaluation goes on because later
                    // operations and groups read these results.
                    undefined = undefined || Undefined(operation.code, a, b);
                    results[static_cast<std::size_t>(k)] =
                        operations::ApplyOperation(operation.code, a, b);
                }
                values[g] = results[static_cast<std::size_t>(group.operationCount - 1)];
            }
            // The first group of depth 1 ends the walk with the verdict gathered so far.
            if (depth == 1)
                return undefined;
        }
    }
    return undefined;
}

} // namespace mivaro
