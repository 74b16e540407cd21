/*
 * Tests the mapping between math and screen coordinates: the canvas centre plus origin setting,
 * the unit size, the axis transform that turns the x and y axes by their own angles, its inverse,
 * the drawing area inside the margins, and the pixel conversions. The fixture builds a mapper once
 * and then changes settings or canvas size, and the tests expect later calls to follow those
 * changes. The terms taken once by CurrentAxisTransform and CurrentScale are checked bit for bit
 * against the mapper's calls on random input. StepsInsideDrawingArea is checked against a loop
 * that steps point by point. The sample range is checked only after UpdateSampleRange.
 */
#include "render/CoordinateMapper.h"

#include "document/Document.h"
#include "raster/PixelConversion.h"
#include "raster/RecordingCanvas.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

namespace mivaro {
namespace {

using test::RecordingCanvas;

// Tolerance for results that pass through sines and cosines; the other tests compare exactly,
// since their arithmetic stays on exact values.
constexpr double Near = 1e-6;

struct MapperFixture : ::testing::Test {
    // Declaration order matters: settings and canvas are built before the mapper that is given
    // them.
    DocumentSettings settings = DefaultDocument().settings;
    RecordingCanvas canvas{576, 344};
    CoordinateMapper mapper{settings, canvas};

    // The full path of a math point: scale and shift into screen coordinates, then the axis
    // transform around the screen origin.
    ScreenPoint Place(double x, double y) const {
        return mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
    }
};

// Angles become radians through the decimal 3.1415926535, so results differ slightly from those
// computed with M_PI.
TEST(PiConstant, IsTheProgramsDecimalValue) {
    EXPECT_EQ(DegreesToRadians(180.0), 3.1415926535);
    EXPECT_NE(DegreesToRadians(180.0), M_PI);
}

// The origin sits at 576/2 and 344/2. A unit is 20 pixels and screen y grows downwards, so (1,1)
// lands at 288+20 and 172-20. Going back, (298-288)/20 gives 0.5.
TEST_F(MapperFixture, DefaultsPutTheOriginAtTheCentre) {
    EXPECT_EQ(mapper.ScreenOrigin(), (ScreenPoint{288, 172}));
    EXPECT_EQ(Place(0, 0), (ScreenPoint{288, 172}));
    EXPECT_EQ(Place(1, 1), (ScreenPoint{308, 152}));
    EXPECT_EQ(mapper.ScreenToMathX(298), 0.5);
    EXPECT_EQ(mapper.ScreenToMathY(152), 1.0);
    EXPECT_FALSE(mapper.HasAxisTransform());
}

// The resize happens after the mapper is built: 575/2 gives 287.5, which truncates to pixel 287.
TEST_F(MapperFixture, OddWidthPutsTheOriginOnAHalfPixel) {
    canvas.resize(575, 344);
    EXPECT_EQ(mapper.ScreenOrigin().x, 287.5);
    EXPECT_EQ(TruncateToPixel(mapper.MathToScreenX(0)), 287);
}

// The origin setting shifts the centre by (10,-4) pixels to (298,168); then a unit is 8 right and
// 5 up, giving 288+10+8=306 and 172-4-5=163.
TEST_F(MapperFixture, ReadsTheSettingsAtEveryCall) {
    settings.origin = {10, -4};
    settings.unitSize = {8, 5};
    EXPECT_EQ(Place(1, 1), (ScreenPoint{306, 163}));
    EXPECT_EQ(mapper.ScreenToMathX(306), 1.0);
    EXPECT_EQ(mapper.ScreenToMathY(163), 1.0);
}

// RemoveAxisTransform gives back the screen point before the transform, (308,172), not the math
// point.
TEST_F(MapperFixture, RotationByNinetyTurnsTheXAxisUp) {
    settings.axisAngle = {90, 90};
    const ScreenPoint onXAxis = Place(1, 0);
    EXPECT_NEAR(onXAxis.x, 288, Near);
    EXPECT_NEAR(onXAxis.y, 152, Near);
    const ScreenPoint back = mapper.RemoveAxisTransform(onXAxis);
    EXPECT_NEAR(back.x, 308, Near);
    EXPECT_NEAR(back.y, 172, Near);
}

// The x angle of 0 leaves the x axis flat. The y angle of 30 leans one y unit 20·sin 30 = 10 to
// the left, and it rises 20·cos 30.
TEST_F(MapperFixture, SkewLeansTheYAxisAndKeepsTheXAxis) {
    settings.axisAngle = {0, 30};
    const ScreenPoint onXAxis = Place(1, 0);
    EXPECT_NEAR(onXAxis.x, 308, Near);
    EXPECT_NEAR(onXAxis.y, 172, Near);
    const ScreenPoint onYAxis = Place(0, 1);
    EXPECT_NEAR(onYAxis.x, 288 - 10, Near); // 20 * sin 30 to the left
    EXPECT_NEAR(onYAxis.y, 172 - 20 * std::cos(DegreesToRadians(30)), Near);
}

// reason labels the case; a1 and a2 are the x-axis and y-axis angles in degrees.
struct AngleCase {
    const char* reason;
    double a1;
    double a2;
};
// A case shows as its reason in test names and messages, not as its bytes.
void PrintTo(const AngleCase& c, std::ostream* out) {
    *out << c.reason;
}

// Each parameter gets a fresh fixture, so angle changes do not leak between cases.
class TransformRoundTrip : public MapperFixture, public ::testing::WithParamInterface<AngleCase> {};

// The shifted origin and points far off the canvas check the inverse away from the centre, not
// just near it.
TEST_P(TransformRoundTrip, RemoveUndoesApply) {
    settings.axisAngle = {GetParam().a1, GetParam().a2};
    settings.origin = {13.5, -7};
    for (const ScreenPoint p :
         {ScreenPoint{0, 0}, ScreenPoint{400.25, 17}, ScreenPoint{-90, 900}}) {
        const ScreenPoint back = mapper.RemoveAxisTransform(mapper.ApplyAxisTransform(p));
        EXPECT_NEAR(back.x, p.x, Near) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, Near) << p.x << "," << p.y;
    }
}

// The last case uses angles beyond a full turn, so that angles are not assumed to lie in
// -360..360.
INSTANTIATE_TEST_SUITE_P(Angles, TransformRoundTrip,
                         ::testing::Values(AngleCase{"none", 0, 0}, AngleCase{"rotation", 30, 30},
                                           AngleCase{"skew", 0, 30},
                                           AngleCase{"skew both", -20, 45},
                                           AngleCase{"large angles", 400, -300}),
                         [](const auto& info) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so "skew both" becomes "skew_both".
                             std::string name = info.param.reason;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The transform with its sines and cosines taken once gives, to the bit, what the plain formula
// gives with them taken for every point.
TEST_F(MapperFixture, TransformTakenOnceMatchesThePlainFormulaBitForBit) {
    // The transform written out: dx points right and dy up from the origin. The x axis runs along
    // (cos a1, sin a1) and the y axis along (-sin a2, cos a2), and the result goes back to screen
    // y by subtracting from origin.y.
    const auto plain = [&](ScreenPoint point) {
        const ScreenPoint origin = mapper.ScreenOrigin();
        const double a1 = DegreesToRadians(settings.axisAngle[0]);
        const double a2 = DegreesToRadians(settings.axisAngle[1]);
        const double dx = point.x - origin.x;
        const double dy = origin.y - point.y;
        return ScreenPoint{dx * std::cos(a1) - dy * std::sin(a2) + origin.x,
                           origin.y - (dx * std::sin(a1) + dy * std::cos(a2))};
    };
    // Compares the bit patterns, so 0.0 and -0.0 count as different here, while EXPECT_EQ would
    // take them as equal.
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> offset(-1e4, 1e4);
    // With ldexp, the points range from tiny values to about 1e4·2^60, far outside any canvas.
    std::uniform_int_distribution<int> exponent(-30, 60);
    for (int round = 0; round < 200; ++round) {
        // Every third round sets the y angle to 0, where its sine is exactly zero.
        settings.axisAngle = {angle(random), round % 3 == 0 ? 0.0 : angle(random)};
        settings.origin = {offset(random) / 7, offset(random) / 3};
        // Canvas sizes run from 1 to 2000 by 1 to 1200; odd sizes put the origin on a half pixel.
        canvas.resize(1 + round * 13 % 2000, 1 + round * 7 % 1200);
        // Taken after this round's settings and resize, so both the cached terms and the mapper's
        // own call see the same state.
        const AxisTransformTerms transform = mapper.CurrentAxisTransform();
        for (int i = 0; i < 50; ++i) {
            const ScreenPoint point{std::ldexp(offset(random), exponent(random)),
                                    std::ldexp(offset(random), exponent(random))};
            const ScreenPoint expected = plain(point);
            for (const ScreenPoint got : {transform.Apply(point), mapper.ApplyAxisTransform(point)})
                ASSERT_TRUE(sameBits(got.x, expected.x) && sameBits(got.y, expected.y))
                    << "angles " << settings.axisAngle[0] << ", " << settings.axisAngle[1]
                    << " point " << point.x << ", " << point.y;
        }
    }
}

// The conversions read once give, to the bit, what the mapper's calls give, odd sizes, zero and
// negative units and values far beyond the canvas included.
TEST_F(MapperFixture, ScaleTakenOnceMatchesTheMapperBitForBit) {
    // Same bit comparison as above, so a sign of zero that differs fails the test.
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937_64 random(1919);
    std::uniform_real_distribution<double> offset(-1e4, 1e4);
    std::uniform_int_distribution<int> unit(-300, 300);
    std::uniform_int_distribution<int> exponent(-30, 300);
    for (int round = 0; round < 200; ++round) {
        settings.origin = {offset(random) / 7, offset(random) / 3};
        // Every tenth x unit and every seventh y unit is zero, and the other units may be
        // negative.
        settings.unitSize = {round % 10 == 0 ? 0 : unit(random), round % 7 == 0 ? 0 : unit(random)};
        canvas.resize(1 + round * 13 % 2000, 1 + round * 7 % 1200);
        const ScaleTerms scale = mapper.CurrentScale();
        for (int i = 0; i < 50; ++i) {
            // Exponents up to 300 give values near 1e94, still finite after multiplying by a unit
            // of 300.
            const double value = std::ldexp(offset(random), exponent(random));
            ASSERT_TRUE(sameBits(scale.MathToScreenX(value), mapper.MathToScreenX(value)) &&
                        sameBits(scale.MathToScreenY(value), mapper.MathToScreenY(value)) &&
                        sameBits(scale.ScreenToMathX(value), mapper.ScreenToMathX(value)))
                << "units " << settings.unitSize[0] << ", " << settings.unitSize[1] << " value "
                << value;
        }
    }
}

// With the x axis turned to 90 and the y axis at 0, both axes point up and the transform cannot be
// inverted; the result is (0,0), not infinities or NaN.
TEST_F(MapperFixture, ParallelAxesGiveZeroWithoutFailing) {
    settings.axisAngle = {90, 0};
    EXPECT_EQ(mapper.RemoveAxisTransform({300, 100}), (ScreenPoint{0, 0}));
    mapper.UpdateSampleRange();
    EXPECT_EQ(mapper.sampleRange(), (SampleRange{0, 0}));
}

// Before any update the range is {0,0}. After an update it spans the drawing area, 5 to 576-5 with
// the default margins. A 45 degree rotation widens it past both sides of the canvas.
TEST_F(MapperFixture, SampleRangeCoversTheDrawingArea) {
    EXPECT_EQ(mapper.sampleRange(), (SampleRange{0, 0})) << "not computed before the first update";
    mapper.UpdateSampleRange();
    EXPECT_EQ(mapper.sampleRange(), (SampleRange{5, 571}));

    settings.axisAngle = {45, 45};
    mapper.UpdateSampleRange();
    EXPECT_LT(mapper.sampleRange().xmin, 0);
    EXPECT_GT(mapper.sampleRange().xmax, 576);
}

// The default area is 5..571 by 5..339, and its borders count as inside. Points within the
// tolerance outside also count as inside. NaN and infinite coordinates are always outside.
TEST_F(MapperFixture, DrawingAreaBorderCountsAsInside) {
    struct Case {
        ScreenPoint point;
        bool outside;
    };
    const Case cases[] = {
        {{5, 100}, false},           {{4.5, 100}, true},
        {{571, 100}, false},         {{571.5, 100}, true},
        {{100, 5}, false},           {{100, 4.9}, true},
        {{100, 339}, false},         {{100, 339.2}, true},
        {{4.99999995, 5}, false}, // within the tolerance
        {{std::nan(""), 100}, true}, {{100, std::nan("")}, true},
        {{HUGE_VAL, 100}, true},     {{100, -HUGE_VAL}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapper.IsOutsideDrawingArea(c.point), c.outside) << c.point.x << "," << c.point.y;
}

// INT_MIN margins put the left side at about -2.147e9, so -2e9 is inside and -3e9 is outside.
// 576-INT_MIN is computed in double without int overflow.
TEST_F(MapperFixture, MarginsAtTheIntLimitsGiveAnAreaWithoutOverflow) {
    settings.margins = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    EXPECT_FALSE(mapper.IsOutsideDrawingArea({-2e9, 2e9}));
    EXPECT_TRUE(mapper.IsOutsideDrawingArea({-3e9, 0}));
    mapper.UpdateSampleRange();
    EXPECT_EQ(mapper.sampleRange(), (SampleRange{INT_MIN, 576.0 - INT_MIN}));

    // INT_MAX margins put the right side far left of the left side, an area that contains nothing.
    settings.margins = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    EXPECT_EQ(mapper.DrawingArea().right, 576.0 - INT_MAX);
    EXPECT_TRUE(mapper.IsOutsideDrawingArea({0, 0})) << "an empty area";
}

// The plain count: step until a step leaves the drawing area.
double SteppedInside(const CoordinateMapper& mapper, ScreenPoint from, ScreenPoint step) {
    // Counts the steps that stay inside, stopping at the first one outside; the start itself is
    // not tested.
    double steps = 0;
    while (!mapper.IsOutsideDrawingArea(from + (steps + 1) * step))
        ++steps;
    return steps;
}

TEST_F(MapperFixture, StepsInsideTheDrawingAreaAreCountedAsByStepping) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-800, 800);
    std::uniform_real_distribution<double> turn(0, 2 * Pi);
    std::uniform_int_distribution<int> margin(-600, 60);
    const double lengths[] = {1.0, 0.37, 3.0, 20.0, 333.0};
    for (int round = 0; round < 2000; ++round) {
        for (int& m : settings.margins)
            m = margin(random);
        // Some starts and steps on whole pixels, so that steps land on the border exactly.
        const bool whole = round % 2 == 0;
        // Even rounds step by quarter turns: round%8 is 0, 2, 4 or 6, which gives 0 to 3 quarters.
        const double angle = whole ? Pi / 2 * (round % 8 / 2) : turn(random);
        const double length = lengths[round % 5];
        const ScreenPoint step{length * std::cos(angle), length * std::sin(angle)};
        ScreenPoint from = whole ? ScreenPoint{std::round(place(random)), 100}
                                 : ScreenPoint{place(random), place(random)};
        // For example, in round 3 from.x is right + Tolerance - 3·step.x, so the third step lands
        // on the edge of the tolerance.
        if (round % 3 == 0) // a step within rounding of the right border and its tolerance
            from.x = mapper.DrawingArea().right + Tolerance - (round % 97) * step.x;
        EXPECT_EQ(mapper.StepsInsideDrawingArea(from, step), SteppedInside(mapper, from, step))
            << "round " << round;
    }
}

TEST_F(MapperFixture, StepsInsideTheDrawingAreaWithoutStepping) {
    // Stepping right from 288, the point 288+283 = 571 is on the border and 572 is outside, so the
    // count is 283.
    EXPECT_EQ(mapper.StepsInsideDrawingArea({288, 172}, {1, 0}), 283);
    EXPECT_EQ(mapper.StepsInsideDrawingArea({0, 172}, {1, 0}), 0) << "starts outside";
    EXPECT_EQ(mapper.StepsInsideDrawingArea({288, 172}, {0, 0}), 0) << "never leaves";
    EXPECT_EQ(mapper.StepsInsideDrawingArea({std::nan(""), 172}, {1, 0}), 0);
    settings.margins = {INT_MIN, 0, 0, 0};
    // With margin 0 set to INT_MIN, stepping left from 0 stays inside for 2^31 steps, one more
    // than INT_MAX, so the count is a double.
    EXPECT_EQ(mapper.StepsInsideDrawingArea({0, 172}, {-1, 0}), -static_cast<double>(INT_MIN));
}

// A zero unit puts every math point on the origin, and reading back gives 0 instead of dividing by
// zero.
TEST_F(MapperFixture, ZeroUnitSizeMapsOntoTheOriginWithoutDividing) {
    settings.unitSize = {0, 0};
    EXPECT_EQ(Place(7, -3), (ScreenPoint{288, 172}));
    EXPECT_EQ(mapper.ScreenToMathX(100), 0.0);
    EXPECT_EQ(mapper.ScreenToMathY(100), 0.0);
}

// TruncateToPixel rounds toward zero and FloorToPixel rounds down. Both saturate at the int
// limits, and NaN gives 0.
TEST(PixelConversion, TruncatesOrFloorsAndSaturates) {
    EXPECT_EQ(TruncateToPixel(-2.5), -2);
    EXPECT_EQ(FloorToPixel(-2.5), -3);
    EXPECT_EQ(TruncateToPixel(287.9), 287);
    EXPECT_EQ(TruncateToPixel(1e300), INT_MAX);
    EXPECT_EQ(FloorToPixel(-1e300), INT_MIN);
    EXPECT_EQ(TruncateToPixel(std::nan("")), 0);
}

} // namespace
} // namespace mivaro
