// Reads arbitrary bytes as a document file and draws whatever parses, settings and record, on a
// small in-memory canvas. The Draw must end by itself or at its monitor's budget: no hang, no
// crash, nothing undefined, and no coordinate beyond the guard box may reach the canvas.
//
// Where the axes can be drawn exactly (no turn, whole or half-pixel positions, spans of a few
// binary digits, an area small enough to step through), DrawAxis must also show what the plain
// walk of ReferenceAxis shows.
#include "document/ApplicationState.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "raster/DrawMonitor.h"
#include "raster/MemoryCanvas.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/AxisCallComparison.h"
#include "render/AxisDrawing.h"
#include "render/NoPictureFiles.h"
#include "render/ReferenceAxis.h"
#include "render/Renderer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Width = 64;
constexpr int Height = 48;
// How many times the Draw may ask to go on: a few hundred thousand units of work.
constexpr int AskBudget = 64;

// Multiples of 1/256 below 2^20: sums and products of them are exact in doubles.
bool IsExactValue(double value) {
    return std::abs(value) < (1 << 20) && std::trunc(value * 256) == value * 256;
}

// Settings whose axis both walks draw with exact arithmetic and the plain one in little time.
bool IsExactlyDrawable(const mivaro::DocumentSettings& s, int index) {
    const double unit = s.unitSize[index];
    const double span = s.tickSpan[index];
    if (s.axisAngle[index] != 0.0 || !IsExactValue(s.origin[0]) || !IsExactValue(s.origin[1]) ||
        std::abs(unit) > 4096 || !IsExactValue(span))
        return false;
    for (const int margin : s.margins)
        if (margin < -4096 || margin > 4096)
            return false;
    // The plain walk steps every unit and every pixel of the area and draws every tick.
    constexpr double Area = 4096 * 2 + Width + Height;
    const double ticks = span > mivaro::Tolerance && unit != 0 ? Area / (span * std::abs(unit)) : 0;
    return ticks < 20000;
}

void CompareWithThePlainWalk(const mivaro::DocumentSettings& settings) {
    for (const mivaro::Axis axis : {mivaro::Axis::X, mivaro::Axis::Y}) {
        if (!IsExactlyDrawable(settings, axis == mivaro::Axis::X ? 0 : 1))
            continue;
        mivaro::test::RecordingCanvas fast(Width, Height);
        mivaro::test::RecordingCanvas plain(Width, Height);
        const mivaro::CoordinateMapper fastMapper(settings, fast);
        const mivaro::CoordinateMapper plainMapper(settings, plain);
        mivaro::DrawMonitor monitor({}, 0);
        mivaro::DrawAxis(fast, fastMapper, settings, axis, monitor);
        mivaro::test::ReferenceAxis(plain, plainMapper, settings, axis).Draw();
        constexpr int Near = 128;
        const std::string difference =
            mivaro::test::FirstDifference(mivaro::test::NearCalls(fast, Width, Height, Near),
                                          mivaro::test::NearCalls(plain, Width, Height, Near));
        if (!difference.empty()) {
            std::fprintf(stderr, "the axes differ from the plain walk: %s\n", difference.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mivaro::Gb18030Codec codec;
    mivaro::ParsedDocument parsed = mivaro::ParseDocumentBytes(
        std::string_view(reinterpret_cast<const char*>(data), size), codec);
    if (parsed.status != mivaro::ParseStatus::Ok)
        return 0;
    mivaro::Document& document = parsed.document;

    mivaro::ApplicationState state;
    state.pictureLibrary = {{"sun", "sun.png"}, {"moon", ""}};
    const mivaro::testing::NoPictureFiles files;
    mivaro::test::MemoryCanvas canvas(Width, Height, true);
    mivaro::Renderer renderer(canvas, document, state, mivaro::RendererHooks{&files, {}});
    int asked = 0;
    renderer.Redraw([&](std::size_t, std::size_t) { return ++asked < AskBudget; });
    if (canvas.farthest > static_cast<long long>(mivaro::GuardBox::Reach) + Width + Height)
        std::abort();

    CompareWithThePlainWalk(document.settings);
    return 0;
}
