// Random expressions in both forms, evaluated at several x values by the reference evaluator,
// one point at a time and batched: the three must give the same bits. A longer run takes a count
// and a seed on the command line:
//     expression_differential_tests --count=1000000 --seed=7
#include "RandomExpressions.h"
#include "ReferenceEvaluator.h"
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "expression/TavelCompiler.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace mivaro {
namespace {

struct RunSettings {
    std::uint64_t count = 3000;
    std::uint64_t seed = 20240917;
};

RunSettings& Settings() {
    static RunSettings settings;
    return settings;
}

constexpr int TavelEntry = 2;

// Variables with the names that trip lookups up: two of one name, a blank inside and at the
// end, a name outside ASCII, a function's name. Values are drawn anew for every expression.
const std::vector<std::string> VariableNames = {"k", "k", "k 1", "x ", "变量", "sin", "m", "big"};

std::vector<std::string> NamesInTexts() {
    std::vector<std::string> names = VariableNames;
    for (const char* name : {"x", "x", "x", "t", "s", "X", "T", "unknown", "K"})
        names.emplace_back(name);
    return names;
}

// The parameter name is usually "t", sometimes another name or one a variable also has.
Document RandomDocument(testing::RandomExpressions& random) {
    Document document;
    const char* parameters[] = {"t", "t", "t", "s", "k"};
    document.settings.parameterName = parameters[random.below(std::size(parameters))];
    for (const std::string& name : VariableNames)
        document.variables.append(Variable{name, random.value()});
    TavelColumn column;
    column.entryNumber = TavelEntry;
    for (double& slot : column.coefficients)
        slot = random.value();
    document.tavel.append(column);
    return document;
}

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The values of one compiled text at every x in the three ways; a message for the first
// disagreement, empty when all agree.
std::string Disagreement(CompiledExpression& compiled, const std::vector<double>& xs,
                         const Document& document) {
    std::vector<double> batch(xs.size());
    EvaluateExpressionBatch(compiled, xs, document.variables, batch);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double single = EvaluateExpression(compiled, xs[i], document.variables);
        const double reference = testing::ReferenceEvaluate(
            compiled, xs[i], document.settings.parameterName, document.variables);
        if (Bits(single) == Bits(reference) && Bits(batch[i]) == Bits(reference))
            continue;
        std::ostringstream message;
        message.precision(17);
        message << "at x = " << xs[i] << ": reference " << reference << ", one point " << single
                << ", batched " << batch[i];
        return message.str();
    }
    return {};
}

std::string DescribeDocument(const Document& document) {
    std::ostringstream text;
    text.precision(17);
    text << "parameter '" << document.settings.parameterName << "'; variables";
    for (const Variable& variable : document.variables.items())
        text << " '" << variable.name << "'=" << variable.value;
    text << "; slots";
    for (double slot : document.tavel.at(1).coefficients)
        text << ' ' << slot;
    return text.str();
}

TEST(ExpressionDifferential, ReferenceOnePointAndBatchedAgree) {
    const RunSettings settings = Settings();
    std::printf("%llu expressions of each form, seed %llu\n",
                static_cast<unsigned long long>(settings.count),
                static_cast<unsigned long long>(settings.seed));
    testing::RandomExpressions random(settings.seed, NamesInTexts());
    // Finite values across a range in one batch, so that the batched loops may drop their
    // checks; then values that are no number, which make them keep every check.
    const std::vector<double> fixedXs = {0.0,  1.0,          -1.0, 2.0,    -2.5,      0.5,
                                         1e-8, 3.1415926535, 1e6,  -1e300, 1.00000005};
    const std::vector<double> nonFiniteXs = {std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::quiet_NaN()};
    int failures = 0;
    // Texts tried and compiled, normal form then Tavel form.
    std::uint64_t tried[2] = {0, 0};
    std::uint64_t compiledCount[2] = {0, 0};
    for (std::uint64_t n = 0; n < settings.count && failures < 5; ++n) {
        const Document document = RandomDocument(random);
        std::vector<double> xs = fixedXs;
        xs.push_back(random.value());
        xs.push_back(random.value());
        for (const bool tavel : {false, true}) {
            const std::string text = tavel ? random.tavelForm() : random.normalForm();
            CompiledExpression compiled;
            const bool compiledOk =
                tavel ? CompileTavel(text, TavelEntry, document, compiled)
                      : CompileExpression(ExpressionBody(text), document, compiled);
            ++tried[tavel];
            if (!compiledOk)
                continue;
            ++compiledCount[tavel];
            std::string problem = Disagreement(compiled, xs, document);
            if (problem.empty())
                problem = Disagreement(compiled, nonFiniteXs, document);
            if (problem.empty())
                continue;
            ++failures;
            ADD_FAILURE() << "seed " << settings.seed << ", expression " << n << ", "
                          << (tavel ? "Tavel" : "normal") << " form '" << text << "' " << problem
                          << "\n  " << DescribeDocument(document);
        }
    }
    // Texts that do not compile are compared with nothing: a generator that made mostly such
    // texts would let the test pass on nothing.
    for (const bool tavel : {false, true}) {
        std::printf("%s form: %llu of %llu compiled\n", tavel ? "Tavel" : "normal",
                    static_cast<unsigned long long>(compiledCount[tavel]),
                    static_cast<unsigned long long>(tried[tavel]));
        EXPECT_GT(compiledCount[tavel] * 2, tried[tavel])
            << (tavel ? "Tavel" : "normal") << " form: most random texts did not compile";
    }
}

// "--count=N" and "--seed=N" after GoogleTest has taken its own flags.
bool ReadFlag(std::string_view argument, std::string_view flag, std::uint64_t& value) {
    if (!argument.starts_with(flag))
        return false;
    argument.remove_prefix(flag.size());
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return error == std::errc() && end == argument.data() + argument.size();
}

} // namespace
} // namespace mivaro

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mivaro::RunSettings& settings = mivaro::Settings();
    for (int i = 1; i < argc; ++i) {
        if (!mivaro::ReadFlag(argv[i], "--count=", settings.count) &&
            !mivaro::ReadFlag(argv[i], "--seed=", settings.seed)) {
            std::fprintf(stderr, "unknown argument '%s'; takes --count=N and --seed=N\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
