// mivaro-cli analyze run in-process: the JSON object for expressions and document entries, the
// default range, and the exit codes.
#include "app/cli/CliCommands.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "support/CliRun.h"
#include "support/TemporaryFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace mivaro::cli {
namespace {

using testing::CliRun;
using Json = nlohmann::json;

CliRun Analyze(const Arguments& args) {
    Arguments words = {"analyze"};
    words.insert(words.end(), args.begin(), args.end());
    // Puts the command word analyze before the arguments and runs the CLI in this process,
    // capturing the exit code, stdout and stderr.
    return testing::RunCliInProcess(words);
}

Json Output(const Arguments& args) {
    const CliRun run = Analyze(args);
    // A failing exit code is reported together with stderr, and stdout is still parsed, so output
    // that is not JSON then throws.
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    return Json::parse(run.out);
}

TEST(AnalyzeCommand, ExpressionsGiveOneObjectInShortestNumbers) {
    const CliRun run =
        Analyze({"--expr", "x2aE", "--tavel", "--slots", "1.5", "--from", "-3", "--to", "3"});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    // The whole output line is compared, so key order and the shortest number forms (1.5, -9, 0)
    // are fixed; with --from and --to given, the integral is included.
    EXPECT_EQ(run.out, "{\"roots\": [1.5], \"minima\": [], \"maxima\": [], \"intersections\": [], "
                       "\"integral\": {\"value\": -9, \"error\": 0, \"converged\": true}}\n");

    const Json meeting =
        Output({"--expr", "x^2", "--with-expr", "x+2", "--from", "-5", "--to", "5"});
    EXPECT_EQ(meeting["intersections"], Json::parse(R"([{"x": -1, "y": 1}, {"x": 2, "y": 4}])"));
    // x^2 alone touches 0 at x = 0, and that double root is still listed.
    EXPECT_EQ(meeting["roots"], Json::parse("[0]")) << "the double root of x^2";

    const Json roots = Output({"--expr", "x^2-2", "--from", "-3", "--to", "3"});
    // Near sqrt(2) one ulp is 2^-52, about 2.2e-16, so 2.3e-16 allows one ulp.
    EXPECT_NEAR(roots["roots"][1].get<double>(), std::sqrt(2.0), 2.3e-16) << "one ulp at most";

    const Json withVariable =
        Output({"--expr", "k*x-1", "--var", "k=4", "--from", "0", "--to", "1"});
    EXPECT_EQ(withVariable["roots"], Json::parse("[0.25]"));

    const Json nothing = Output({"--expr", "", "--from", "-1", "--to", "1"});
    EXPECT_TRUE(nothing["roots"].empty()) << "a text that compiles to nothing has no roots";
    EXPECT_TRUE(nothing["minima"].empty());
}

TEST(AnalyzeCommand, DocumentEntriesOverTheirVisibleRange) {
    testing::TemporaryFolder folder;
    Document document = DefaultDocument();
    document.record.append(
        DrawEntry{"sin(x)*3", EntryType::Function, FormulaForm::Normal, {}, 0.0f});
    document.record.append(DrawEntry{"x/2", EntryType::Function, FormulaForm::Normal, {}, 0.0f});
    document.record.append(
        DrawEntry{"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, {}, 0.0f});
    const std::string path = folder.file("curves.mvr");
    // The document is written to disk with the GB18030 codec and passed to the command by its
    // path.
    std::ofstream(path, std::ios::binary)
        << SerializeDocument(document, DocumentKind::Document, Gb18030Codec());

    // Without --from and --to, the range is the document's visible range and no integral is given.
    const Json visible = Output({path, "--entry", "1", "--with", "2"});
    EXPECT_FALSE(visible.contains("integral")) << "no range given, no integral asked";
    ASSERT_FALSE(visible["roots"].empty());
    EXPECT_EQ(visible["intersections"].size(), 3u) << "sin(x)*3 meets x/2 three times";
    const Json given = Output({path, "--entry", "1", "--from", "0", "--to", "3.141592653589793"});
    // The integral of 3 sin x over [0, π] is 6.
    EXPECT_NEAR(given["integral"]["value"].get<double>(), 6, 1e-10);

    // Entry 3 is a figure and entry 9 does not exist, and both are usage errors; a missing file is
    // a failure instead.
    EXPECT_EQ(Analyze({path, "--entry", "3"}).exitCode, ExitUsage) << "not a function";
    EXPECT_EQ(Analyze({path, "--entry", "9"}).exitCode, ExitUsage) << "no such entry";
    EXPECT_EQ(Analyze({folder.file("missing.mvr"), "--entry", "1"}).exitCode, ExitFailure);
}

TEST(AnalyzeCommand, UsageErrors) {
    // The usage errors are no arguments, an expression without a range, --from without --to, a
    // non-number bound, a file without an entry, entry 0, and an unknown option.
    const Arguments cases[] = {
        {},
        {"--expr", "x"},
        {"--expr", "x", "--from", "1"},
        {"--expr", "x", "--from", "a", "--to", "1"},
        {"file.mvr"},
        {"file.mvr", "--entry", "0"},
        {"--expr", "x", "--from", "0", "--to", "1", "--bogus"},
    };
    for (const Arguments& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(Analyze(args).exitCode, ExitUsage);
    }
}

} // namespace
} // namespace mivaro::cli
