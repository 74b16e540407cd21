// Time of one Redraw of a reference document on a 1920 x 1080 raster canvas (functions,
// parametric curves, boxes and ellipses, fills, pencil strokes and texts), upright and under a
// 30 degree rotation, as the median of 20; and a flood fill of a blank 4000 x 4000 canvas as a
// ratio to QImage::fill of the same image in the same run; and both axes over a drawing area of 4 x
// 10^9 pixels as a ratio to the same axes inside the usual margins. The machine is shared and other
// work only ever adds time, so the least processor time of the iterations (this thread's) is given
// beside Google Benchmark's means.
#include "ThreadClock.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "platform/GuiApplicationScope.h"
#include "platform/RasterCanvas.h"
#include "raster/FloodFill.h"
#include "render/ReferenceDocument.h"
#include "render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace mivaro;
using test::ReferenceDocument;
// The median of 20 Redraws (after one that is not counted) and the least of them.
// bench/compare-redraw.sh runs this beside a build of earlier code for the ratio between them.
void BM_RedrawReferenceDocument(benchmark::State& state) {
    const double angle = static_cast<double>(state.range(0));
    Document document = ReferenceDocument(angle);
    ApplicationState application;
    RasterCanvas canvas(1920, 1080);
    Renderer renderer(canvas, document, application);
    // The first Redraw loads fonts and faults the raster's pages in.
    renderer.Redraw();
    std::vector<double> times;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        renderer.Redraw();
        times.push_back(ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(960, 540));
    }
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    state.counters["median_ms"] =
        times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    state.counters["least_ms"] = times.front();
    state.counters["entries"] = static_cast<double>(document.record.size());
}
BENCHMARK(BM_RedrawReferenceDocument)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FloodFillAgainstPlainFill(benchmark::State& state) {
    RasterCanvas canvas(4000, 4000);
    double leastFlood = std::numeric_limits<double>::infinity();
    double leastPlain = std::numeric_limits<double>::infinity();
    int round = 0;
    for (auto _ : state) {
        // Alternating colours, so every fill paints the whole canvas.
        const int colour = ++round % 2 ? 0x336699 : 0x996633;
        double start = ThreadMilliseconds();
        FloodFill(canvas, 2000, 2000, colour);
        leastFlood = std::min(leastFlood, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(3999, 3999));

        canvas.setBackgroundColour(colour ^ 0xFFFFFF);
        start = ThreadMilliseconds();
        canvas.clear(); // QImage::fill of the canvas image
        leastPlain = std::min(leastPlain, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(3999, 3999));
    }
    state.counters["flood_ms"] = leastFlood;
    state.counters["qimage_fill_ms"] = leastPlain;
    state.counters["ratio"] = leastFlood / leastPlain;
}
BENCHMARK(BM_FloodFillAgainstPlainFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The axes cost what can be seen: over a drawing area that reaches 2^31 pixels beyond every side
// of the canvas they take about as long as inside the usual margins of 5 pixels.
void BM_AxesOverAHugeDrawingArea(benchmark::State& state) {
    Document usual = DefaultDocument();
    Document huge = DefaultDocument();
    huge.settings.margins.fill(std::numeric_limits<int>::min());
    ApplicationState application;
    RasterCanvas canvas(1920, 1080);
    Renderer usualRenderer(canvas, usual, application);
    Renderer hugeRenderer(canvas, huge, application);
    double leastUsual = std::numeric_limits<double>::infinity();
    double leastHuge = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        double start = ThreadMilliseconds();
        usualRenderer.Redraw();
        leastUsual = std::min(leastUsual, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(960, 540));
        start = ThreadMilliseconds();
        hugeRenderer.Redraw();
        leastHuge = std::min(leastHuge, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(960, 540));
    }
    state.counters["usual_ms"] = leastUsual;
    state.counters["huge_area_ms"] = leastHuge;
    state.counters["ratio"] = leastHuge / leastUsual;
}
BENCHMARK(BM_AxesOverAHugeDrawingArea)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// Text drawing needs a QGuiApplication.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const GuiApplicationScope gui;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
