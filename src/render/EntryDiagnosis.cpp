/*
 * Finds out why a drawing-record entry would draw nothing, or draw with parts counted as zero, by
 * compiling its text the way Draw does. DiagnoseEntry ignores out-of-range numbers and empty
 * texts. It checks only the head of figure entries, has nothing to say about text entries, and
 * sends every other type to the curve check. The curve check compiles each expression text, both
 * halves for a parametric entry. Compile failures become error lines, and unknown names and
 * functions become warning lines. The lines are joined with newlines, and any error line makes the
 * whole diagnosis an Error.
 */
#include "render/EntryDiagnosis.h"

#include "document/Document.h"
#include "expression/CompiledExpression.h"
#include "expression/ExpressionCompiler.h"
#include "expression/TavelCompiler.h"
#include "render/EntrySyntax.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace mivaro {
namespace {

// The figure heads DiagnoseFigure accepts, the same eight that DrawFigure dispatches on; any other
// head is reported as unknown.
constexpr std::string_view FigureHeads[] = {"LINE",   "BOX",    "ELLIPSE", "FILL",
                                            "PENCIL", "ERASER", "IMAGE",   "LEGEND"};

// The characters that end one term of a group's text in AppliedNames.
bool IsOperatorCharacter(char c) {
    return std::string_view("+-*/^&|~").find(c) != std::string_view::npos;
}

void AddOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += "、";
        // Each name is quoted, and names after the first are preceded by a list separator.
        text += "“" + name + "”";
    }
    return text;
}

// The names a group's text applies as functions: a term's text before its first "#" or "$" when
// that mark is not the term's first character ("sin#2", but not "#2").
std::vector<std::string> AppliedNames(std::string_view groupText) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound is "<=" so the term after the last operator is read too, or the whole text when
    // there is none. For "sin#2+cos$1" the terms are "sin#2" (end 5) and "cos$1" (end 11), giving
    // "sin" and "cos". An empty text yields one empty term and no names.
    while (start <= groupText.size()) {
        std::size_t end = start;
        while (end < groupText.size() && !IsOperatorCharacter(groupText[end]))
            ++end;
        const std::string_view term = groupText.substr(start, end - start);
        const std::size_t mark = term.find_first_of("#$");
        if (mark != std::string_view::npos && mark > 0)
            names.emplace_back(term.substr(0, mark));
        start = end + 1;
    }
    return names;
}

// Asks the compiler itself, so its table of function names stays the only one.
bool IsKnownFunction(const std::string& name, const Document& document) {
    // Applies the name to 0 and compiles it; the name is a function only if the top group starts
    // with a real operation.
    CompiledExpression probe;
    if (!CompileExpression(name + "(0)", document, probe) || probe.groups.empty())
        return false;
    const ExpressionGroup& top = probe.group(1);
    return top.operationCount > 0 && top.operations.front().code != OperationCode::None;
}

// Empty names and names starting with "#" or "$" count as known, so they are never reported.
bool IsKnownName(const std::string& name, const Document& document) {
    if (name.empty() || name[0] == '#' || name[0] == '$' || name == "x" ||
        name == document.settings.parameterName)
        return true;
    const std::vector<Variable>& variables = document.variables.items();
    return std::any_of(variables.begin(), variables.end(),
                       [&](const Variable& variable) { return variable.name == name; });
}

// What one compiled text evaluates as 0 without saying so.
struct SilentZeros {
    std::vector<std::string> names;
    std::vector<std::string> functions;
};

void CollectSilentZeros(const CompiledExpression& compiled, const Document& document,
                        SilentZeros& zeros) {
    for (const ExpressionGroup& group : compiled.groups) {
        // Reads at least one operation whenever the group has any, but never more than it holds.
        // Operand b is checked only when operationCount is above 0.
        const std::size_t count =
            std::min<std::size_t>(std::max(group.operationCount, 1), group.operations.size());
        for (std::size_t i = 0; i < count; ++i) {
            const Operation& operation = group.operations[i];
            if (!IsKnownName(operation.a.name, document))
                AddOnce(zeros.names, operation.a.name);
            if (group.operationCount > 0 && !IsKnownName(operation.b.name, document))
                AddOnce(zeros.names, operation.b.name);
        }
        for (std::string& name : AppliedNames(group.text))
            if (!IsKnownFunction(name, document))
                AddOnce(zeros.functions, std::move(name));
    }
}

// One expression text of a curve entry, compiled as Draw compiles it. An empty result means it
// compiles; otherwise the reason it draws nothing.
std::string CheckCurveText(std::string_view text, FormulaForm form, std::size_t number,
                           const Document& document, std::string_view part, SilentZeros& zeros) {
    const std::string_view body = ExpressionBody(text);
    CompiledExpression compiled;
    // The Tavel form has its own length and compile checks, and its names are not searched for
    // silent zeros.
    if (form == FormulaForm::Tavel) {
        if (body.size() < 4)
            return std::string(part) + "Tavel式表达式不足4个字符，不绘制。";
        // This failure message carries no part label, so both halves of a parametric entry give
        // the same text.
        if (!CompileTavel(body, static_cast<int>(number), document, compiled))
            return "本条目没有“Tavel式”变量，不绘制。可在“绘图方式”中重新选择“2-Tavel式”。";
        return {};
    }
    // The message depends on whether the whole text is empty or only the part after "=" is.
    if (!CompileExpression(body, document, compiled))
        return std::string(part) +
               (text.empty() ? "表达式为空，不绘制。" : "“=”后没有表达式，不绘制。");
    CollectSilentZeros(compiled, document, zeros);
    return {};
}

EntryDiagnosis Error(std::string reason) {
    return {DiagnosisLevel::Error, std::move(reason)};
}

EntryDiagnosis DiagnoseFigure(const DrawEntry& entry) {
    const std::optional<FigureText> figure = SplitFigureText(entry.expression);
    if (!figure)
        return Error("图形命令缺少“(”，不绘制。");
    if (std::find(std::begin(FigureHeads), std::end(FigureHeads), figure->head) ==
        std::end(FigureHeads))
        return Error("未知的图形命令“" + figure->head + "”，不绘制。");
    return {};
}

EntryDiagnosis DiagnoseCurve(const Document& document, std::size_t number) {
    const DrawEntry& entry = document.record.entry(number);
    SilentZeros zeros;
    std::vector<std::string> errors;
    if (entry.type == EntryType::Parametric) {
        const auto parts = SplitParametricText(entry.expression);
        if (!parts)
            return Error("参数方程缺少分隔 x 与 y 表达式的“;”，不绘制。");
        // Each half is labelled "x：" or "y：". A message both halves produce, such as the Tavel
        // failure, is listed once.
        for (const auto& [text, label] :
             {std::pair{parts->first, "x："}, std::pair{parts->second, "y："}}) {
            std::string error = CheckCurveText(text, entry.form, number, document, label, zeros);
            if (!error.empty() && std::find(errors.begin(), errors.end(), error) == errors.end())
                errors.push_back(std::move(error));
        }
    } else {
        std::string error =
            CheckCurveText(entry.expression, entry.form, number, document, "", zeros);
        if (!error.empty())
            errors.push_back(std::move(error));
    }

    // Error lines come first, then the unknown-name line and then the unknown-function line, each
    // on its own line.
    EntryDiagnosis diagnosis;
    auto addLine = [&](const std::string& line) {
        if (!diagnosis.reason.empty())
            diagnosis.reason += '\n';
        diagnosis.reason += line;
    };
    for (const std::string& error : errors)
        addLine(error);
    if (!zeros.names.empty())
        addLine("未知的名称" + Joined(zeros.names) + "，按 0 计算。");
    if (!zeros.functions.empty())
        addLine("未知的函数" + Joined(zeros.functions) + "，结果为 0。");
    // Zero notes alone give a Warning; no lines at all leave the level at None with an empty
    // reason.
    if (!errors.empty())
        diagnosis.level = DiagnosisLevel::Error;
    else if (!diagnosis.reason.empty())
        diagnosis.level = DiagnosisLevel::Warning;
    return diagnosis;
}

} // namespace

EntryDiagnosis DiagnoseEntry(const Document& document, std::size_t number) {
    // Numbers count from 1, so 0 and numbers past the record's size get an empty diagnosis.
    if (number < 1 || number > document.record.size())
        return {};
    const DrawEntry& entry = document.record.entry(number);
    if (entry.expression.empty())
        return {};
    switch (entry.type) {
    case EntryType::Figure:
        return DiagnoseFigure(entry);
    case EntryType::Text:
        return {};
    default:
        return DiagnoseCurve(document, number);
    }
}

} // namespace mivaro
