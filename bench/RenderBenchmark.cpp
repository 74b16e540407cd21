// Time of one Redraw of a reference document on a 1920 x 1080 raster canvas (functions,
// parametric curves, boxes and ellipses, fills, pencil strokes and texts), upright and under a
// 30 degree rotation; and a flood fill of a blank 4000 x 4000 canvas as a ratio to QImage::fill
// of the same image in the same run; and both axes over a drawing area of 4 x 10^9 pixels as a
// ratio to the same axes inside the usual margins. The machine is shared and other work only ever
// adds time, so the least processor time of the iterations (this thread's) is given beside Google
// Benchmark's means.
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/GuiApplicationScope.h"
#include "platform/RasterCanvas.h"
#include "render/EntrySyntax.h"
#include "render/FloodFill.h"
#include "render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>
#include <string>

namespace {

using namespace mivaro;
// Processor time of this thread, in milliseconds.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Append(Document& document, EntryType type, std::string expression, std::string domain = {},
            float span = 0.0f) {
    DrawEntry entry;
    entry.type = type;
    entry.form = FormulaForm::Normal;
    entry.expression = std::move(expression);
    entry.domain = std::move(domain);
    entry.span = span;
    document.record.append(entry);
}

Document ReferenceDocument(double angle) {
    Document document = DefaultDocument();
    document.settings.axisAngle = {angle, angle};
    for (int k = 1; k <= 50; ++k) {
        const std::string factor = std::to_string(k);
        Append(document, EntryType::Function, "sin(x*" + factor + "/10)*" + factor + "/5");
    }
    // 1000 samples each: t from 0 to 99.9 in steps of 0.1.
    for (int k = 1; k <= 10; ++k) {
        const std::string size = std::to_string(k * 2);
        Append(document, EntryType::Parametric,
               "cos(t*" + std::to_string(k) + "/7)*" + size + ";sin(t*" + std::to_string(k + 1) +
                   "/7)*" + size,
               "[0,99.9]", 0.1f);
    }
    for (int i = 0; i < 10; ++i) {
        const std::string a = std::to_string(-40 + 8 * i);
        const std::string b = std::to_string(-36 + 8 * i);
        const bool filled = i % 2 == 0;
        Append(document, EntryType::Figure,
               FigureEntryText(FigureKind::Box, true, {a, "-20", b, "-16"}, filled));
        Append(document, EntryType::Figure,
               FigureEntryText(FigureKind::Ellipse, i % 3 != 0, {a, "16", b, "22"}, filled));
    }
    // Large regions: the four corners, refilled in alternating colours.
    const int corners[][2] = {{10, 10}, {1910, 10}, {10, 1070}, {1910, 1070}, {10, 540}};
    for (int i = 0; i < 10; ++i)
        Append(document, EntryType::Figure,
               FillEntryText(corners[i % 5][0], corners[i % 5][1], i < 5 ? 0xE0F0FF : 0xFFE0F0));
    for (int s = 0; s < 20; ++s) {
        std::vector<ScreenPixel> points;
        int x = 100 + 40 * s;
        int y = 200 + 30 * s;
        for (int p = 0; p < 200; ++p) {
            points.push_back({x, y});
            x += 3 + (p * 7 + s) % 5 - 2;
            y += (p * 5 + s * 3) % 7 - 3;
        }
        Append(document, EntryType::Figure, StrokeEntryText(false, points));
    }
    for (int i = 0; i < 5; ++i) {
        TextEntryFields text;
        text.text = "Mivaro 绘图 " + std::to_string(i);
        text.mathCoordinates = i % 2 == 0;
        text.x = std::to_string(-30 + 12 * i);
        text.y = std::to_string(20 - 4 * i);
        text.faceName = i % 2 ? "Arial" : "宋体";
        text.size = 12 + 4 * i;
        text.bold = i % 2 == 0;
        text.colour = 0x0000FF;
        Append(document, EntryType::Text, TextEntryText(text));
    }
    return document;
}

void BM_RedrawReferenceDocument(benchmark::State& state) {
    const double angle = static_cast<double>(state.range(0));
    Document document = ReferenceDocument(angle);
    ApplicationState application;
    RasterCanvas canvas(1920, 1080);
    Renderer renderer(canvas, document, application);
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        renderer.Redraw();
        least = std::min(least, ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(canvas.pixel(960, 540));
    }
    state.counters["least_ms"] = least;
    state.counters["entries"] = static_cast<double>(document.record.size());
}
BENCHMARK(BM_RedrawReferenceDocument)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
