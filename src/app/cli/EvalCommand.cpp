// mivaro-cli eval: compiles one expression (normal or Tavel form) and prints its value at each
// given x in the shortest text that reads back to the same double.
#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace mivaro::cli {

const char* const EvalUsage =
    "usage: mivaro-cli eval [--tavel] [--slots V1,...,V20] [--param NAME] "
    "[--var NAME=VALUE]... [--] EXPRESSION [X...]\n";

namespace {

// The entry number the Tavel column of the command line belongs to.
constexpr int TavelEntry = 1;

// What ParseRequest fills: the form to compile, the expression text, the x values in command-line
// order, and a scratch document holding the parameter name, the --var variables and the one Tavel
// column.
struct EvalRequest {
    bool tavel = false;
    std::string expression;
    std::vector<double> xs;
    Document document;
};

// Writes the problem and the usage text to err and returns the usage exit code, so each parse
// failure can return it directly.
int UsageError(std::ostream& err, const std::string& problem) {
    err << "mivaro-cli: eval: " << problem << '\n' << EvalUsage;
    return ExitUsage;
}

// Parses the words after "eval"; returns an exit code when they are not a valid request.
std::optional<int> ParseRequest(const Arguments& args, EvalRequest& request, std::ostream& out,
                                std::ostream& err) {
    // Set before the options are read, so a later --param replaces it.
    request.document.settings.parameterName = "t";
    TavelColumn column;
    column.entryNumber = TavelEntry;
    bool haveExpression = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Once the expression is seen every further word must be a number, so an option after it,
        // even --help, is rejected as not a number.
        if (haveExpression) {
            const std::optional<double> x = NumberWord(word);
            if (!x)
                return UsageError(err, "'" + word + "' is not a number");
            request.xs.push_back(*x);
            continue;
        }
        const bool takesValue = word == "--slots" || word == "--param" || word == "--var";
        // Checked before dispatch so the ++i of the valued options never reads past the last word.
        if (takesValue && i + 1 >= args.size())
            return UsageError(err, word + " needs a value");
        if (word == "--help" || word == "-h") {
            out << EvalUsage;
            return ExitOk;
        } else if (word == "--tavel") {
            request.tavel = true;
        } else if (word == "--slots") {
            std::string_view list = args[++i];
            std::size_t slot = 0;
            // Fills coefficients from slot 0 in order, so '1,2.5' sets slots 0 and 1 and leaves
            // the rest as TavelColumn holds them; the count check comes after the number check, so
            // the error for too many values comes from the first extra value that reads as a
            // number.
            while (true) {
                const std::size_t comma = list.find(',');
                const std::optional<double> value = NumberWord(list.substr(0, comma));
                if (!value)
                    return UsageError(err, "--slots takes numbers separated by commas");
                if (slot >= TavelSlotCount)
                    return UsageError(err, "--slots takes at most 20 values");
                column.coefficients[slot++] = *value;
                if (comma == std::string_view::npos)
                    break;
                list.remove_prefix(comma + 1);
            }
        } else if (word == "--param") {
            request.document.settings.parameterName = args[++i];
        } else if (word == "--var") {
            const std::optional<Variable> variable = VariableDefinition(args[++i]);
            if (!variable)
                return UsageError(err, "--var takes NAME=VALUE");
            request.document.variables.append(*variable);
        } else if (word == "--") {
            if (i + 1 >= args.size())
                return UsageError(err, "missing EXPRESSION");
            request.expression = args[++i];
            haveExpression = true;
        } else if (word.size() > 2 && word.starts_with("--")) {
            return UsageError(err, "unknown option '" + word + "'");
        } else {
            request.expression = word;
            haveExpression = true;
        }
    }
    if (!haveExpression)
        return UsageError(err, "missing EXPRESSION");
    // With no x given, the expression is evaluated once, at x = 0.
    if (request.xs.empty())
        request.xs.push_back(0.0);
    // The column is appended even without --slots, so the document always holds a Tavel column for
    // entry TavelEntry.
    request.document.tavel.append(column);
    return std::nullopt;
}

} // namespace

int RunEval(const Arguments& args, std::ostream& out, std::ostream& err) {
    EvalRequest request;
    if (const std::optional<int> exitCode = ParseRequest(args, request, out, err))
        return *exitCode;

    const std::string_view body = ExpressionBody(request.expression);
    CompiledExpression compiled;
    // Both compilers read the same scratch document, so the --var variables and the parameter name
    // apply to either form.
    const bool compiledOk = request.tavel
                                ? CompileTavel(body, TavelEntry, request.document, compiled)
                                : CompileExpression(body, request.document, compiled);
    if (!compiledOk) {
        err << "mivaro-cli: eval: nothing to evaluate: "
            << (request.tavel ? "a Tavel expression needs at least four characters"
                              : "the expression is empty")
            << '\n';
        return ExitFailure;
    }
    // Each x is evaluated with the document's variables and printed on its own line in the order
    // given.
    for (double x : request.xs)
        out << FormatRoundTrip(EvaluateExpression(compiled, x, request.document.variables)) << '\n';
    return ExitOk;
}

} // namespace mivaro::cli
