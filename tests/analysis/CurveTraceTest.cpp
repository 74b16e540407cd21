// Tracing: the nearest curve within reach of the pointer, functions and parametric curves,
// domains respected.
#include "analysis/CurveTrace.h"

#include "document/Document.h"
#include "raster/MemoryCanvas.h"
#include "render/CoordinateMapper.h"

#include <cmath>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

struct TraceFixture {
    Document document = DefaultDocument();
    // The default document's settings with a 576 by 344 canvas fix the view, so the pixel
    // distances in the tests depend on it.
    test::MemoryCanvas canvas{576, 344, false};
    CoordinateMapper mapper{document.settings, canvas};

    void add(const char* text, EntryType type = EntryType::Function, const char* domain = "",
             float span = 0.0f) {
        document.record.append(DrawEntry{text, type, FormulaForm::Normal, domain, span});
    }
    // Maps a math point to the pixel where it is drawn, applying the axis transform after the
    // math-to-screen mapping, so pointers placed from it sit on the drawn curve.
    ScreenPoint screen(double x, double y) const {
        return mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
    }
};

TEST(CurveTrace, SnapsToTheNearestCurveWithinReach) {
    TraceFixture fixture;
    fixture.add("sin(x)*3");
    fixture.add("x/2");
    const ScreenPoint onSine = fixture.screen(1, 3 * std::sin(1.0));

    // The pointer is 5 pixels off the sine's point at x = 1; the traced point must keep the
    // curve's exact y and land within 5 pixels of the pointer.
    std::optional<TracedPoint> traced =
        TraceCurves(fixture.document, fixture.mapper, {onSine.x, onSine.y + 5});
    ASSERT_TRUE(traced);
    EXPECT_EQ(traced->entry, 1u);
    EXPECT_EQ(traced->point.y, 3 * std::sin(traced->point.x)) << "the curve's own value";
    EXPECT_LE(std::hypot(traced->onCanvas.x - onSine.x, traced->onCanvas.y - onSine.y - 5), 5.0);

    const ScreenPoint onLine = fixture.screen(-4, -2);
    traced = TraceCurves(fixture.document, fixture.mapper, {onLine.x + 1, onLine.y});
    ASSERT_TRUE(traced);
    EXPECT_EQ(traced->entry, 2u);

    // 60 pixels off the sine is beyond reach, so nothing is traced.
    EXPECT_FALSE(TraceCurves(fixture.document, fixture.mapper, {onSine.x, onSine.y - 60}))
        << "nothing within 8 pixels";
}

TEST(CurveTrace, ParametricCurvesAndDomains) {
    TraceFixture fixture;
    fixture.add("cos(t)*2;sin(t)*2", EntryType::Parametric, "[0,6.3]", 0.01f);
    fixture.add("x", EntryType::Function, "[5,9]");
    const ScreenPoint right = fixture.screen(2, 0);
    // The circle of radius 2 is hit by a pointer 3 pixels right of (2, 0).
    const std::optional<TracedPoint> traced =
        TraceCurves(fixture.document, fixture.mapper, {right.x + 3, right.y});
    ASSERT_TRUE(traced);
    EXPECT_EQ(traced->entry, 1u);
    EXPECT_NEAR(traced->point.x, 2, 1e-3);

    // (1, 1) lies on y = x but outside its domain [5, 9], so nothing is traced there, while (6, 6)
    // inside the domain is traced.
    const ScreenPoint outsideDomain = fixture.screen(1, 1);
    EXPECT_FALSE(TraceCurves(fixture.document, fixture.mapper, outsideDomain));
    const ScreenPoint insideDomain = fixture.screen(6, 6);
    ASSERT_TRUE(TraceCurves(fixture.document, fixture.mapper, insideDomain));
}

} // namespace
} // namespace mivaro
