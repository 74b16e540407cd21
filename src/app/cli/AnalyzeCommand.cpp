// mivaro-cli analyze: the roots, extrema, intersections and integral of a function entry of a
// document, or of expressions given on the command line, as one JSON object.
#include "analysis/EntryAnalysis.h"
#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "platform/RasterCanvas.h"
#include "render/CoordinateMapper.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

namespace mivaro::cli {

// Printed after every usage error and for --help.
const char* const AnalyzeUsage =
    "usage: mivaro-cli analyze FILE --entry N [--with M] [--from A --to B] [--integral]\n"
    "       mivaro-cli analyze --expr TEXT [--with-expr TEXT2] [--tavel] [--slots V1,...,V20]\n"
    "                          [--var NAME=VALUE]... --from A --to B [--integral]\n"
    "  Without a range, a document's entry is analysed over its visible range on a 576 x 344\n"
    "  canvas. The integral is given with --integral or a given range.\n";

namespace {

// The main window's canvas size, which a document does not store.
constexpr int CanvasWidth = 576;
constexpr int CanvasHeight = 344;

// The parsed command line. The unset optionals tell ParseRequest which options were given.
struct AnalyzeRequest {
    std::string file;
    std::optional<std::size_t> entry;
    std::optional<std::size_t> with;
    std::optional<std::string> expression;
    std::optional<std::string> withExpression;
    bool tavel = false;
    TavelColumn slotValues;
    std::vector<Variable> variables;
    std::optional<double> from;
    std::optional<double> to;
    bool integral = false;
};

// Writes the problem and the usage to err, and returns ExitUsage for RunAnalyze to pass on.
int UsageError(std::ostream& err, const std::string& problem) {
    err << "mivaro-cli: analyze: " << problem << '\n' << AnalyzeUsage;
    return ExitUsage;
}

// Accepts only a whole unsigned decimal number from 1: "3" gives 3, while "0", "3x", "-3" and "+3"
// give nullopt, because from_chars reads no sign for unsigned types.
std::optional<std::size_t> EntryWord(std::string_view word) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 1)
        return std::nullopt;
    return value;
}

// Returns an exit code when parsing ends the command, by help or a usage error, and nullopt when
// analysis should go on. --help, -h, --tavel and --integral take no value. Any other word
// beginning with "--" takes the next word as its value, even one that itself begins with "--". A
// word without "--", "-x" included, is taken as FILE.
std::optional<int> ParseRequest(const Arguments& args, AnalyzeRequest& request, std::ostream& out,
                                std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            out << AnalyzeUsage;
            return ExitOk;
        }
        if (word == "--tavel") {
            request.tavel = true;
            continue;
        }
        if (word == "--integral") {
            request.integral = true;
            continue;
        }
        if (!word.starts_with("--")) {
            if (!request.file.empty())
                return UsageError(err, "more than one FILE");
            request.file = word;
            continue;
        }
        if (i + 1 >= args.size())
            return UsageError(err, word + " needs a value");
        const std::string& value = args[++i];
        if (word == "--entry" || word == "--with") {
            const std::optional<std::size_t> number = EntryWord(value);
            if (!number)
                return UsageError(err, word + " takes an entry number from 1");
            (word == "--entry" ? request.entry : request.with) = number;
        } else if (word == "--expr") {
            request.expression = value;
        } else if (word == "--with-expr") {
            request.withExpression = value;
        } else if (word == "--from" || word == "--to") {
            const std::optional<double> number = NumberWord(value);
            if (!number)
                return UsageError(err, word + " takes a number");
            (word == "--from" ? request.from : request.to) = number;
        } else if (word == "--slots") {
            // Fills the coefficients in order from slot 0. Slots not given keep the values of the
            // default TavelColumn, and a 21st value is refused.
            std::string_view list = value;
            std::size_t slot = 0;
            while (true) {
                const std::size_t comma = list.find(',');
                const std::optional<double> number = NumberWord(list.substr(0, comma));
                if (!number)
                    return UsageError(err, "--slots takes numbers separated by commas");
                if (slot >= TavelSlotCount)
                    return UsageError(err, "--slots takes at most 20 values");
                request.slotValues.coefficients[slot++] = *number;
                if (comma == std::string_view::npos)
                    break;
                list.remove_prefix(comma + 1);
            }
        } else if (word == "--var") {
            const std::optional<Variable> variable = VariableDefinition(value);
            if (!variable)
                return UsageError(err, "--var takes NAME=VALUE");
            request.variables.push_back(*variable);
        } else {
            return UsageError(err, "unknown option '" + word + "'");
        }
    }
    // The options that check their combinations run after the loop, so the order of options on the
    // command line does not matter.
    if (request.from.has_value() != request.to.has_value())
        return UsageError(err, "--from and --to go together");
    if (request.expression) {
        if (!request.file.empty() || request.entry || request.with)
            return UsageError(err, "--expr takes no FILE, --entry or --with");
        if (!request.from)
            return UsageError(err, "--expr needs --from and --to");
    } else {
        if (request.file.empty() || !request.entry)
            return UsageError(err, "missing FILE and --entry, or --expr");
        if (request.withExpression || request.tavel || !request.variables.empty())
            return UsageError(err, "--with-expr, --tavel, --slots and --var go with --expr");
    }
    return std::nullopt;
}

void PrintPoints(std::ostream& out, const std::vector<AnalysisPoint>& points) {
    out << '[';
    for (std::size_t i = 0; i < points.size(); ++i)
        out << (i ? ", " : "") << "{\"x\": " << FormatRoundTrip(points[i].x)
            << ", \"y\": " << FormatRoundTrip(points[i].y) << '}';
    out << ']';
}

} // namespace

// Builds a document, either from the command-line expressions or from FILE, runs AnalyseEntry on
// it without a monitor, and prints one JSON object to out.
int RunAnalyze(const Arguments& args, std::ostream& out, std::ostream& err) {
    AnalyzeRequest request;
    if (const std::optional<int> exitCode = ParseRequest(args, request, out, err))
        return *exitCode;

    Document document;
    EntryAnalysisRequest analysis;
    if (request.expression) {
        const FormulaForm form = request.tavel ? FormulaForm::Tavel : FormulaForm::Normal;
        document.settings.parameterName = "t";
        for (Variable& variable : request.variables)
            document.variables.append(std::move(variable));
        document.record.append(DrawEntry{*request.expression, EntryType::Function, form, {}, 0.0f});
        if (request.withExpression)
            document.record.append(
                DrawEntry{*request.withExpression, EntryType::Function, form, {}, 0.0f});
        // Each entry gets its own Tavel column with the same slot values, tagged with that entry's
        // number.
        for (std::size_t number = 1; number <= document.record.size(); ++number) {
            TavelColumn column = request.slotValues;
            column.entryNumber = static_cast<int>(number);
            document.tavel.append(column);
        }
        // Entry 1 is --expr and entry 2, when present, is --with-expr.
        analysis.entryNumber = 1;
        analysis.otherEntry = request.withExpression ? 2 : 0;
    } else {
        std::optional<ParsedDocument> parsed = LoadDocumentFile(request.file, err);
        if (!parsed)
            return ExitFailure;
        document = std::move(parsed->document);
        // Both numbers are checked here so that a bad --entry or --with is a usage error;
        // AnalyseEntry itself would just return an empty result.
        for (std::optional<std::size_t> number : {request.entry, request.with}) {
            if (!number)
                continue;
            if (*number > document.record.size())
                return UsageError(err, "the document has no entry " + std::to_string(*number));
            if (document.record.entry(*number).type != EntryType::Function)
                return UsageError(err, "entry " + std::to_string(*number) + " is no function");
        }
        analysis.entryNumber = *request.entry;
        analysis.otherEntry = request.with.value_or(0);

        // The sample range must be updated before VisibleXRange reads it. The density comes from
        // this fixed canvas even when a range is given.
        RasterCanvas canvas(CanvasWidth, CanvasHeight, document.settings.colours[BackgroundColour]);
        CoordinateMapper mapper(document.settings, canvas);
        mapper.UpdateSampleRange();
        const VisibleRange visible = VisibleXRange(mapper);
        analysis.density.pixelColumns = visible.columns;
        analysis.density.visibleWidth = visible.to - visible.from;
        // Without a range, the visible x range is used and the integral is computed only with
        // --integral; an explicit range always turns the integral on.
        if (!request.from) {
            request.from = visible.from;
            request.to = visible.to;
        } else {
            request.integral = true;
        }
    }
    // In expression mode, a range is always given, so the integral is always printed.
    if (request.expression)
        request.integral = true;
    analysis.from = *request.from;
    analysis.to = *request.to;
    analysis.integral = request.integral;
    const EntryAnalysisResult result = AnalyseEntry(document, analysis, nullptr);

    // Roots are printed as bare numbers and the other lists as {x, y} objects. The integral key
    // appears only when it was computed, and an infinite error prints as null, which JSON can hold
    // where infinity is not allowed.
    out << "{\"roots\": [";
    for (std::size_t i = 0; i < result.features.roots.size(); ++i)
        out << (i ? ", " : "") << FormatRoundTrip(result.features.roots[i]);
    out << "], \"minima\": ";
    PrintPoints(out, result.features.minima);
    out << ", \"maxima\": ";
    PrintPoints(out, result.features.maxima);
    out << ", \"intersections\": ";
    PrintPoints(out, result.intersections);
    if (request.integral)
        out << ", \"integral\": {\"value\": " << FormatRoundTrip(result.integral.value)
            << ", \"error\": "
            << (std::isfinite(result.integral.error) ? FormatRoundTrip(result.integral.error)
                                                     : std::string("null"))
            << ", \"converged\": " << (result.integral.converged ? "true" : "false") << '}';
    out << "}\n";
    return ExitOk;
}

} // namespace mivaro::cli
