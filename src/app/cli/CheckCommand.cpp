// mivaro-cli check: the diagnosis of every entry of a document, or of one function or parametric
// text, as JSON Lines: one object per entry that has findings, in record order.
#include "app/cli/CliCommands.h"
#include "app/cli/CliLanguage.h"
#include "app/cli/CliSupport.h"
#include "diagnosis/EntryDiagnosis.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "library/PictureLibraryFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace mivaro::cli {

const char* const CheckUsage =
    "usage: mivaro-cli check FILE.mvr [--picture-library FILE]\n"
    "       mivaro-cli check --expr TEXT [--domain D] [--var NAME=VALUE]... [--param NAME]\n"
    "       mivaro-cli check --parametric 'X;Y' [--domain D] [--step S] [--var NAME=VALUE]... "
    "[--param NAME]\n"
    "  Prints one JSON object per entry with findings; a clean document prints nothing. Exit 0:\n"
    "  nothing at error or warning level; 1: something is; 2: usage error. Messages are in\n"
    "  English when LC_ALL, LC_MESSAGES or LANG starts with \"en\" and the English translation\n"
    "  is installed.\n";

namespace {

// What the command line asks for: a file to load, or one entry from --expr or --parametric checked
// against `document`, which starts as the default document and gathers --var and --param.
struct CheckRequest {
    std::string file;
    std::string pictureLibrary;
    std::optional<DrawEntry> entry;
    Document document = DefaultDocument();
};

int UsageError(std::ostream& err, const std::string& problem) {
    err << "mivaro-cli: check: " << problem << '\n' << CheckUsage;
    return ExitUsage;
}

// Returns an exit code when the command ends here (help printed or a usage error) and nothing when
// checking should go on; each option's value is consumed by the ++i in its branch.
std::optional<int> ParseRequest(const Arguments& args, CheckRequest& request, std::ostream& out,
                                std::ostream& err) {
    std::optional<std::string> domain;
    std::optional<float> step;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool takesValue = word == "--expr" || word == "--parametric" || word == "--domain" ||
                                word == "--var" || word == "--param" || word == "--step" ||
                                word == "--picture-library";
        // A value-taking option as the last word is refused here, before the ++i below could read
        // past the end.
        if (takesValue && i + 1 >= args.size())
            return UsageError(err, word + " needs a value");
        if (word == "--help" || word == "-h") {
            out << CheckUsage;
            return ExitOk;
        } else if (word == "--expr" || word == "--parametric") {
            if (request.entry)
                return UsageError(err, "only one of --expr and --parametric");
            const bool parametric = word == "--parametric";
            // A parametric entry starts with a span of 0.1 and a function with 0, both with an
            // empty domain; --step and --domain, applied after the loop, override these.
            request.entry =
                DrawEntry{args[++i], parametric ? EntryType::Parametric : EntryType::Function,
                          FormulaForm::Normal, "", parametric ? 0.1f : 0.0f};
        } else if (word == "--domain") {
            domain = args[++i];
        } else if (word == "--step") {
            const std::optional<double> value = NumberWord(args[++i]);
            if (!value)
                return UsageError(err, "--step takes a number");
            step = static_cast<float>(*value);
        } else if (word == "--param") {
            request.document.settings.parameterName = args[++i];
        } else if (word == "--picture-library") {
            request.pictureLibrary = args[++i];
        } else if (word == "--var") {
            const std::optional<Variable> variable = VariableDefinition(args[++i]);
            // An empty NAME is refused here, since VariableDefinition accepts "=2".
            if (!variable || variable->name.empty())
                return UsageError(err, "--var takes NAME=VALUE");
            request.document.variables.append(*variable);
        } else if (word.starts_with("-")) {
            return UsageError(err, "unknown option '" + word + "'");
        } else if (request.file.empty()) {
            request.file = word;
        } else {
            return UsageError(err, "more than one FILE");
        }
    }
    // True both when neither FILE nor an entry was given and when both were, so exactly one source
    // is required.
    if (request.entry.has_value() == !request.file.empty())
        return UsageError(err, "give either FILE or --expr/--parametric");
    // Applied after the whole loop, so --domain and --step may come before or after --expr.
    if (request.entry) {
        if (domain)
            request.entry->domain = *domain;
        if (step)
            request.entry->span = *step;
    } else if (domain || step || !request.document.variables.empty()) {
        return UsageError(err, "--domain, --step and --var go with --expr or --parametric");
    }
    return std::nullopt;
}

// One finding as a JSON object; field and suggestionField are added only when they name the domain
// and are absent for any other field, and only the message follows the reader's language.
nlohmann::json FindingJson(const Finding& finding, const CliLanguage& language) {
    nlohmann::json json = {{"level", LevelName(finding.level)},
                           {"kind", finding.kind},
                           {"from", finding.from},
                           {"to", finding.to},
                           {"message", language.worded(finding.text)}};
    if (finding.field == DiagnosisField::Domain)
        json["field"] = "domain";
    if (finding.suggestion) {
        json["suggestion"] = *finding.suggestion;
        if (finding.suggestionField == DiagnosisField::Domain)
            json["suggestionField"] = "domain";
    }
    return json;
}

} // namespace

int RunCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
    CheckRequest request;
    if (const std::optional<int> exitCode = ParseRequest(args, request, out, err))
        return *exitCode;

    if (!request.file.empty()) {
        std::optional<ParsedDocument> parsed = LoadDocumentFile(request.file, err);
        if (!parsed)
            return ExitFailure;
        // The loaded document replaces the default one whole.
        request.document = std::move(parsed->document);
    }
    PictureLibrary pictures;
    if (!request.pictureLibrary.empty()) {
        const std::optional<std::string> bytes =
            ReadInputFile(request.pictureLibrary, err, MostPictureLibraryBytes);
        if (!bytes)
            return ExitFailure;
        // Without --picture-library the diagnosis sees a default-constructed library.
        pictures = ParsePictureLibrary(*bytes, Gb18030Codec());
    }
    PosixFileStore files;
    // The context holds pointers to these locals, so it must not outlive this call.
    DiagnosisContext context;
    context.files = &files;
    context.pictures = &pictures;

    const CliLanguage language = CliLanguage::FromEnvironment();
    bool faulty = false;
    const auto report = [&](std::size_t number, const EntryDiagnosis& diagnosis) {
        if (diagnosis.findings.empty())
            return;
        // Only warning or error level sets the exit code; an entry whose findings are all below
        // that is still printed but leaves the exit at 0.
        faulty = faulty || diagnosis.level >= DiagnosisLevel::Warning;
        nlohmann::json findings = nlohmann::json::array();
        for (const Finding& finding : diagnosis.findings)
            findings.push_back(FindingJson(finding, language));
        // dump(-1) keeps each object on one line, as JSON Lines needs; replace turns invalid UTF-8
        // into U+FFFD instead of throwing.
        out << nlohmann::json{{"entry", number}, {"findings", findings}}.dump(
                   -1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    };
    if (request.entry) {
        // The lone entry takes the number it would have if appended after the document's record.
        const std::size_t number = request.document.record.size() + 1;
        report(number, DiagnoseEntryText(request.document, *request.entry, number, context));
    } else {
        // Entries are numbered from 1, in record order.
        for (std::size_t number = 1; number <= request.document.record.size(); ++number)
            report(number, DiagnoseEntry(request.document, number, context));
    }
    return faulty ? ExitFailure : ExitOk;
}

} // namespace mivaro::cli
