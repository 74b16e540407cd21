/*
 * Checks StretchInside against the rectangle 0,0 to 100,50 with a table of starts, steps and
 * slacks. Each case expects either an empty stretch or the range of t for which from plus t times
 * step stays inside the rectangle widened by slack. For example, start (10,10) with step (2,0)
 * needs 0 ≤ 10+2t ≤ 100, which gives t from -5 to 45. Start -1e12 with step 1e3 gives t from 1e9
 * to 1e9+0.1.
 */
#include "raster/ScreenRect.h"

#include <cmath>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(StretchInside, ParametersOfTheLineInsideTheRectangle) {
    const ScreenRect rect{0, 0, 100, 50};
    const double nan = std::nan("");
    const struct {
        const char* reason;
        ScreenPoint from;
        ScreenPoint step;
        double slack;
        bool empty;
        double first;
        double last;
    } cases[] = {
        {"across along x", {10, 10}, {2, 0}, 0, false, -5, 45},
        {"backwards", {10, 10}, {-2, 0}, 0, false, -45, 5},
        {"slack widens every side", {10, 10}, {1, 0}, 0.5, false, -10.5, 90.5},
        {"diagonal leaves through the bottom", {0, 0}, {1, 1}, 0, false, 0, 50},
        {"misses above", {10, -1}, {1, 0}, 0, true, 0, 0},
        {"standing still inside", {10, 10}, {0, 0}, 0, false, -HUGE_VAL, HUGE_VAL},
        {"standing still outside", {-10, 10}, {0, 0}, 0, true, 0, 0},
        {"passes a corner diagonally", {-20, 0}, {1, -1}, 0, true, 0, 0},
        {"from far outside", {-1e12, 25}, {1e3, 0}, 0, false, 1e9, 1e9 + 0.1},
        {"not finite start", {nan, 10}, {1, 0}, 0, true, 0, 0},
        {"not finite step", {10, 10}, {HUGE_VAL, 0}, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        const LineStretch stretch = StretchInside(rect, c.from, c.step, c.slack);
        EXPECT_EQ(stretch.empty(), c.empty) << c.reason;
        // The bounds are compared only when both the expectation and the result are non-empty, so
        // a wrong emptiness is reported once, by the check above.
        if (!c.empty && !stretch.empty()) {
            EXPECT_DOUBLE_EQ(stretch.first, c.first) << c.reason;
            EXPECT_DOUBLE_EQ(stretch.last, c.last) << c.reason;
        }
    }
}

} // namespace
} // namespace mivaro
