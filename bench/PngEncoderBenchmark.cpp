// PNG encoding of a 1920 x 1080 canvas by the canvas's encoder against Qt's PNG writer in the
// same run, alternating: the 50-function plot (a two-colour palette picture) and the same plot
// under a 900 x 900 smooth colour picture (RGB). Reports the least processor time of each, the
// ratio and both file sizes: the encoder's settings were chosen to be faster with files no
// larger than Qt's.
#include "ThreadClock.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/GuiApplicationScope.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"

#include <QBuffer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace {

using namespace mivaro;

void DrawFunctions(RasterCanvas& canvas) {
    Document document = DefaultDocument();
    document.settings.unitSize = {96, 49};
    for (int k = 1; k <= 50; ++k)
        document.record.append({"sin(x*" + std::to_string(k) + "/10)*" + std::to_string(k) + "/5",
                                EntryType::Function, FormulaForm::Normal, "", 0.0f});
    ApplicationState state;
    Renderer(canvas, document, state).Redraw();
}

// Smooth gradients with a faint deterministic grain, as a photograph has.
void PaintPhoto(RasterCanvas& canvas) {
    const PixelBuffer pixels = *canvas.pixelBuffer();
    unsigned grain = 12345;
    for (int y = 100; y < 1000; ++y)
        for (int x = 100; x < 1000; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int noise = static_cast<int>(grain >> 29) - 4;
            const auto channel = [&](double value) {
                return std::clamp(static_cast<int>(value) + noise, 0, 255);
            };
            const int red = channel(128 + 100 * std::sin(x / 90.0));
            const int green = channel(128 + 100 * std::cos(y / 70.0));
            const int blue = channel((x + y) / 8.0);
            pixels.row(y)[x] = 0xFF000000u | red << 16 | green << 8 | blue;
        }
}

std::string QtPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

void BM_PngAgainstQtWriter(benchmark::State& state) {
    RasterCanvas canvas(1920, 1080);
    DrawFunctions(canvas);
    if (state.range(0) == 1)
        PaintPhoto(canvas);
    double leastOurs = std::numeric_limits<double>::infinity();
    double leastQt = std::numeric_limits<double>::infinity();
    std::size_t ourBytes = 0;
    std::size_t qtBytes = 0;
    for (auto _ : state) {
        double start = ThreadMilliseconds();
        ourBytes = canvas.pictureAsPng().size();
        leastOurs = std::min(leastOurs, ThreadMilliseconds() - start);
        start = ThreadMilliseconds();
        qtBytes = QtPng(canvas.image()).size();
        leastQt = std::min(leastQt, ThreadMilliseconds() - start);
    }
    state.counters["ours_ms"] = leastOurs;
    state.counters["qt_ms"] = leastQt;
    state.counters["ratio"] = leastOurs / leastQt;
    state.counters["ours_KB"] = static_cast<double>(ourBytes) / 1024.0;
    state.counters["qt_KB"] = static_cast<double>(qtBytes) / 1024.0;
}
BENCHMARK(BM_PngAgainstQtWriter)
    ->ArgName("photo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
