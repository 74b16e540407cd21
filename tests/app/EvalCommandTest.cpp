// mivaro-cli eval run in-process: options, output form, and exit codes.
#include "app/cli/CliCommands.h"

#include <gtest/gtest.h>
#include <sstream>

namespace mivaro::cli {
namespace {

// The exit code of RunEval and the text it wrote to each stream.
struct EvalRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Calls RunEval directly, so `args` holds only the words after the command name `eval`.
EvalRun Eval(const Arguments& args) {
    std::ostringstream out, err;
    const int code = RunEval(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(EvalCommand, PrintsOneShortestValuePerX) {
    // 2*x^2-3 at 0, 1.5 and -3 gives -3, 1.5 and 15, one line each, in the order given.
    const EvalRun run = Eval({"y=2*x^2-3", "0", "1.5", "-3"});
    EXPECT_EQ(run.exitCode, ExitOk);
    EXPECT_EQ(run.out, "-3\n1.5\n15\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Eval({"1/3"}).out, "0.3333333333333333\n") << "one x = 0 by default";
    EXPECT_EQ(Eval({"0.1+0.2"}).out, "0.30000000000000004\n");
    EXPECT_EQ(Eval({"-x"}).out, "0\n") << "a leading minus is an expression, not an option";
    // After `--` no word is taken as an option, so `--x` is read as the expression.
    EXPECT_EQ(Eval({"--", "--x", "2"}).out, "-2\n");
    EXPECT_EQ(Eval({"x", "2e3", "1.5E-2"}).out, "2000\n0.015\n") << "x in exponent notation";
}

TEST(EvalCommand, ParameterAndVariables) {
    EXPECT_EQ(Eval({"t*2", "4"}).out, "8\n") << "the default parameter is t";
    // With the parameter named s, 4*2 = 8 means t adds 0.
    EXPECT_EQ(Eval({"--param", "s", "s*2+t", "4"}).out, "8\n");
    // k is given twice, and 5.5 = 3*2 - 0.5, so the first value of k is the one used.
    EXPECT_EQ(Eval({"--var", "k=3", "--var", "k=5", "--var", "m=-0.5", "k*x+m", "2"}).out, "5.5\n");
    // A number ahead of a variable in the expression.
    EXPECT_EQ(Eval({"--var", "k=3", "--", "2*x+k", "1"}).out, "5\n");
    // 8.14 - (-4.2759) = 12.4159.
    EXPECT_EQ(Eval({"--var", "k=-4.2759", "--", "8.14-k", "0"}).out, "12.4159\n");
}

TEST(EvalCommand, TavelForm) {
    EXPECT_EQ(
        Eval({"--tavel", "--slots", "1,1,1,0,0,0,0,0,0,0,2", "x5AEb3x>a31Ec12>112E", "2"}).out,
        "7\n");
    EXPECT_EQ(Eval({"--tavel", "y=a3xE", "2"}).out, "0\n") << "missing slots are 0";
}

TEST(EvalCommand, NothingToEvaluateExitsWithFailure) {
    // Both yield nothing to evaluate: the run fails, writes nothing to out and explains on err.
    for (const Arguments& args : {Arguments{"y="}, Arguments{"--tavel", "a3x"}}) {
        const EvalRun run = Eval(args);
        EXPECT_EQ(run.exitCode, ExitFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
}

// Each case must exit with a usage error, print nothing on out and show the usage text; a 21-value
// slot list, a leading space and a bare exponent are all rejected.
TEST(EvalCommand, UsageErrors) {
    const Arguments cases[] = {
        {},
        {"--tavel"},
        {"--bogus", "x"},
        {"--param"},
        {"--var", "k", "x"},
        {"--var", "k=abc", "x"},
        {"--slots", "1,2,x", "x"},
        {"--slots", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", "x"},
        {"x", "2e"},
        {"x", " 2"},
        {"x", "abc"},
    };
    for (const Arguments& args : cases) {
        const EvalRun run = Eval(args);
        EXPECT_EQ(run.exitCode, ExitUsage) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

} // namespace
} // namespace mivaro::cli
