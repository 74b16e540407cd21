// The shortcut of CurvePath::lineTo for segments inside the guard box against the plain way of
// clipping every segment, on seeded random points: ordinary ones, ones on and about the sides
// of the guard box, and huge ones up to the largest double (the evaluator hands on finite values
// only).
#include "render/CurvePath.h"

#include "document/Document.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace mivaro {
namespace {

using test::RecordingCanvas;

constexpr int Width = 640;
constexpr int Height = 480;

// A math value whose screen coordinate (unit 1, origin in the middle) is of one of the kinds
// the shortcut must tell apart.
double RandomValue(std::mt19937_64& random, double guardLow, double guardHigh, double middle) {
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double sides[] = {guardLow, guardHigh};
    const double nudges[] = {-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5};
    switch (kind(random)) {
    case 0:
    case 1:
    case 2:
        return 400.0 * unit(random); // on or near the canvas
    case 3: {
        // Within a pixel and a half of a side of the guard box, in screen coordinates.
        const double side = sides[std::uniform_int_distribution<int>(0, 1)(random)];
        const double nudge = nudges[std::uniform_int_distribution<int>(0, 6)(random)];
        return side + nudge - middle;
    }
    case 4:
        return std::ldexp(unit(random), std::uniform_int_distribution<int>(28, 40)(random));
    case 5:
        return std::ldexp(unit(random), std::uniform_int_distribution<int>(395, 1000)(random));
    case 6: {
        const double special[] = {std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(), 0x1p400, -0x1p400,
                                  std::nextafter(0x1p400, 0.0)};
        return special[std::uniform_int_distribution<int>(0, 4)(random)];
    }
    default:
        return unit(random) * 1e12;
    }
}

TEST(CurvePath, ShortcutDrawsWhatTheClippingDraws) {
    const struct {
        const char* reason;
        std::array<double, 2> angles;
    } cases[] = {
        {"upright", {0, 0}},
        {"rotated", {30, 30}},
        {"skewed", {10, 55}},
    };
    std::mt19937_64 random(1905);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Document document = DefaultDocument();
        document.settings.unitSize = {1, 1};
        document.settings.axisAngle = c.angles;
        RecordingCanvas shortcut(Width, Height);
        RecordingCanvas clipped(Width, Height);
        const CoordinateMapper mapper(document.settings, shortcut);
        const GuardBox guard = GuardBox::Around(shortcut);
        CurvePath fast(shortcut, mapper);
        CurvePath plain(clipped, mapper);
        std::size_t lines = 0;
        for (int i = 0; i < 20000; ++i) {
            const double x = RandomValue(random, guard.left, guard.right, Width / 2.0);
            // Screen y grows downwards: the math value of screen row r is middle - r.
            const double y = -RandomValue(random, guard.top, guard.bottom, Height / 2.0);
            const bool function = i % 2 == 0;
            const CurvePoint point =
                function ? fast.functionPoint(std::round(mapper.MathToScreenX(x)), y)
                         : fast.mathPoint(x, y);
            if (i % 50 == 0) {
                fast.moveTo(point);
                plain.moveTo(point);
            } else {
                fast.lineTo(point);
                plain.clippedLineTo(point);
            }
            ASSERT_EQ(shortcut.lines.size(), clipped.lines.size()) << "point " << i;
            if (!shortcut.lines.empty()) {
                ASSERT_EQ(shortcut.lines.back(), clipped.lines.back()) << "point " << i;
            }
            lines = shortcut.lines.size();
        }
        EXPECT_GT(lines, 5000u) << "many segments reach the canvas";
    }
}

} // namespace
} // namespace mivaro
