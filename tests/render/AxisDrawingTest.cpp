/*
 * Checks DrawAxis on a 576 x 344 canvas with the default document settings, where the screen
 * origin falls at (288, 172) and a unit is 20 pixels. A recording canvas is compared call by call,
 * and a raster canvas pixel by pixel. Each test changes settings before drawing through a
 * CoordinateMapper built over those settings and the canvas. Parameterised suites vary the tick
 * and label spans, and feed non-finite, extreme and negative settings to check that drawing ends
 * within a few monitor asks and keeps every coordinate inside the guard box. A further test
 * cancels through the monitor and checks that drawing stops where it is.
 */
#include "render/AxisDrawing.h"

#include "document/Document.h"
#include "platform/RasterCanvas.h"
#include "raster/DrawMonitor.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace mivaro {
namespace {

using test::RecordingCanvas;

constexpr int White = 0xFFFFFF;
constexpr int Black = 0;

// Fresh settings, canvas, mapper and monitor for each test.
struct AxisFixture : ::testing::Test {
    DocumentSettings settings = DefaultDocument().settings;
    RecordingCanvas canvas{576, 344};
    CoordinateMapper mapper{settings, canvas};
    DrawMonitor monitor{{}, 0};

    void Draw(Axis axis) { DrawAxis(canvas, mapper, settings, axis, monitor); }

    // Tick labels are told apart from the axis label by the Arial face, which only works while the
    // axis label font is not Arial, as it is not in the defaults.
    std::vector<std::string> TickLabels() const {
        std::vector<std::string> labels;
        for (const auto& text : canvas.texts)
            if (text.font.faceName == "Arial")
                labels.push_back(text.text);
        return labels;
    }
    // Tick marks are the lines other than the two halves of the axis, which start at the origin.
    std::vector<RecordingCanvas::Line> Ticks() const {
        // The origin is truncated to int, just as the axis halves' start points are.
        const ScreenPoint origin = mapper.ScreenOrigin();
        std::vector<RecordingCanvas::Line> ticks;
        for (const auto& line : canvas.lines)
            if (line.x1 != static_cast<int>(origin.x) || line.y1 != static_cast<int>(origin.y))
                ticks.push_back(line);
        return ticks;
    }
};

// Inclusive on both ends, counting down when step is negative: Values(-1, -3, -1) gives "-1",
// "-2", "-3".
std::vector<std::string> Values(int from, int to, int step = 1) {
    std::vector<std::string> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(std::to_string(v));
    return values;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AxisFixture, DefaultXAxisCallByCall) {
    Draw(Axis::X);
    // The positive half is drawn first, then the negative half. 14 units fit on each side because
    // 288 + 20 * 14 = 568 is within 571, while the 15th unit, at 588, is not.
    EXPECT_EQ(TickLabels(), Concat(Values(1, 14), Values(-1, -14, -1)));

    // Ticks every 20 pixels, 3 pixels up from the axis.
    const auto ticks = Ticks();
    ASSERT_EQ(ticks.size(), 28u);
    // The first positive tick is at 288 + 20 = 308 and runs from the axis at y 172 up to 169.
    EXPECT_EQ(ticks[0], (RecordingCanvas::Line{308, 172, 308, 169, Black, 1}));
    EXPECT_EQ(ticks[13], (RecordingCanvas::Line{568, 172, 568, 169, Black, 1}));
    // ticks[14] is the first negative tick, at 288 - 20 = 268.
    EXPECT_EQ(ticks[14], (RecordingCanvas::Line{268, 172, 268, 169, Black, 1}));

    // The first tick label sits 4 pixels left of its tick and 3 below the axis, in TickFont.
    const auto& one = canvas.texts.front();
    EXPECT_EQ(one.text, "1");
    EXPECT_EQ(one.x, 304);
    EXPECT_EQ(one.y, 175);
    EXPECT_EQ(one.font, (FontSpec{0, false, false, false, false, 7, "Arial"}));

    // The two halves end one pixel inside the margins.
    EXPECT_EQ(canvas.lines[14], (RecordingCanvas::Line{288, 172, 571, 172, Black, 1}));
    EXPECT_EQ(canvas.lines.back(), (RecordingCanvas::Line{288, 172, 5, 172, Black, 1}));

    ASSERT_EQ(canvas.polygons.size(), 1u);
    // The arrow's tip is at the end, 571; its base is 12 pixels back at 559, reaching 4 pixels to
    // either side of the axis.
    EXPECT_EQ(
        canvas.polygons[0],
        (RecordingCanvas::Polygon{{571, 172, 559, 168, 559, 176}, Black, BrushType::Solid, Black}));
    // After the filled arrow, the brush is left empty and white.
    EXPECT_EQ(canvas.brushType(), BrushType::Empty);
    EXPECT_EQ(canvas.brushColour(), White);

    // The label "x": w = 12 * 1 * 0.75 = 9, so 21 pixels left of the end and 20 above it.
    const auto label = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                    [](const auto& text) { return text.text == "x"; });
    ASSERT_NE(label, canvas.texts.end());
    // 550 = 571 - (9 + 12), and 152 = 172 - 20.
    EXPECT_EQ(label->x, 550);
    EXPECT_EQ(label->y, 152);
    EXPECT_EQ(label->font, settings.labelFont[0]);
    // Index 14 means the 14 positive tick labels, then "x", then the negative labels.
    EXPECT_EQ(label - canvas.texts.begin(), 14) << "drawn between the two halves";
}

TEST_F(AxisFixture, DefaultYAxisCallByCall) {
    // A distinct colour shows that the y label is drawn in YLabelColour.
    settings.colours[YLabelColour] = 0x00FF00;
    Draw(Axis::Y);
    // Eight units fit on each half, since 172 - 20 * 8 = 12 stays inside the top margin.
    EXPECT_EQ(TickLabels(), Concat(Values(1, 8), Values(-1, -8, -1)));
    const auto ticks = Ticks();
    ASSERT_EQ(ticks.size(), 16u);
    // Y ticks run 3 pixels to the left of the axis, starting at 172 - 20 = 152.
    EXPECT_EQ(ticks[0], (RecordingCanvas::Line{288, 152, 285, 152, Black, 1}));
    EXPECT_EQ(canvas.texts.front().x, 291); // 3 right of the axis
    EXPECT_EQ(canvas.texts.front().y, 148); // 4 above the tick
    // The arrow points up, with its tip at (288, 5) and its base 12 pixels lower at y 17, 4 pixels
    // to each side.
    EXPECT_EQ(canvas.polygons.at(0).xy, (std::vector<int>{288, 5, 284, 17, 292, 17}));
    const auto& label = canvas.texts.at(8);
    EXPECT_EQ(label.text, "y");
    // The y label sits 17 pixels left of the axis and 12 below the tip.
    EXPECT_EQ(label.x, 288 - 17);
    EXPECT_EQ(label.y, 5 + 12);
    EXPECT_EQ(label.colour, 0x00FF00);
}

struct SpanCase {
    const char* reason;
    double tickSpan;
    int labelSpan;
    // labels are the expected tick label texts, positive half first.
    std::size_t tickCount; // both halves of the x axis
    std::vector<std::string> labels;
};
// A case shows as its reason in test names and messages, not as its bytes.
void PrintTo(const SpanCase& c, std::ostream* out) {
    *out << c.reason;
}

class AxisSpans : public AxisFixture, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(AxisSpans, TicksAndLabels) {
    // Only the x axis spans are set, and the test draws only the x axis.
    settings.tickSpan[0] = GetParam().tickSpan;
    settings.labelSpan[0] = GetParam().labelSpan;
    Draw(Axis::X);
    EXPECT_EQ(Ticks().size(), GetParam().tickCount);
    EXPECT_EQ(TickLabels(), GetParam().labels);
    EXPECT_EQ(canvas.polygons.size(), 1u) << "the arrow does not depend on the spans";
}

INSTANTIATE_TEST_SUITE_P(
    XAxis, AxisSpans,
    ::testing::Values(SpanCase{"every second unit", 2, 1, 14,
                               Concat(Values(2, 14, 2), Values(-2, -14, -2))},
                      SpanCase{"half units labelled every second tick", 0.5, 2, 56,
                               Concat(Values(1, 14), Values(-1, -14, -1))},
                      SpanCase{"labels off", 1, 0, 28, {}}, SpanCase{"ticks off", 0, 1, 0, {}},
                      SpanCase{"ticks within the tolerance of zero are off", 5e-8, 1, 0, {}},
                      SpanCase{"negative span draws no ticks", -1, 1, 0, {}},
                      SpanCase{"noise removed from the values", 0.1, 3, 280,
                               [] {
                                   // Expected labels for a 0.1 span labelled every third tick: k *
                                   // 3 tenths for k from 1 to 46, so up to 13.8, which is within
                                   // the 14 units.
                                   std::vector<std::string> values;
                                   for (int sign : {1, -1})
                                       for (int k = 1; k <= 46; ++k) {
                                           std::string text = std::to_string(k * 3);
                                           // One digit gets "0." in front, so "3" becomes "0.3";
                                           // longer strings get a point before the last digit, so
                                           // "138" becomes "13.8".
                                           text = text.size() == 1
                                                      ? "0." + text
                                                      : text.substr(0, text.size() - 1) + "." +
                                                            text.substr(text.size() - 1);
                                           // A trailing ".0" is dropped, so "30" becomes "3.0" and
                                           // then "3".
                                           if (text.back() == '0')
                                               text.erase(text.size() - 2);
                                           values.push_back(sign < 0 ? "-" + text : text);
                                       }
                                   return values;
                               }()}),
    [](const auto& info) {
        // Spaces become underscores so that each reason is a valid test name.
        std::string name = info.param.reason;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AxisFixture, EachAxisUsesItsOwnTickSpan) {
    // tickSpan[1] belongs to the y axis, so the y axis keeps its 1-unit ticks and labels.
    settings.tickSpan = {2, 1};
    Draw(Axis::Y);
    EXPECT_EQ(TickLabels(), Concat(Values(1, 8), Values(-1, -8, -1)));
}

TEST_F(AxisFixture, RotationTurnsTicksAndTexts) {
    // A 30-degree axis gives font angle 300, that is, tenths of a degree.
    settings.axisAngle = {30, 30};
    Draw(Axis::X);
    for (const auto& text : canvas.texts)
        EXPECT_EQ(text.font.angle, 300) << text.text;
    EXPECT_FALSE(canvas.texts.empty());

    // The first tick: 20 pixels along the turned axis, then 3 pixels across it.
    const double radians = DegreesToRadians(30);
    // The first tick lies 20 pixels along the turned axis; y is subtracted because screen y grows
    // downward.
    const double tx = 288 + 20 * std::cos(radians);
    const double ty = 172 - 20 * std::sin(radians);
    // The tick's far end is 3 pixels across the axis, and each coordinate is truncated to int.
    EXPECT_EQ(Ticks().at(0),
              (RecordingCanvas::Line{static_cast<int>(tx), static_cast<int>(ty),
                                     static_cast<int>(tx - 3 * std::sin(radians)),
                                     static_cast<int>(ty - 3 * std::cos(radians)), Black, 1}));
}

TEST_F(AxisFixture, NegativeAngleTruncatesTowardZero) {
    // -12.34 degrees is -123.4 tenths, which truncates toward zero to -123.
    settings.axisAngle = {-12.34, 0};
    Draw(Axis::X);
    EXPECT_EQ(canvas.font().angle, -123);
}

TEST_F(AxisFixture, OriginOutsideWithTheFirstUnitsOutside) {
    settings.origin = {-400, 0}; // screen origin (-112, 172); the units at -132 and -92 are out
    Draw(Axis::X);
    // The nearest units, at -132 and -92, lie left of the canvas, so neither half draws a single
    // tick.
    EXPECT_TRUE(Ticks().empty()) << "a walk ends at its first unit outside";
    // Both halves end at the origin; the arrowhead and the label are still drawn there.
    ASSERT_EQ(canvas.lines.size(), 2u);
    // Both halves shrink to a point at the origin.
    for (const auto& line : canvas.lines)
        EXPECT_EQ(line, (RecordingCanvas::Line{-112, 172, -112, 172, Black, 1}));
    ASSERT_EQ(canvas.polygons.size(), 1u);
    // The arrow keeps its shape, with the tip at -112 and the base at -124 = -112 - 12.
    EXPECT_EQ(canvas.polygons[0].xy, (std::vector<int>{-112, 172, -124, 168, -124, 176}));
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "x");
}

TEST_F(AxisFixture, OriginOutsideWithTheFirstUnitInside) {
    settings.origin = {-290, 0}; // screen origin (-2, 172); the unit at 18 is inside
    Draw(Axis::X);
    // 28 positive labels fit, because -2 + 20 * 28 = 558, while the 29th unit, at 578, lies beyond
    // 571.
    EXPECT_EQ(TickLabels(), Values(1, 28));
    // The positive half comes after its 28 ticks; the negative half draws no ticks and ends at the
    // origin.
    EXPECT_EQ(canvas.lines.at(28), (RecordingCanvas::Line{-2, 172, 571, 172, Black, 1}));
    EXPECT_EQ(canvas.lines.back(), (RecordingCanvas::Line{-2, 172, -2, 172, Black, 1}));
}

TEST_F(AxisFixture, LabelWidthCountsChineseCharactersTwice) {
    // Each Chinese character counts as two, so n = 4 and w = 12 * 4 * 0.75 = 36.
    settings.axisLabel[0] = "时间"; // n = 4, w = 12 * 4 * 0.75 = 36
    settings.drawArrow[0] = false;
    settings.labelSpan[0] = 0;
    Draw(Axis::X);
    EXPECT_TRUE(canvas.polygons.empty());
    ASSERT_EQ(canvas.texts.size(), 1u);
    // 571 - 48 = 571 - (36 + 12): the same 12-pixel gap used for "x".
    EXPECT_EQ(canvas.texts[0].x, 571 - 48);
    EXPECT_EQ(canvas.texts[0].y, 152);
}

TEST_F(AxisFixture, EmptyLabelDrawsNoText) {
    settings.axisLabel[0].clear();
    settings.labelSpan[0] = 0;
    Draw(Axis::X);
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(AxisFixture, ZeroUnitSizeStillEnds) {
    // With a zero unit size the walk can make no progress, and the test only requires that both
    // draws return.
    settings.unitSize = {0, 0};
    Draw(Axis::X);
    Draw(Axis::Y);
    EXPECT_TRUE(Ticks().empty());
}

// Documents may hold any number. Each row must draw in bounded time (the monitor would stop
// it after a few asks), hand the canvas only coordinates inside the guard box, and still show
// the ticks that fall on the canvas.
struct HostileCase {
    const char* reason;
    // change edits the fixture's settings before drawing.
    void (*change)(DocumentSettings&);
    std::size_t ticksOnCanvas; // at least, on both axes together
};
// A case shows as its reason in test names and messages, not as its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.reason;
}

class HostileAxes : public AxisFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileAxes, DrawBoundedAndFinite) {
    GetParam().change(settings);
    int asks = 0;
    // The callback answers false on the 16th ask, which cancels the drawing.
    DrawMonitor counting([&](std::size_t, std::size_t) { return ++asks < 16; }, 0);
    DrawAxis(canvas, mapper, settings, Axis::Y, counting);
    DrawAxis(canvas, mapper, settings, Axis::X, counting);
    EXPECT_FALSE(counting.cancelled()) << "drawn within " << asks << " asks";

    // The guard box reach plus the canvas width bounds every coordinate handed to the canvas.
    const long long reach = static_cast<long long>(GuardBox::Reach) + 576;
    const auto inGuardBox = [&](long long v) { return v >= -reach && v <= reach; };
    std::size_t ticksOnCanvas = 0;
    for (const auto& line : canvas.lines) {
        for (const int v : {line.x1, line.y1, line.x2, line.y2})
            ASSERT_TRUE(inGuardBox(v)) << v;
        // Ticks are the short lines, 6 or fewer in |dx| + |dy|.
        const bool tick = std::abs(line.x1 - line.x2) + std::abs(line.y1 - line.y2) <= 6;
        // Only ticks that start on the canvas are counted.
        ticksOnCanvas += tick && line.x1 >= 0 && line.x1 < 576 && line.y1 >= 0 && line.y1 < 344;
    }
    for (const auto& polygon : canvas.polygons)
        for (const int v : polygon.xy)
            ASSERT_TRUE(inGuardBox(v)) << v;
    for (const auto& text : canvas.texts)
        ASSERT_TRUE(inGuardBox(text.x) && inGuardBox(text.y)) << text.text;
    // A lower bound, so ticks clipped by the guard box but still on the canvas must not go
    // missing.
    EXPECT_GE(ticksOnCanvas, GetParam().ticksOnCanvas);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HostileAxes,
    ::testing::Values(HostileCase{"NaN axis angles",
                                  [](auto& s) {
                                      s.axisAngle = {NAN, NAN};
                                  },
                                  0},
                      HostileCase{"infinite axis angles",
                                  [](auto& s) {
                                      s.axisAngle = {INFINITY, -INFINITY};
                                  },
                                  0},
                      HostileCase{"NaN origin",
                                  [](auto& s) {
                                      s.origin = {NAN, NAN};
                                  },
                                  0},
                      HostileCase{"infinite origin",
                                  [](auto& s) {
                                      s.origin = {INFINITY, -INFINITY};
                                  },
                                  0},
                      HostileCase{"NaN and infinite tick spans",
                                  [](auto& s) {
                                      s.tickSpan = {NAN, -INFINITY};
                                  },
                                  0},
                      HostileCase{"margins at the lowest int",
                                  [](auto& s) {
                                      // With margins at INT_MIN the drawing area covers the whole
                                      // canvas, so at least the default 28 x ticks and 16 y ticks
                                      // must show.
                                      s.margins = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
                                  },
                                  28 + 16},
                      HostileCase{"margins at the highest int",
                                  [](auto& s) {
                                      s.margins = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
                                  },
                                  0},
                      HostileCase{"a right margin far beyond the canvas",
                                  [](auto& s) { s.margins[RightMargin] = -1459617789; }, 28 + 16},
                      HostileCase{"unit size near the highest int",
                                  [](auto& s) {
                                      s.unitSize = {INT_MAX, 1000000000};
                                  },
                                  0},
                      HostileCase{"negative unit sizes across a huge area",
                                  [](auto& s) {
                                      // Sizes are taken by magnitude here: 20 pixels gives the 28
                                      // x ticks, and 7 pixels gives 24 y ticks on each 172-pixel
                                      // half, 48 in all.
                                      s.unitSize = {-20, -7};
                                      s.margins = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
                                  },
                                  28 + 48},
                      HostileCase{"origin far off the canvas inside a huge area",
                                  [](auto& s) {
                                      // On the turned x axis through the canvas centre.
                                      s.origin = {-2e9 * std::cos(DegreesToRadians(30)),
                                                  2e9 * std::sin(DegreesToRadians(30))};
                                      s.axisAngle = {30, 30};
                                      s.margins = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
                                  },
                                  20}),
    [](const auto& info) {
        std::string name = info.param.reason;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AxisFixture, TinyTickSpansAskTheMonitorAndStopWhereTheyAre) {
    // A span of 1e-6 would make millions of ticks, so only the monitor can end the walk.
    settings.tickSpan = {1e-6, 1e-6};
    int asks = 0;
    // The callback allows the first ask and refuses the second.
    DrawMonitor stopping([&](std::size_t, std::size_t) { return ++asks < 2; }, 0);
    DrawAxis(canvas, mapper, settings, Axis::X, stopping);
    EXPECT_TRUE(stopping.cancelled());
    EXPECT_EQ(asks, 2);
    // At most CheckInterval ticks are drawn per ask, and there are two asks.
    EXPECT_LE(Ticks().size(), 2 * DrawMonitor::CheckInterval);
    // The arrow is drawn after the halves, so a cancel during the walk leaves it out.
    EXPECT_TRUE(canvas.polygons.empty()) << "nothing more after the cancel";
}

// The same defaults on real pixels.
struct AxisPixels : ::testing::Test {
    DocumentSettings settings = DefaultDocument().settings;
    RasterCanvas canvas{576, 344};
    CoordinateMapper mapper{settings, canvas};
    DrawMonitor monitor{{}, 0};
};

TEST_F(AxisPixels, DefaultXAxis) {
    // Labels are switched off so that only lines and the arrow leave ink.
    settings.labelSpan[0] = 0;
    settings.axisLabel[0].clear();
    DrawAxis(canvas, mapper, settings, Axis::X, monitor);
    // The axis runs inside the margins up to the arrow tip at 571; the negative half's line
    // ends at 5 and, as every line, leaves its end point out.
    for (int x = 6; x <= 571; ++x)
        ASSERT_EQ(canvas.pixel(x, 172), Black) << x;
    // Pixel 5 is the negative half's end point, which is left out; pixel 572 lies past the arrow
    // tip.
    EXPECT_EQ(canvas.pixel(5, 172), White);
    EXPECT_EQ(canvas.pixel(572, 172), White);

    for (int k = -14; k <= 14; ++k) {
        const int x = 288 + 20 * k;
        if (k == 0)
            continue;
        // A tick from 172 to 169 lights 171 and 170; 169 is its end point, left out, and 172
        // belongs to the axis itself.
        EXPECT_EQ(canvas.pixel(x, 171), Black) << x;
        EXPECT_EQ(canvas.pixel(x, 170), Black) << x;
        EXPECT_EQ(canvas.pixel(x, 169), White) << x;
        // Halfway between ticks, the pixel above the axis stays white.
        EXPECT_EQ(canvas.pixel(k > 0 ? x - 10 : x + 10, 171), White) << x;
    }
    EXPECT_EQ(canvas.pixel(288, 171), White) << "no tick at the origin";

    // The three arrow corners and a point inside it are black; the points just outside them are
    // white.
    for (const auto& [x, y] : {std::pair{571, 172}, {559, 168}, {559, 176}, {565, 172}})
        EXPECT_EQ(canvas.pixel(x, y), Black) << x << "," << y;
    for (const auto& [x, y] : {std::pair{558, 168}, {559, 167}, {559, 177}, {572, 172}})
        EXPECT_EQ(canvas.pixel(x, y), White) << x << "," << y;
}

TEST_F(AxisPixels, TickLabelsAndAxisLabelAreDrawn) {
    DrawAxis(canvas, mapper, settings, Axis::X, monitor);
    // Counts non-white pixels in an inclusive rectangle.
    const auto inkIn = [&](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                ink += canvas.pixel(x, y) != White;
        return ink;
    };
    // The box starts at the first tick label's anchor, (304, 175).
    EXPECT_GT(inkIn(304, 175, 312, 186), 0) << "label 1 under its tick";
    EXPECT_GT(inkIn(550, 152, 565, 168), 0) << "axis label x";
    // Above the axis, between x 300 and 320, no label or axis text should leave ink.
    EXPECT_EQ(inkIn(300, 150, 320, 168), 0) << "nothing above the axis between labels";
}

} // namespace
} // namespace mivaro
