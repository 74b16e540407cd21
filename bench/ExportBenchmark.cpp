// Export of the 50-function document at 1920 x 1080 as SVG, as PDF and as a 4x smooth PNG,
// against the pixel-exact PNG of the same document in the same run; with the file sizes and
// the number of SVG path elements. A second document adds five large fills, which go through
// the exact raster and the outline tracing. The least processor time of the iterations (this
// thread's) is the measure: the machine is shared and other work only ever adds time. After
// the runs a table of ratios to the exact PNG is printed. Two more rows bound what the 4x smooth
// PNG can reach: the PNG encoding alone of that picture (33 megapixels) and the painting alone
// (the same export as an uncompressed BMP).
//
// The smooth pictures compress their rows on every core, which this thread's clock does not
// see: the table also gives the processor time of the whole process (all the work done) and
// the wall clock (what the user waits; only meaningful on an idle machine), each the least of
// the runs, with ratios to the exact PNG's.
#include "ThreadClock.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "export/PictureExport.h"
#include "platform/GuiApplicationScope.h"
#include "platform/PngEncoder.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <string>

namespace {

using namespace mivaro;

Document FunctionDocument(bool fills) {
    Document document = DefaultDocument();
    for (int k = 1; k <= 50; ++k) {
        const std::string factor = std::to_string(k);
        DrawEntry entry;
        entry.type = EntryType::Function;
        entry.form = FormulaForm::Normal;
        entry.expression = "sin(x*" + factor + "/10)*" + factor + "/5";
        document.record.append(entry);
    }
    if (fills) {
        const int seeds[][2] = {{10, 10}, {1910, 10}, {10, 1070}, {1910, 1070}, {10, 540}};
        for (const auto& seed : seeds) {
            DrawEntry entry;
            entry.type = EntryType::Figure;
            entry.expression = FillEntryText(seed[0], seed[1], 0xE0F0FF);
            document.record.append(entry);
        }
    }
    return document;
}

double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The least of each clock over the runs.
struct Least {
    double thread = std::numeric_limits<double>::infinity();
    double process = std::numeric_limits<double>::infinity();
    double wall = std::numeric_limits<double>::infinity();
};

// Times one run on the three clocks.
class RunTimer {
public:
    RunTimer()
        : thread_(ThreadMilliseconds()), process_(ProcessMilliseconds()),
          wall_(WallMilliseconds()) {}
    void stop(Least& least) const {
        least.thread = std::min(least.thread, ThreadMilliseconds() - thread_);
        least.process = std::min(least.process, ProcessMilliseconds() - process_);
        least.wall = std::min(least.wall, WallMilliseconds() - wall_);
    }

private:
    double thread_;
    double process_;
    double wall_;
};

struct Row {
    Least least;
    double bytes = 0;
    double paths = 0;
};
// Filled by the benchmarks, printed after them: name -> measures.
std::map<std::string, Row>& Rows() {
    static std::map<std::string, Row> rows;
    return rows;
}

void Export(benchmark::State& state, ExportFormat format, int scale, bool smooth,
            const char* name) {
    const bool fills = state.range(0) != 0;
    const Document document = FunctionDocument(fills);
    const ApplicationState application;
    Least least;
    ExportResult result;
    for (auto _ : state) {
        const RunTimer timer;
        result = ExportPicture(document, application, nullptr, {format, 1920, 1080, scale, smooth});
        timer.stop(least);
        benchmark::DoNotOptimize(result.bytes.data());
    }
    std::size_t paths = 0;
    for (std::size_t at = result.bytes.find("<path"); at != std::string::npos;
         at = result.bytes.find("<path", at + 1))
        ++paths;
    state.counters["least_ms"] = least.thread;
    state.counters["least_process_ms"] = least.process;
    state.counters["least_wall_ms"] = least.wall;
    state.counters["bytes"] = static_cast<double>(result.bytes.size());
    if (format == ExportFormat::Svg)
        state.counters["paths"] = static_cast<double>(paths);
    Rows()[std::string(fills ? "fills/" : "functions/") + name] = {
        least, static_cast<double>(result.bytes.size()), static_cast<double>(paths)};
}

void BM_ExactPng(benchmark::State& state) {
    Export(state, ExportFormat::Png, 1, false, "1 exact PNG 1x");
}
void BM_Svg(benchmark::State& state) {
    Export(state, ExportFormat::Svg, 1, true, "2 SVG 1x");
}
void BM_Pdf(benchmark::State& state) {
    Export(state, ExportFormat::Pdf, 1, true, "3 PDF 1x");
}
void BM_SmoothPng4x(benchmark::State& state) {
    Export(state, ExportFormat::Png, 4, true, "4 smooth PNG 4x");
}

// The smooth 4x picture, decoded from its PNG once, then only encoded in the timed loop: as the
// export does (in bands on every core), and as one libpng stream, for the sizes.
void EncodingAlone(benchmark::State& state, PngMethod method, const char* name) {
    const bool fills = state.range(0) != 0;
    const ExportResult exported = ExportPicture(FunctionDocument(fills), ApplicationState(),
                                                nullptr, {ExportFormat::Png, 1920, 1080, 4, true});
    const QImage image = QImage::fromData(QByteArray::fromStdString(exported.bytes), "PNG")
                             .convertToFormat(QImage::Format_RGB32);
    Least least;
    std::string bytes;
    for (auto _ : state) {
        const RunTimer timer;
        bytes = EncodePng(PixelRows{reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                    image.width(), image.height(), image.bytesPerLine() / 4},
                          method);
        timer.stop(least);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["least_ms"] = least.thread;
    state.counters["least_process_ms"] = least.process;
    state.counters["least_wall_ms"] = least.wall;
    Rows()[std::string(fills ? "fills/" : "functions/") + name] = {
        least, static_cast<double>(bytes.size()), 0};
}
void BM_SmoothPng4xEncodingAlone(benchmark::State& state) {
    EncodingAlone(state, PngMethod::Banded, "5 of 4: PNG encoding");
}
void BM_SmoothPng4xLibraryEncoding(benchmark::State& state) {
    EncodingAlone(state, PngMethod::Library, "5b same, one libpng stream");
}

// The same export as a BMP, which stores the pixels uncompressed: nearly the painting alone.
void BM_SmoothBmp4x(benchmark::State& state) {
    Export(state, ExportFormat::Bmp, 4, true, "6 of 4: as BMP, no zlib");
}

BENCHMARK(BM_ExactPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Svg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SmoothPng4x)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SmoothPng4xEncodingAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SmoothPng4xLibraryEncoding)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_SmoothBmp4x)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PrintTable() {
    std::printf("\n%-30s %9s %8s %9s %8s %9s %8s %11s %6s\n", "export (least of runs)", "thread ms",
                "ratio", "cpu ms", "ratio", "wall ms", "ratio", "bytes", "paths");
    for (const char* document : {"functions/", "fills/"}) {
        const auto base = Rows().find(std::string(document) + "1 exact PNG 1x");
        if (base == Rows().end())
            continue;
        const Least& unit = base->second.least;
        for (const auto& [name, row] : Rows()) {
            if (name.rfind(document, 0) != 0)
                continue;
            const Least& least = row.least;
            std::printf("%-30s %9.1f %7.2fx %9.1f %7.2fx %9.1f %7.2fx %11.0f %6.0f\n", name.c_str(),
                        least.thread, least.thread / unit.thread, least.process,
                        least.process / unit.process, least.wall, least.wall / unit.wall, row.bytes,
                        row.paths);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const GuiApplicationScope gui;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
