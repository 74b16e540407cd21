// Cost per point of evaluating expressions over one Draw's worth of x values, batched and one
// point at a time, beside a hand-written lambda (the limit) and muparser; and the cost of a
// compile. After the usual output a table gives every column as a ratio to the lambda, from the
// least processor time of seven repetitions run in random order, since the machine is shared and
// other work only ever adds time.
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#ifdef MIVARO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using namespace mivaro;

// Each timed run evaluates all of these points. SetItemsProcessed multiplies by this count, and
// RatioReporter divides every column except compile by it to give a cost per point.
constexpr std::size_t PointCount = 2000;

// The values are built once, on the first call, and shared by every benchmark. They are evenly
// spaced with both ends included: i = 0 gives -10 and i = 1999 gives -10 + 20 * 1999 / 1999 = 10,
// a step of 20 / 1999, about 0.010.
const std::vector<double>& Xs() {
    static const std::vector<double> xs = [] {
        std::vector<double> values(PointCount);
        for (std::size_t i = 0; i < PointCount; ++i)
            values[i] = -10.0 + 20.0 * static_cast<double>(i) / (PointCount - 1);
        return values;
    }();
    return xs;
}

// The built-in defaults: parameter "t" and no variables.
const Document& BenchDocument() {
    // The document is built once. Every compile and evaluation uses it for its parameter and its
    // variables.
    static const Document document = DefaultDocument();
    return document;
}

// The function is a template parameter, so the hand-written lambda can be inlined into the loop.
// This makes it the limit the other columns are compared with.
template <class Function> void RunLambda(benchmark::State& state, Function function) {
    const std::vector<double>& xs = Xs();
    std::vector<double> values(PointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < PointCount; ++i)
            values[i] = function(xs[i]);
        // Nothing reads `values`. DoNotOptimize and ClobberMemory keep the compiler from dropping
        // the stores, and with them the evaluation.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    // The item count is iterations times 2000, so Google Benchmark reports a rate per point and
    // not per run of the loop.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PointCount));
}

void RunBatched(benchmark::State& state, const char* text) {
    CompiledExpression compiled;
    // The compile happens once, outside the timed loop, so only evaluation is measured.
    CompileExpression(text, BenchDocument(), compiled);
    std::vector<double> values(PointCount);
    for (auto _ : state) {
        // The whole array of x values goes to one call, which fills `values` in order.
        EvaluateExpressionBatch(compiled, Xs(), BenchDocument().variables, values);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PointCount));
}

void RunSingle(benchmark::State& state, const char* text) {
    CompiledExpression compiled;
    CompileExpression(text, BenchDocument(), compiled);
    const std::vector<double>& xs = Xs();
    std::vector<double> values(PointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < PointCount; ++i)
            values[i] = EvaluateExpression(compiled, xs[i], BenchDocument().variables);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PointCount));
}

#ifdef MIVARO_HAVE_MUPARSER
void RunMuparser(benchmark::State& state, const char* text) {
    mu::Parser parser;
    double x = 0.0;
    // muparser reads x through this address on each Eval. The loop therefore writes x before each
    // call, and x must live as long as the parser does.
    parser.DefineVar("x", &x);
    parser.SetExpr(text);
    const std::vector<double>& xs = Xs();
    std::vector<double> values(PointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < PointCount; ++i) {
            x = xs[i];
            values[i] = parser.Eval();
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PointCount));
}
#endif

// The compile runs inside the loop, into the same object each time. The time is per compile, not
// per point, so no item count is set.
void RunCompile(benchmark::State& state, const char* text) {
    CompiledExpression compiled;
    for (auto _ : state) {
        CompileExpression(text, BenchDocument(), compiled);
        benchmark::DoNotOptimize(compiled.program.instructions.data());
    }
}

// Prints the usual console output, then one line per expression: the cost per point of each
// column in nanoseconds with its ratio to the lambda, and the compile time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only the "min" aggregate is used for the table. Single repetitions and the other statistics,
    // such as the mean, are skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min")
                continue;
            std::string name = run.benchmark_name();
            // Take a name like "E3/batched_min". Cutting at "_min" gives "E3/batched", so the row
            // is "E3" and the column is "batched". If the name has no second slash, find returns
            // npos and the column runs to the end. Any further part after a second slash is
            // dropped.
            name = name.substr(0, name.find("_min"));
            const std::size_t slash = name.find('/');
            const std::string row = name.substr(0, slash);
            const std::string column =
                name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            // The CPU time is in the run's unit, microseconds here, with a multiplier of 1e6. So
            // 20 us becomes 20 * 1e9 / 1e6 = 20000 ns, which is 10 ns per point after dividing by
            // 2000.
            const double nanoseconds =
                run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times_[row][column] = column == "compile" ? nanoseconds : nanoseconds / PointCount;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-4s %10s %18s %18s %18s %12s\n", "", "lambda", "batched", "single",
                    "muparser", "compile");
        std::printf("%-4s %10s %18s %18s %18s %12s\n", "", "ns/point", "ns/point (ratio)",
                    "ns/point (ratio)", "ns/point (ratio)", "us");
        for (const auto& [row, columns] : times_) {
            // A missing column gives -1, for example muparser in a build without it. It is printed
            // as "-".
            const auto value = [&](const char* column) {
                const auto found = columns.find(column);
                return found == columns.end() ? -1.0 : found->second;
            };
            const double lambda = value("lambda");
            std::printf("%-4s %10.3f", row.c_str(), lambda);
            for (const char* column : {"batched", "single", "muparser"}) {
                const double time = value(column);
                if (time < 0)
                    std::printf(" %18s", "-");
                else
                    std::printf(" %8.3f (%6.2fx)", time, time / lambda);
            }
            // Nanoseconds divided by 1000 gives the microseconds of one compile.
            std::printf(" %12.3f\n", value("compile") / 1000.0);
        }
    }

private:
    // Maps row to column to nanoseconds. std::map prints the rows in name order, E1 to E6.
    std::map<std::string, std::map<std::string, double>> times_;
};

template <class Function> void Register(const char* row, const char* text, Function lambda) {
    const auto add = [&](const char* column, auto run) {
        // The name is "row/column", which ReportRuns splits apart again. Seven repetitions give
        // seven times, and "min" keeps the least of them.
        benchmark::RegisterBenchmark((std::string(row) + "/" + column).c_str(), run)
            ->Repetitions(7)
            ->ComputeStatistics("min",
                                [](const std::vector<double>& times) {
                                    return *std::min_element(times.begin(), times.end());
                                })
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    };
    // The lambda is captured by value because the registered closure outlives this call. The same
    // holds for the text pointer, which points to a string literal.
    add("lambda", [lambda](benchmark::State& state) { RunLambda(state, lambda); });
    add("batched", [text](benchmark::State& state) { RunBatched(state, text); });
    add("single", [text](benchmark::State& state) { RunSingle(state, text); });
#ifdef MIVARO_HAVE_MUPARSER
    add("muparser", [text](benchmark::State& state) { RunMuparser(state, text); });
#endif
    add("compile", [text](benchmark::State& state) { RunCompile(state, text); });
}

} // namespace

int main(int argc, char** argv) {
    // Each row pairs an expression's text with a lambda that computes the same value, so the
    // ratios compare like with like.
    Register("E1", "x", [](double x) { return x; });
    Register("E2", "2*x^2-3", [](double x) { return 2 * x * x - 3; });
    Register("E3", "sin(x)+2*x^2", [](double x) { return std::sin(x) + 2 * x * x; });
    Register("E4", "sqrt(abs(x))*cos(x)/(1+x^2)",
             [](double x) { return std::sqrt(std::fabs(x)) * std::cos(x) / (1 + x * x); });
    Register("E5", "((x+1)*(x-1))^2/(x^2+1)+3*x", [](double x) {
        const double product = (x + 1) * (x - 1);
        return product * product / (x * x + 1) + 3 * x;
    });
    Register("E6", "sin(cos(tan(x)))*x^3-4*x^2+x-7", [](double x) {
        return std::sin(std::cos(std::tan(x))) * std::pow(x, 3.0) - 4 * x * x + x - 7;
    });
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    // The flag goes right after the program name, so flags the user gives come later. The string
    // is declared in main, so it stays valid through Initialize.
    arguments.insert(arguments.begin() + 1, interleaving.data());
    argc = static_cast<int>(arguments.size());
    benchmark::Initialize(&argc, arguments.data());
    RatioReporter reporter;
    // The results go to RatioReporter, which prints the normal console output and then the ratio
    // table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
