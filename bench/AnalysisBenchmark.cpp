// Curve analysis of the render benchmark's 50 functions (sin(x*k/10)*k/5) on their visible
// range at 1920 x 1080: every entry's roots and extrema plus the intersections of every pair
// (1225), and one entry's roots and extrema on its own. Each function is sampled once; a pair's
// differences are taken from the two sample arrays where the curves come near each other, and
// only its brackets are evaluated again.
// The least processor time of the iterations (this thread's) is given beside the means, and
// the sampling alone as the baseline to compare with.
#include "ThreadClock.h"
#include "analysis/EntryAnalysis.h"
#include "document/Document.h"
#include "platform/RasterCanvas.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace mivaro;

constexpr int FunctionCount = 50;

struct Reference {
    Document document = DefaultDocument();
    VisibleRange visible;

    Reference() {
        for (int k = 1; k <= FunctionCount; ++k) {
            const std::string factor = std::to_string(k);
            document.record.append(DrawEntry{"sin(x*" + factor + "/10)*" + factor + "/5",
                                             EntryType::Function,
                                             FormulaForm::Normal,
                                             {},
                                             0.0f});
        }
        RasterCanvas canvas(1920, 1080, 0xFFFFFF);
        CoordinateMapper mapper(document.settings, canvas);
        mapper.UpdateSampleRange();
        visible = VisibleXRange(mapper);
    }

    SamplingDensity density() const { return {visible.columns, visible.to - visible.from}; }
};

std::size_t AnalyseEverything(Reference& reference) {
    const AnalysisInterval range{reference.visible.from, reference.visible.to, true, true};
    std::vector<std::unique_ptr<EntryFunction>> functions;
    std::vector<SampledCurve> samples(FunctionCount);
    std::size_t found = 0;
    for (int k = 1; k <= FunctionCount; ++k) {
        functions.push_back(
            std::make_unique<EntryFunction>(reference.document, static_cast<std::size_t>(k)));
        SampleCurve(*functions.back(), range, reference.density(), nullptr, samples[k - 1]);
        const CurveFeatures features =
            AnalyseSamples(*functions.back(), samples[k - 1], FeatureKinds::All, nullptr);
        found += features.roots.size() + features.minima.size() + features.maxima.size();
    }
    std::vector<SampleBlockRanges> ranges;
    for (const SampledCurve& curve : samples)
        ranges.push_back(BlockRanges(curve));
    for (int i = 0; i < FunctionCount; ++i)
        for (int j = i + 1; j < FunctionCount; ++j) {
            DifferenceFunction f(*functions[i], *functions[j]);
            found +=
                AnalyseSampledDifference(f, samples[i], ranges[i], samples[j], ranges[j], nullptr)
                    .roots.size();
        }
    return found;
}

void Report(benchmark::State& state, double least, std::size_t found) {
    state.counters["least_ms"] = least;
    state.counters["points"] = static_cast<double>(found);
}

void BM_AllRootsExtremaAndIntersections(benchmark::State& state) {
    Reference reference;
    double least = std::numeric_limits<double>::infinity();
    std::size_t found = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        found = AnalyseEverything(reference);
        least = std::min(least, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(found);
    }
    Report(state, least, found);
}
BENCHMARK(BM_AllRootsExtremaAndIntersections)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The baseline of the same run: only the batched sampling of the 50 functions.
void BM_SamplingAlone(benchmark::State& state) {
    Reference reference;
    const AnalysisInterval range{reference.visible.from, reference.visible.to, true, true};
    std::vector<std::unique_ptr<EntryFunction>> functions;
    for (int k = 1; k <= FunctionCount; ++k)
        functions.push_back(
            std::make_unique<EntryFunction>(reference.document, static_cast<std::size_t>(k)));
    SampledCurve samples;
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        for (auto& f : functions)
            SampleCurve(*f, range, reference.density(), nullptr, samples);
        least = std::min(least, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(samples.ys.data());
    }
    Report(state, least, samples.ys.size());
}
BENCHMARK(BM_SamplingAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_OneEntryRootsAndExtrema(benchmark::State& state) {
    Reference reference;
    EntryAnalysisRequest request;
    request.entryNumber = static_cast<std::size_t>(state.range(0));
    request.from = reference.visible.from;
    request.to = reference.visible.to;
    request.density = reference.density();
    double least = std::numeric_limits<double>::infinity();
    std::size_t found = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        const EntryAnalysisResult result = AnalyseEntry(reference.document, request, nullptr);
        least = std::min(least, ThreadMilliseconds() - start);
        found = result.features.roots.size() + result.features.minima.size() +
                result.features.maxima.size();
        benchmark::DoNotOptimize(found);
    }
    Report(state, least, found);
}
BENCHMARK(BM_OneEntryRootsAndExtrema)
    ->Arg(1)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
