// DrawAxis jumps over the parts of a large drawing area that are off the canvas and computes far
// end points; the plain walk of ReferenceAxis steps through all of it. On random settings both
// must show the same on and near the canvas.
#include "AxisCallComparison.h"
#include "ReferenceAxis.h"
#include "document/Document.h"
#include "raster/DrawMonitor.h"
#include "raster/RecordingCanvas.h"
#include "render/AxisDrawing.h"

#include <gtest/gtest.h>
#include <random>

namespace mivaro {
namespace {

using test::RecordingCanvas;

constexpr int Width = 120;
constexpr int Height = 90;
// Calls anchored further off the canvas than this show nothing and may be left out.
constexpr int Near = 128;

template <typename T> T Pick(std::mt19937& random, std::initializer_list<T> values) {
    std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
    return values.begin()[index(random)];
}

DocumentSettings RandomSettings(std::mt19937& random) {
    DocumentSettings settings = DefaultDocument().settings;
    std::uniform_real_distribution<double> anyAngle(-360, 360);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_int_distribution<int> margin(-3000, 40);
    for (int i = 0; i < 2; ++i) {
        settings.axisAngle[i] = Pick(random, {0.0, 0.0, 30.0, 90.0, -45.0, 180.0, 12.5, -1.0});
        if (settings.axisAngle[i] == -1.0)
            settings.axisAngle[i] = anyAngle(random);
        settings.origin[i] = Pick(random, {0, 1, 2}) == 0 ? 0.0 : place(random);
        settings.unitSize[i] = Pick(random, {1, 2, 3, 7, 20, 33, 150, 2500, -1, -20, 0});
        settings.tickSpan[i] = Pick(random, {1.0, 0.5, 2.0, 0.25, 3.0, 0.3, 1.5, 0.0, -1.0, 10.0});
        settings.labelSpan[i] = Pick(random, {1, 2, 0, 5, -3});
        settings.drawArrow[i] = Pick(random, {true, false});
        settings.axisLabel[i] = Pick(random, {"x", "时间", ""});
    }
    for (int& m : settings.margins)
        m = Pick(random, {0, 1}) == 0 ? Pick(random, {5, 0, 40}) : margin(random);
    return settings;
}

TEST(AxisReference, JumpsAndComputedEndsShowTheSameAsThePlainWalk) {
    std::mt19937 random(20240611);
    int jumped = 0;
    for (int round = 0; round < 400; ++round) {
        const DocumentSettings settings = RandomSettings(random);
        for (const Axis axis : {Axis::X, Axis::Y}) {
            RecordingCanvas fast(Width, Height);
            RecordingCanvas plain(Width, Height);
            const CoordinateMapper fastMapper(settings, fast);
            const CoordinateMapper plainMapper(settings, plain);
            DrawMonitor monitor({}, 0);
            DrawAxis(fast, fastMapper, settings, axis, monitor);
            test::ReferenceAxis(plain, plainMapper, settings, axis).Draw();
            ASSERT_EQ(test::FirstDifference(test::NearCalls(fast, Width, Height, Near),
                                            test::NearCalls(plain, Width, Height, Near)),
                      "")
                << "round " << round << (axis == Axis::X ? ", x" : ", y") << " axis";
            jumped +=
                fast.lines.size() + fast.texts.size() < plain.lines.size() + plain.texts.size();
        }
    }
    EXPECT_GT(jumped, 50) << "the settings should often reach far beyond the canvas";
}

} // namespace
} // namespace mivaro
