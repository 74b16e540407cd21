// mivaro-cli check run in-process: one JSON object per entry with findings, and the exit codes.
#include "app/cli/CliCommands.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mivaro::cli {
namespace {

struct CheckRun {
    int exitCode;
    std::vector<nlohmann::json> lines;
    std::string err;
};

// RunCheck writes to string streams. Each stdout line is parsed as its own JSON object, so the
// output must hold one object per line, and a line that is not JSON throws.
CheckRun Check(const Arguments& args) {
    std::ostringstream out, err;
    const int code = RunCheck(args, out, err);
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(nlohmann::json::parse(line));
    return {code, lines, err.str()};
}

TEST(CheckCommand, OneTextWithItsFindingsAndSuggestion) {
    // In y=2x the finding runs from offset 3 to 4, the x after the 2, and the suggestion inserts
    // the missing *. A finding on the expression text has no suggestionField.
    const CheckRun run = Check({"--expr", "y=2x"});
    EXPECT_EQ(run.exitCode, ExitFailure);
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json& finding = run.lines[0]["findings"][0];
    EXPECT_EQ(finding["level"], "warning");
    EXPECT_EQ(finding["kind"], "ignored-text");
    EXPECT_EQ(finding["from"], 3);
    EXPECT_EQ(finding["to"], 4);
    EXPECT_EQ(finding["suggestion"], "y=2*x");
    EXPECT_FALSE(finding.contains("suggestionField"));
    EXPECT_FALSE(finding["message"].get<std::string>().empty());
}

TEST(CheckCommand, ExitCodesFollowTheHighestLevel) {
    // A clean text exits ok and writes no line.
    EXPECT_EQ(Check({"--expr", "x^2"}).exitCode, ExitOk);
    EXPECT_TRUE(Check({"--expr", "x^2"}).lines.empty());
    // A note is written out but leaves the exit code ok, whereas a warning or an error fails.
    const CheckRun note = Check({"--expr", "sin(x)^2"});
    EXPECT_EQ(note.exitCode, ExitOk) << "a note is no fault";
    ASSERT_EQ(note.lines.size(), 1u);
    EXPECT_EQ(note.lines[0]["findings"][0]["level"], "note");
    // k*x fails until --var k=2 defines k, and --param s lets s stand as the parameter of a
    // parametric text.
    EXPECT_EQ(Check({"--expr", "k*x"}).exitCode, ExitFailure);
    EXPECT_EQ(Check({"--var", "k=2", "--expr", "k*x"}).exitCode, ExitOk);
    EXPECT_EQ(Check({"--param", "s", "--parametric", "cos(s);sin(s)"}).exitCode, ExitOk);
    const CheckRun parametric = Check({"--parametric", "cos(t)"});
    EXPECT_EQ(parametric.exitCode, ExitFailure);
    EXPECT_EQ(parametric.lines[0]["findings"][0]["kind"], "missing-semicolon");
    EXPECT_EQ(parametric.lines[0]["findings"][0]["level"], "error");
}

TEST(CheckCommand, DomainFindingsNameTheirField) {
    // A reversed domain is reported against the domain field, with the ends swapped as the
    // suggestion for that same field.
    const CheckRun run = Check({"--expr", "x", "--domain", "[3,-3]"});
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json& finding = run.lines[0]["findings"][0];
    EXPECT_EQ(finding["kind"], "domain-reversed");
    EXPECT_EQ(finding["field"], "domain");
    EXPECT_EQ(finding["suggestion"], "[-3,3]");
    EXPECT_EQ(finding["suggestionField"], "domain");
}

TEST(CheckCommand, UsageErrors) {
    // The usage errors are nothing, --expr with no text, two texts at once, a file together with
    // an expression or a domain, a variable without a value, and an unknown option.
    for (const Arguments& args : std::vector<Arguments>{{},
                                                        {"--expr"},
                                                        {"--expr", "x", "--parametric", "t;t"},
                                                        {"a.mvr", "--expr", "x"},
                                                        {"--var", "k", "--expr", "x"},
                                                        {"--bogus"},
                                                        {"a.mvr", "--domain", "[0,1]"}})
        EXPECT_EQ(Check(args).exitCode, ExitUsage) << ::testing::PrintToString(args);
}

TEST(CheckCommand, ADocumentIsCheckedEntryByEntryInRecordOrder) {
    Document document = DefaultDocument();
    document.record.append({"x^2", EntryType::Function, FormulaForm::Normal, "", 0});
    document.record.append({"CIRCLE(M,0,0,1)", EntryType::Figure, FormulaForm::None, "", 0});
    document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0});
    document.record.append({"(x+1)(x-1)", EntryType::Function, FormulaForm::Normal, "", 0});
    mivaro::testing::TemporaryFolder folder;
    const std::string path = folder.file("check.mvr");
    // Entries 1 and 3 have no findings and get no line. The lines therefore follow record order
    // and name entries counting from 1: the figure is 2 and the product written without * is 4.
    std::ofstream(path, std::ios::binary)
        << SerializeDocument(document, DocumentKind::Document, Gb18030Codec());
    const CheckRun run = Check({path});
    EXPECT_EQ(run.exitCode, ExitFailure);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["entry"], 2);
    EXPECT_EQ(run.lines[0]["findings"][0]["kind"], "unknown-head");
    EXPECT_EQ(run.lines[1]["entry"], 4);
    EXPECT_EQ(run.lines[1]["findings"][0]["suggestion"], "(x+1)*(x-1)");
    // A missing file is a failure, not a usage error.
    EXPECT_EQ(Check({folder.file("missing.mvr")}).exitCode, ExitFailure);
}

} // namespace
} // namespace mivaro::cli
