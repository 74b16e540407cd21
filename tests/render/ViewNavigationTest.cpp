#include "render/ViewNavigation.h"

#include "document/Document.h"
#include "raster/RecordingCanvas.h"
#include "render/CoordinateMapper.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace mivaro {
namespace {

using test::RecordingCanvas;

struct ViewFixture : ::testing::Test {
    DocumentSettings settings = DefaultDocument().settings;
    RecordingCanvas canvas{801, 600};
    CoordinateMapper mapper{settings, canvas};

    // Where a math point lies on the canvas with the settings as they are now.
    ScreenPoint Place(ScreenPoint math) const {
        return mapper.ApplyAxisTransform(
            {mapper.MathToScreenX(math.x), mapper.MathToScreenY(math.y)});
    }
    ScreenPoint MathAt(ScreenPoint point) const {
        const ScreenPoint untransformed = mapper.RemoveAxisTransform(point);
        return {mapper.ScreenToMathX(untransformed.x), mapper.ScreenToMathY(untransformed.y)};
    }
};

TEST(ZoomedUnit, StepsByAQuarterAtLeastOnePixelWithinTheLimits) {
    struct Row {
        const char* name;
        int unit;
        bool in;
        std::optional<int> expected;
    };
    const Row rows[] = {
        {"one in grows by a pixel", 1, true, 2},
        {"two in grows by a pixel", 2, true, 3},
        {"twenty in", 20, true, 25},
        {"twenty out", 20, false, 16},
        {"one out stays", 1, false, 1},
        {"two out", 2, false, 2},
        {"three out", 3, false, 2},
        {"up to the limit", 800'000, true, 1'000'000},
        {"past the limit", 999'999, true, std::nullopt},
        {"down from past the limit", 2'000'000, false, 1'600'000},
        {"a zero unit does not zoom", 0, true, std::nullopt},
        {"a negative unit does not zoom", -5, false, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZoomedUnit(row.unit, row.in), row.expected) << row.name;
}

TEST_F(ViewFixture, ThePointUnderThePointerStaysWithinHalfAPixel) {
    struct Axes {
        const char* name;
        double x, y;
    };
    const Axes axes[] = {
        {"upright", 0, 0}, {"rotated", 30, 30}, {"skewed", 0, 25}, {"rotated and skewed", -40, 15}};
    const int units[] = {1, 20, 999'999};
    const ScreenPoint pointers[] = {{0, 0}, {800, 0}, {0, 599}, {800, 599}, {400, 300}};
    const std::array<double, 2> origins[] = {{0, 0}, {-37.25, 112.5}};
    for (const Axes& axis : axes)
        for (const int unit : units)
            for (const ScreenPoint pointer : pointers)
                for (const auto& origin : origins)
                    for (const int notches : {1, 3, -1, -2}) {
                        settings.axisAngle = {axis.x, axis.y};
                        settings.unitSize = {unit, unit};
                        settings.origin = origin;
                        const ScreenPoint math = MathAt(pointer);
                        const std::optional<ViewPlacement> view =
                            ZoomAbout(mapper, settings, pointer, notches);
                        const std::string row =
                            std::string(axis.name) + " unit " + std::to_string(unit) + " notches " +
                            std::to_string(notches) + " at " + std::to_string(pointer.x) + "," +
                            std::to_string(pointer.y);
                        if (unit == 999'999 && notches > 0) {
                            EXPECT_FALSE(view) << row;
                            continue;
                        }
                        if (unit == 1 && notches < 0) {
                            EXPECT_FALSE(view) << row;
                            continue;
                        }
                        ASSERT_TRUE(view) << row;
                        EXPECT_EQ(notches > 0, view->unitSize[0] > unit) << row;
                        settings.unitSize = view->unitSize;
                        settings.origin = view->origin;
                        const ScreenPoint after = Place(math);
                        EXPECT_LE(std::abs(after.x - pointer.x), 0.5) << row;
                        EXPECT_LE(std::abs(after.y - pointer.y), 0.5) << row;
                    }
}

TEST_F(ViewFixture, NotchesStepOneAfterAnotherAndStopAtTheLimit) {
    settings.unitSize = {20, 40};
    const ScreenPoint centre = mapper.ScreenOrigin();
    EXPECT_EQ(ZoomAbout(mapper, settings, centre, 3)->unitSize, (std::array<int, 2>{39, 79}));
    EXPECT_EQ(ZoomAbout(mapper, settings, centre, -2)->unitSize, (std::array<int, 2>{13, 26}));
    // Zooming about the origin itself leaves the origin where it is.
    EXPECT_EQ(ZoomAbout(mapper, settings, centre, 1)->origin, settings.origin);

    // Each axis keeps its own size: at the bottom only the larger one still shrinks, and the
    // rounding holds two pixels at two.
    settings.unitSize = {1, 3};
    EXPECT_EQ(ZoomAbout(mapper, settings, centre, -5)->unitSize, (std::array<int, 2>{1, 2}));
    settings.unitSize = {1, 1};
    EXPECT_FALSE(ZoomAbout(mapper, settings, centre, -1));

    // Going in stops before the step that would pass the limit.
    settings.unitSize = {640'000, 20};
    EXPECT_EQ(ZoomAbout(mapper, settings, centre, 4)->unitSize,
              (std::array<int, 2>{1'000'000, 31}));
}

TEST_F(ViewFixture, ParallelAxesZoomAboutTheOrigin) {
    settings.axisAngle = {30, 120};
    settings.origin = {5, 6};
    const std::optional<ViewPlacement> view = ZoomAbout(mapper, settings, {10, 10}, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->unitSize, (std::array<int, 2>{25, 25}));
    EXPECT_EQ(view->origin, settings.origin);
    EXPECT_FALSE(CoordinatesUnder(mapper, settings, {10, 10}));
}

TEST_F(ViewFixture, AnOriginThatWouldNotBeFiniteRefusesTheStep) {
    settings.origin = {std::numeric_limits<double>::max(), 0};
    EXPECT_FALSE(PanBy(settings, std::numeric_limits<double>::max(), 0));
    settings.origin = {1.7e308, 0};
    settings.unitSize = {800'000, 800'000};
    EXPECT_FALSE(ZoomAbout(mapper, settings, {0, 0}, 1));
}

TEST_F(ViewFixture, APanMovesTheOriginByTheDragAndEveryPointWithIt) {
    settings.axisAngle = {30, 10};
    settings.origin = {1.5, -2};
    const ScreenPoint before = Place({3, 4});
    const std::optional<ViewPlacement> view = PanBy(settings, 17, -9);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->origin, (std::array<double, 2>{18.5, -11}));
    EXPECT_EQ(view->unitSize, settings.unitSize);
    settings.origin = view->origin;
    const ScreenPoint after = Place({3, 4});
    EXPECT_NEAR(after.x - before.x, 17, 1e-9);
    EXPECT_NEAR(after.y - before.y, -9, 1e-9);
    EXPECT_FALSE(PanBy(settings, 0, 0));
}

TEST(WheelNotches, SmallTurnsAddUpToNotches) {
    WheelNotches wheel;
    EXPECT_EQ(wheel.add(120), 1);
    EXPECT_EQ(wheel.add(360), 3);
    EXPECT_EQ(wheel.add(-240), -2);
    EXPECT_EQ(wheel.add(40), 0);
    EXPECT_EQ(wheel.add(40), 0);
    EXPECT_EQ(wheel.add(50), 1);
    // The 10 left over are forgotten when the wheel turns back.
    EXPECT_EQ(wheel.add(-110), 0);
    EXPECT_EQ(wheel.add(-10), -1);
}

TEST_F(ViewFixture, TheReadoutShowsWhatOnePixelResolves) {
    struct Row {
        const char* name;
        std::array<int, 2> unit;
        std::array<double, 2> angles;
        ScreenPoint point;
        const char* x;
        const char* y;
    };
    // The canvas centre is (400.5, 300).
    const Row rows[] = {
        {"twenty pixels, two decimals", {20, 20}, {0, 0}, {425.5, 370}, "1.25", "-3.5"},
        {"one pixel, whole numbers", {1, 1}, {0, 0}, {403, 290}, "3", "10"},
        {"each axis its own", {3, 150}, {0, 0}, {401, 299}, "0.2", "0.007"},
        {"rotated axes", {20, 20}, {90, 90}, {400.5, 280}, "1", "0"},
    };
    for (const Row& row : rows) {
        settings.unitSize = row.unit;
        settings.axisAngle = row.angles;
        const std::optional<PointerCoordinates> text =
            CoordinatesUnder(mapper, settings, row.point);
        ASSERT_TRUE(text) << row.name;
        EXPECT_EQ(text->x, row.x) << row.name;
        EXPECT_EQ(text->y, row.y) << row.name;
    }
}

TEST(VisibleRanges, TheCanvasCornersGiveTheRangesRoundedLikeTheReadout) {
    struct Row {
        const char* name;
        std::array<int, 2> unit;
        std::array<double, 2> origin;
        std::array<double, 2> angles;
        std::array<const char*, 4> expected; // x from, x to, y from, y to
    };
    // An 800 x 600 canvas: the origin at (400, 300) unless moved.
    const Row rows[] = {
        {"the defaults", {20, 20}, {0, 0}, {0, 0}, {"-20", "20", "-15", "15"}},
        {"each axis its own unit", {40, 10}, {0, 0}, {0, 0}, {"-10", "10", "-30", "30"}},
        {"origin moved right and down", {20, 20}, {100, 60}, {0, 0}, {"-25", "15", "-12", "18"}},
        {"a third of a unit resolves", {3, 3}, {0, 0}, {0, 0}, {"-133.3", "133.3", "-100", "100"}},
        {"axes turned a quarter", {20, 20}, {0, 0}, {90, 90}, {"-15", "15", "-20", "20"}},
    };
    DocumentSettings settings = DefaultDocument().settings;
    test::RecordingCanvas canvas{800, 600};
    const CoordinateMapper mapper{settings, canvas};
    for (const Row& row : rows) {
        settings.unitSize = row.unit;
        settings.origin = row.origin;
        settings.axisAngle = row.angles;
        const std::optional<VisibleRanges> ranges = VisibleRangesOf(mapper, settings, 800, 600);
        ASSERT_TRUE(ranges) << row.name;
        EXPECT_EQ(
            (std::array<std::string, 4>{ranges->xFrom, ranges->xTo, ranges->yFrom, ranges->yTo}),
            (std::array<std::string, 4>{row.expected[0], row.expected[1], row.expected[2],
                                        row.expected[3]}))
            << row.name;
    }
    settings.axisAngle = {90, 0};
    EXPECT_FALSE(VisibleRangesOf(mapper, settings, 800, 600)) << "parallel axes";
}

} // namespace
} // namespace mivaro
