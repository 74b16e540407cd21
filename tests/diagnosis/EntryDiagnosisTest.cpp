/*
 * Tests DiagnoseEntry on one-entry documents, where the tested entry is always number 1. A table
 * of cases gives, for each finding kind, the expected level, code-point range and suggested text.
 * The same table is then drawn through Renderer onto a RecordingCanvas, to check that an Error
 * level comes exactly with an entry that records no drawing call. Further tests evaluate each
 * expression suggestion with the reference evaluator against a lambda at random x, re-diagnose
 * domain suggestions, and cover Tavel entries, non-ASCII ranges and numbers outside the record.
 * NoFiles answers file lookups so that only one picture name exists.
 */
#include "diagnosis/EntryDiagnosis.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ReferenceEvaluator.h"
#include "platform/FileStore.h"
#include "raster/RecordingCanvas.h"
#include "render/Renderer.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace mivaro {
namespace {

using test::RecordingCanvas;

// Fields go in the order text, type, form, domain and step; function entries default to an empty
// domain and a zero step.
DrawEntry Function(std::string text, std::string domain = "") {
    return {std::move(text), EntryType::Function, FormulaForm::Normal, std::move(domain), 0};
}
// The defaults, t over [0,6.3] with step 0.1, are what the plain "parametric" case needs to
// diagnose with no finding.
DrawEntry Parametric(std::string text, std::string domain = "[0,6.3]", float span = 0.1f) {
    return {std::move(text), EntryType::Parametric, FormulaForm::Normal, std::move(domain), span};
}
// Figures and texts have FormulaForm::None, no domain and no step.
DrawEntry Figure(std::string text) {
    return {std::move(text), EntryType::Figure, FormulaForm::None, "", 0};
}
DrawEntry Text(std::string text) {
    return {std::move(text), EntryType::Text, FormulaForm::None, "", 0};
}

// One row per finding kind, with the finding that row expects on entry 1.
struct KindCase {
    const char* name;
    DrawEntry entry;
    const char* kind; // "" for an entry without findings
    DiagnosisLevel level;
    // The range is half-open and counts code points, not bytes. In "sin(x" the range 3 to 4 covers
    // the '(' that is never closed; in "y=2x" the range 3 to 4 covers the x that follows the
    // number.
    std::size_t from; // code points
    std::size_t to;
    // Compared with finding->suggestion.value_or(""), so an empty string means the finding has no
    // suggestion.
    const char* suggestion; // "" for none
};

// Rows whose kind is "" expect no finding at all, and their level, range and suggestion are not
// read. "blank entry" uses a default-built DrawEntry with empty text. The rows "k*x" and "m*x"
// differ only because DocumentWith defines k. The two IMAGE rows differ only in whether NoFiles
// reports the file.
const KindCase Cases[] = {
    {"plain function", Function("x^2/4"), "", {}, 0, 0, ""},
    {"variable, parameter and functions",
     Function("k*x+t+sin(x)+LG(x+20)+a(5)(2)"),
     "",
     {},
     0,
     0,
     ""},
    {"blank entry", {}, "", {}, 0, 0, ""},
    {"unclosed bracket", Function("sin(x"), "unbalanced-parentheses", DiagnosisLevel::Warning, 3, 4,
     "sin(x)"},
    {"stray bracket", Function("x+1)*2"), "unbalanced-parentheses", DiagnosisLevel::Warning, 3, 4,
     "(x+1)*2"},
    {"number before a name", Function("y=2x"), "ignored-text", DiagnosisLevel::Warning, 3, 4,
     "y=2*x"},
    {"two decimal points", Function("3.5.2"), "ignored-text", DiagnosisLevel::Warning, 3, 5, ""},
    {"blank in a name", Function("x + 1"), "blank-in-name", DiagnosisLevel::Warning, 0, 2, "x+1"},
    {"unknown name", Function("m*x"), "unknown-name", DiagnosisLevel::Warning, 0, 1, ""},
    {"unknown function", Function("foo(x)"), "unknown-function", DiagnosisLevel::Warning, 0, 3, ""},
    {"number before a bracket", Function("2(x+1)"), "unknown-function", DiagnosisLevel::Warning, 0,
     1, "2*(x+1)"},
    {"adjacent groups", Function("(x+1)(x-1)"), "adjacent-groups", DiagnosisLevel::Warning, 5, 10,
     "(x+1)*(x-1)"},
    {"empty operand", Function("3*-2"), "empty-operand", DiagnosisLevel::Warning, 1, 2, "3*(0-2)"},
    {"operator at the end", Function("x+"), "empty-operand", DiagnosisLevel::Warning, 1, 2, ""},
    {"function before a power", Function("sin(x)^2"), "function-power", DiagnosisLevel::Note, 0, 8,
     "(sin(x))^2"},
    {"number too large", Function("1e999+x"), "number-out-of-range", DiagnosisLevel::Warning, 0, 5,
     ""},
    {"square root", Function("sqrt(x)"), "out-of-domain", DiagnosisLevel::Warning, 0, 7, "[0,a)"},
    {"off the canvas", Function("1000+x"), "off-canvas", DiagnosisLevel::Note, 0, 6, ""},
    {"reversed domain", Function("x", "[3,-3]"), "domain-reversed", DiagnosisLevel::Error, 0, 6,
     "[-3,3]"},
    {"unreadable domain", Function("x", "abc"), "domain-unreadable", DiagnosisLevel::Warning, 0, 3,
     ""},
    {"domain without brackets", Function("x", "-3,3"), "domain-unreadable", DiagnosisLevel::Warning,
     0, 4, "[-3,3]"},
    {"domain of names", Function("x", "[a,b]"), "domain-unreadable", DiagnosisLevel::Warning, 0, 5,
     ""},
    {"incomplete domain", Function("x", "(0,1),(2"), "domain-incomplete", DiagnosisLevel::Warning,
     5, 8, ""},
    {"parametric", Parametric("cos(t);sin(t)"), "", {}, 0, 0, ""},
    {"parametric without ;", Parametric("cos(t)"), "missing-semicolon", DiagnosisLevel::Error, 0, 6,
     ""},
    {"parametric with an empty y", Parametric("cos(t);"), "empty-expression", DiagnosisLevel::Error,
     7, 7, ""},
    {"parametric reads its y part", Parametric("cos(t);2t"), "ignored-text",
     DiagnosisLevel::Warning, 8, 9, "cos(t);2*t"},
    {"no step", Parametric("cos(t);sin(t)", "[0,6.3]", 0), "step-replaced", DiagnosisLevel::Note, 0,
     0, ""},
    {"too many points", Parametric("cos(t);sin(t)", "[0,1e7]", 0.5f), "too-many-points",
     DiagnosisLevel::Warning, 0, 7, ""},
    {"nothing after =", Function("y="), "empty-expression", DiagnosisLevel::Error, 0, 2, ""},
    {"figure", Figure("line(m,0,0,1,1)"), "", {}, 0, 0, ""},
    {"figure corner with a unit", Figure("LINE(M,0,0,12px,1)"), "ignored-text",
     DiagnosisLevel::Warning, 11, 15, "LINE(M,0,0,12,1)"},
    {"figure corner of letters", Figure("LINE(S,abc,0,100,100)"), "ignored-text",
     DiagnosisLevel::Warning, 7, 10, ""},
    {"figure without (", Figure("LINE"), "unknown-head", DiagnosisLevel::Error, 0, 4, ""},
    {"unknown figure", Figure("CIRCLE(M,0,0,1)"), "unknown-head", DiagnosisLevel::Error, 0, 6, ""},
    {"one-point stroke", Figure("PENCIL(S,10,10)"), "too-few-points", DiagnosisLevel::Error, 0, 15,
     ""},
    {"lower-case colour", Figure("FILL(S,1,1,#ff0000)"), "colour-unreadable",
     DiagnosisLevel::Warning, 11, 18, "FILL(S,1,1,#FF0000)"},
    {"unreadable curve style", Function("f{red,2}=x^2"), "style-unreadable",
     DiagnosisLevel::Warning, 0, 8, ""},
    {"unreadable figure width", Figure("LINE(M,0,0,1,1,#FF0000,0)"), "style-unreadable",
     DiagnosisLevel::Warning, 5, 24, ""},
    {"readable styles", Function("f{#FF0000,2}=x^2"), "", {}, 0, 0, ""},
    {"picture not found", Figure("IMAGE(none.bmp,S,0,0,0,0,)"), "missing-picture",
     DiagnosisLevel::Error, 6, 14, ""},
    {"picture found", Figure("IMAGE(found.bmp,S,0,0,0,0,)"), "", {}, 0, 0, ""},
    {"text", Text("你好,M,1,1,宋体,12,F,F,F,F,#000000"), "", {}, 0, 0, ""},
    {"comma in a text", Text("你好,世界,M,1,1,宋体,12,F,F,F,F,#000000"), "comma-in-text",
     DiagnosisLevel::Warning, 2, 5, ""},
};

// A document whose entry 1 is the case's entry; variable k exists, the axes are not drawn.
Document DocumentWith(const DrawEntry& entry) {
    Document document = DefaultDocument();
    // Axes are off because they would add lines to the canvas, and then the draw test would see a
    // drawing for every entry.
    document.settings.drawAxis = {false, false};
    // k is 2, so the suggestion for "k(x)" must evaluate to 2*x in SuggestionsEvaluateAsMeant.
    document.variables.append({"k", 2});
    document.record.append(entry);
    return document;
}

// Every picture file is missing but "found.bmp".
class NoFiles final : public FileStore {
public:
    // Returns fixed bytes for any path that exists() accepts, and nullopt for every other path.
    std::optional<std::string> readAll(const std::string& path) const override {
        if (exists(path))
            return std::string("BM picture bytes");
        return std::nullopt;
    }
    // Every write reports failure; the tests only read.
    bool writeAtomically(const std::string&, const std::string&) override { return false; }
    // Matching the end of the path means a folder in front of "found.bmp" still counts as found.
    bool exists(const std::string& path) const override { return path.ends_with("found.bmp"); }
};

// Returns the first finding of that kind, or nullptr. The pointer points into diagnosis.findings,
// so it is valid only while the diagnosis lives.
const Finding* FindKind(const EntryDiagnosis& diagnosis, std::string_view kind) {
    for (const Finding& finding : diagnosis.findings)
        if (finding.kind == kind)
            return &finding;
    return nullptr;
}

TEST(EntryDiagnosisTest, EveryKindWithItsRangeAndSuggestion) {
    NoFiles files;
    PictureLibrary pictures;
    // The context holds pointers to files and pictures, so both must outlive the loop that uses
    // them.
    DiagnosisContext context;
    context.files = &files;
    context.pictures = &pictures;
    for (const KindCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const EntryDiagnosis diagnosis = DiagnoseEntry(DocumentWith(c.entry), 1, context);
        // The kind is empty exactly when its first character is the terminating zero.
        if (!*c.kind) {
            EXPECT_EQ(diagnosis.level, DiagnosisLevel::None) << diagnosis.reason();
            EXPECT_TRUE(diagnosis.findings.empty());
            continue;
        }
        const Finding* finding = FindKind(diagnosis, c.kind);
        // ASSERT returns from the whole test, so a missing kind also skips the rows after it.
        ASSERT_NE(finding, nullptr) << diagnosis.reason();
        EXPECT_EQ(finding->level, c.level);
        EXPECT_EQ(finding->from, c.from);
        EXPECT_EQ(finding->to, c.to);
        EXPECT_FALSE(finding->message.empty());
        EXPECT_EQ(finding->suggestion.value_or(""), c.suggestion);
        // The entry's level must be at least the expected finding's level, because other findings
        // may raise it.
        EXPECT_GE(diagnosis.level, c.level);
    }
}

// The diagnosis agrees with Draw: an error exactly when the entry draws nothing; an entry
// without one draws unless it says it misses the canvas.
TEST(EntryDiagnosisTest, AnErrorIsExactlyAnEntryThatDrawsNothing) {
    // Blank entries, text entries and the two named rows are left out of this comparison.
    for (const KindCase& c : Cases) {
        if (c.entry.expression.empty() || c.entry.type == EntryType::Text ||
            std::string_view(c.name) == "lower-case colour" ||
            std::string_view(c.name) == "too many points")
            continue;
        SCOPED_TRACE(c.name);
        Document document = DocumentWith(c.entry);
        NoFiles files;
        PictureLibrary pictures;
        DiagnosisContext context;
        context.files = &files;
        context.pictures = &pictures;
        const EntryDiagnosis diagnosis = DiagnoseEntry(document, 1, context);
        ApplicationState state;
        RecordingCanvas canvas(576, 344);
        // The Draw reads the same (missing) picture files as the diagnosis.
        Renderer renderer(canvas, document, state, RendererHooks{&files, {}});
        renderer.DrawAll();
        // A recorded call of any kind counts as drawing.
        const bool drew = !canvas.lines.empty() || !canvas.polygons.empty() ||
                          !canvas.rectangles.empty() || !canvas.ellipses.empty() ||
                          !canvas.pictures.empty() || !canvas.texts.empty();
        if (diagnosis.level == DiagnosisLevel::Error) {
            EXPECT_FALSE(drew);
        } else if (!FindKind(diagnosis, "off-canvas")) {
            EXPECT_TRUE(drew);
        }
    }
}

// Each suggestion means what the user meant: compared, by the reference evaluator, with the
// intended function at random x.
TEST(EntryDiagnosisTest, SuggestionsEvaluateAsMeant) {
    struct Meant {
        const char* text;
        std::function<double(double)> meant;
    };
    // Each row pairs a flawed text with the function the user meant. "k(x)" means 2*x because k is
    // 2, "x--1" means x+1, and "x)*2" means x*2.
    const Meant cases[] = {
        {"2x", [](double x) { return 2 * x; }},
        {"x + 1", [](double x) { return x + 1; }},
        {"2(x+1)", [](double x) { return 2 * (x + 1); }},
        {"(x+1)(x-1)", [](double x) { return (x + 1) * (x - 1); }},
        {"3*-2", [](double) { return -6.0; }},
        {"3*-x^2", [](double x) { return -3 * x * x; }},
        {"2^-x", [](double x) { return std::pow(2, -x); }},
        {"x--1", [](double x) { return x + 1; }},
        {"sin(x)^2", [](double x) { return std::sin(x) * std::sin(x); }},
        {"2*sin(x)^2+1", [](double x) { return 2 * std::sin(x) * std::sin(x) + 1; }},
        {"sin(x", [](double x) { return std::sin(x); }},
        {"sin (x)", [](double x) { return std::sin(x); }},
        {"k(x)", [](double x) { return 2 * x; }},
        {"cos(x)(2)", [](double x) { return std::cos(x) * 2; }},
        {"(x)2", [](double x) { return x * 2; }},
        {"x)*2", [](double x) { return x * 2; }},
    };
    // A fixed seed makes a failing x repeat from run to run.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> sample(-9.0, 9.0);
    for (const Meant& c : cases) {
        SCOPED_TRACE(c.text);
        const Document document = DocumentWith(Function(c.text));
        const EntryDiagnosis diagnosis = DiagnoseEntry(document, 1);
        std::optional<std::string> suggestion;
        // If several findings suggest a new expression, the last one wins.
        for (const Finding& finding : diagnosis.findings)
            if (finding.suggestion && finding.suggestionField == DiagnosisField::Expression)
                suggestion = finding.suggestion;
        ASSERT_TRUE(suggestion) << diagnosis.reason();
        // A suggestion has nothing left to warn about.
        const EntryDiagnosis again = DiagnoseEntry(DocumentWith(Function(*suggestion)), 1);
        // A Note, such as the one for a function before a power, is still allowed; a Warning or an
        // Error is not.
        EXPECT_LT(again.level, DiagnosisLevel::Warning) << *suggestion << ": " << again.reason();
        CompiledExpression compiled;
        // Compiles against the case's document so that the variable k is known.
        ASSERT_TRUE(CompileExpression(*suggestion, document, compiled));
        for (int i = 0; i < 50; ++i) {
            const double x = sample(random);
            const double value = testing::ReferenceEvaluate(
                compiled, x, document.settings.parameterName, document.variables);
            const double meant = c.meant(x);
            // The tolerance is relative for large values: for meant = 81 it is 8.1e-8, and below
            // magnitude 1 it stays at 1e-9.
            EXPECT_NEAR(value, meant, 1e-9 * std::max(1.0, std::fabs(meant)))
                << *suggestion << " at x = " << x;
        }
    }
}

// A domain suggestion leaves out every place where the text has no value, and keeps the rest.
TEST(EntryDiagnosisTest, DomainSuggestionsLeaveOutWhereTheTextHasNoValue) {
    // Pairs of text and domain; an empty domain lets the diagnosis propose one from scratch.
    const std::pair<const char*, const char*> cases[] = {{"sqrt(x)", ""},
                                                         {"ln(x)", ""},
                                                         {"1/x", ""},
                                                         {"arcsin(x/5)", "[-10,10]"},
                                                         {"sqrt(x)", "[-3,3]"}};
    for (const auto& [text, domain] : cases) {
        SCOPED_TRACE(text);
        const EntryDiagnosis diagnosis = DiagnoseEntry(DocumentWith(Function(text, domain)), 1);
        const Finding* finding = FindKind(diagnosis, "out-of-domain");
        ASSERT_NE(finding, nullptr);
        ASSERT_TRUE(finding->suggestion);
        // The suggestion must replace the domain field, not the expression.
        EXPECT_EQ(finding->suggestionField, DiagnosisField::Domain);
        const EntryDiagnosis fixed =
            DiagnoseEntry(DocumentWith(Function(text, *finding->suggestion)), 1);
        // Here the fixed entry must have no finding at all, which is stricter than the expression
        // test above.
        EXPECT_EQ(fixed.level, DiagnosisLevel::None) << *finding->suggestion << fixed.reason();
    }
}

// The steps run in order on one document: four characters without data give tavel-without-data; a
// column of data clears every finding; cutting the text to three characters then gives
// tavel-too-short. at(0) throws if there is no finding, and gtest reports that as a failure.
TEST(EntryDiagnosisTest, TavelTextsNeedFourCharactersAndTheirData) {
    Document document = DocumentWith({"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0});
    EXPECT_EQ(DiagnoseEntry(document, 1).findings.at(0).kind, "tavel-without-data");
    document.tavel.append(TavelColumn{1, {1, 0}});
    EXPECT_EQ(DiagnoseEntry(document, 1).level, DiagnosisLevel::None);
    document.record.entry(1).expression = "a3x";
    EXPECT_EQ(DiagnoseEntry(document, 1).findings.at(0).kind, "tavel-too-short");
}

TEST(EntryDiagnosisTest, RangesCountCharactersNotBytes) {
    // The name is two characters, so the range must end at 2 whatever number of bytes they take.
    const EntryDiagnosis diagnosis = DiagnoseEntry(DocumentWith(Function("变量*x")), 1);
    const Finding* finding = FindKind(diagnosis, "unknown-name");
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->from, 0u);
    EXPECT_EQ(finding->to, 2u);
}

// Number 0 lies below the first entry. Both calls on the default document must report no level
// rather than fail.
TEST(EntryDiagnosisTest, NumbersOutsideTheRecordHaveNothingToSay) {
    const Document document = DefaultDocument();
    EXPECT_EQ(DiagnoseEntry(document, 0).level, DiagnosisLevel::None);
    EXPECT_EQ(DiagnoseEntry(document, 1).level, DiagnosisLevel::None);
}

} // namespace
} // namespace mivaro
