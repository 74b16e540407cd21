/*
 * Checks that ClipSegment and ClipPolygon cut segments and polygons to a GuardBox, and that
 * DrawSegment on a MemoryCanvas paints the same pixels whether a segment's far end is huge or
 * near. ClipSegment rewrites its two points in place and returns false when nothing of the segment
 * is left, including when an end is infinite or not a number. ClipPolygon returns the clipped
 * vertices, or an empty vector in those same cases.
 */
#include "raster/SegmentClipping.h"

#include "raster/MemoryCanvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace mivaro {
namespace {

using test::MemoryCanvas;

// The results below show the box spans x from -100 to 200 and y from -50 to 150, edges included,
// since points lying on them come back unchanged.
const GuardBox Box{-100.0, -50.0, 200.0, 150.0};

TEST(SegmentClipping, SegmentsInsideAreLeftAsTheyAre) {
    ScreenPoint from{-100.0, 3.25};
    ScreenPoint to{199.5, 150.0};
    ASSERT_TRUE(ClipSegment(Box, from, to));
    EXPECT_EQ(from, (ScreenPoint{-100.0, 3.25}));
    EXPECT_EQ(to, (ScreenPoint{199.5, 150.0}));
}

// The line from (1e12, 0) to (-1e12, 100) has y = 100·(1e12 − x)/2e12. At x = 200 that is just
// under 50 and at x = -100 just over 50, which the expected values compute exactly.
TEST(SegmentClipping, FarEndsAreCutOnTheLineKeepingTheDirection) {
    ScreenPoint from{1e12, 0.0};
    ScreenPoint to{-1e12, 100.0};
    ASSERT_TRUE(ClipSegment(Box, from, to));
    EXPECT_DOUBLE_EQ(from.x, 200.0);
    EXPECT_NEAR(from.y, 100.0 * (1e12 - 200.0) / 2e12, 1e-6);
    EXPECT_DOUBLE_EQ(to.x, -100.0);
    EXPECT_NEAR(to.y, 100.0 * (1e12 + 100.0) / 2e12, 1e-6);
}

TEST(SegmentClipping, NothingLeft) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* reason;
        ScreenPoint from, to;
    } cases[] = {
        {"wholly beside the box", {300.0, 0.0}, {1e300, 0.0}},
        {"passes a corner", {150.0, -1e6}, {1e6, 100.0}},
        {"infinite end", {0.0, 0.0}, {infinity, 0.0}},
        {"not a number", {nan, 0.0}, {1.0, 1.0}},
    };
    // Copies are taken because ClipSegment takes its points by reference and the case table is
    // const.
    for (const auto& c : cases) {
        ScreenPoint from = c.from;
        ScreenPoint to = c.to;
        EXPECT_FALSE(ClipSegment(Box, from, to)) << c.reason;
    }
}

TEST(SegmentClipping, AFarEndChangesNoPixelOnTheCanvas) {
    MemoryCanvas far(100, 60, true);
    far.setPenColour(0);
    // This segment has the same slope of 1/3 as the near one below, but its end is 3e15 away, so
    // the clipped part must rasterise to the same pixels.
    DrawSegment(far, {0.0, 0.0}, {3e15, 1e15});
    MemoryCanvas near(100, 60, true);
    near.setPenColour(0);
    DrawSegment(near, {0.0, 0.0}, {300.0, 100.0});
    int painted = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            EXPECT_EQ(far.pixel(x, y), near.pixel(x, y)) << x << "," << y;
            painted += near.pixel(x, y) == 0;
        }
    // A slope of 1/3 across 100 columns gives one pixel per column, with y from 0 to 33 and all
    // inside the 60 rows: 100 pixels.
    EXPECT_EQ(painted, 100);
}

TEST(SegmentClipping, TwoFarEndsStayOnTheLine) {
    MemoryCanvas canvas(100, 60, true);
    canvas.setPenColour(0);
    // Both ends lie on y = x/3 + 10 at a distance of 3e15. Integers of that size are still exact
    // in a double, so the offset of 10 survives in the ends and must show in every column.
    DrawSegment(canvas, {-3e15, -1e15 + 10}, {3e15, 1e15 + 10});
    for (int x = 0; x < 100; ++x) {
        std::vector<int> column;
        for (int y = 0; y < 60; ++y)
            if (canvas.pixel(x, y) == 0)
                column.push_back(y);
        ASSERT_EQ(column.size(), 1u) << x;
        EXPECT_NEAR(column[0], x / 3.0 + 10, 1.0) << x;
    }
}

// The wide rectangle is cut only in x, to -100 and 200, and keeps its vertex order. A polygon
// wholly outside the box, or one with an infinite vertex, gives no vertices.
TEST(SegmentClipping, PolygonsAreCutToTheBox) {
    const ScreenPoint inside[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(ClipPolygon(Box, inside),
              std::vector<ScreenPoint>(std::begin(inside), std::end(inside)));

    const ScreenPoint wide[] = {{-1e9, 0}, {1e9, 0}, {1e9, 10}, {-1e9, 10}};
    EXPECT_EQ(ClipPolygon(Box, wide),
              (std::vector<ScreenPoint>{{-100, 0}, {200, 0}, {200, 10}, {-100, 10}}));

    const ScreenPoint outside[] = {{1e9, 0}, {2e9, 0}, {2e9, 10}};
    EXPECT_TRUE(ClipPolygon(Box, outside).empty());
    const ScreenPoint notFinite[] = {{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {0, 1}};
    EXPECT_TRUE(ClipPolygon(Box, notFinite).empty());
}

} // namespace
} // namespace mivaro
