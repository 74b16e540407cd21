#include "render/AxisDrawing.h"

#include "document/DocumentSettings.h"
#include "document/NumberText.h"
#include "render/Canvas.h"
#include "render/CoordinateMapper.h"
#include "render/PixelConversion.h"
#include "render/TextByteLength.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace mivaro {
namespace {

constexpr int TickLength = 3;
constexpr double ArrowLength = 12.0;
constexpr double ArrowHalfWidth = 4.0;

// Everything one axis needs, read from the settings once per DrawAxis.
struct AxisSetup {
    Axis axis;
    double sine;   // of the axis angle
    double cosine; // of the axis angle
    ScreenPoint direction;
    ScreenPoint tickSide;
    int unitSize;
    double tickSpan;
    int labelSpan;
    int fontAngle; // tenths of a degree
};

AxisSetup ReadAxisSetup(const DocumentSettings& settings, Axis axis) {
    const int index = axis == Axis::X ? 0 : 1;
    const double angle = settings.axisAngle[index];
    const double radians = DegreesToRadians(angle);
    AxisSetup setup{axis,
                    std::sin(radians),
                    std::cos(radians),
                    {},
                    {},
                    settings.unitSize[index],
                    settings.tickSpan[index],
                    settings.labelSpan[index],
                    TruncateToPixel(angle * 10.0)};
    if (axis == Axis::X) {
        setup.direction = {setup.cosine, -setup.sine};
        setup.tickSide = {-setup.sine, -setup.cosine};
    } else {
        setup.direction = {-setup.sine, -setup.cosine};
        setup.tickSide = {-setup.cosine, setup.sine};
    }
    return setup;
}

FontSpec TickFont(int angle) {
    FontSpec font;
    font.angle = angle;
    font.bold = false;
    font.italic = false;
    font.underline = false;
    font.strikeout = false;
    font.size = 7;
    font.faceName = "Arial";
    return font;
}

void UseTickFont(Canvas& canvas, const AxisSetup& setup, int axisColour) {
    canvas.setFont(TickFont(setup.fontAngle));
    canvas.setTextColour(axisColour);
}

void Line(Canvas& canvas, ScreenPoint from, ScreenPoint to) {
    canvas.line(TruncateToPixel(from.x), TruncateToPixel(from.y), TruncateToPixel(to.x),
                TruncateToPixel(to.y));
}

void Text(Canvas& canvas, ScreenPoint at, const std::string& text) {
    canvas.text(TruncateToPixel(at.x), TruncateToPixel(at.y), text);
}

// Top-left corner of the label of a tick at `tick`: beside the axis, away from the tick side.
ScreenPoint TickLabelPosition(const AxisSetup& setup, ScreenPoint tick) {
    const double s = setup.sine;
    const double c = setup.cosine;
    if (setup.axis == Axis::X)
        return {tick.x + 3 * s - 4 * c, tick.y + 3 * c + 4 * s};
    return {tick.x + 3 * c - 4 * s, tick.y - 3 * s - 4 * c};
}

// Top-left corner of the axis label near the positive end; the width is an estimate from the
// byte length of the text.
ScreenPoint AxisLabelPosition(const AxisSetup& setup, ScreenPoint end, const std::string& label,
                              int fontSize) {
    const double s = setup.sine;
    const double c = setup.cosine;
    const double size = fontSize;
    const double width = size * static_cast<double>(TextByteLength(label)) * 0.75;
    if (setup.axis == Axis::X)
        return {end.x - (size + 8) * s - (width + 12) * c,
                end.y - (size + 8) * c + (width + 12) * s};
    return {end.x - (width + 8) * c + 12 * s, end.y + (width + 8) * s + 12 * c};
}

// Walks whole units from the origin along `dir` while they stay inside the drawing area, and
// draws every tick (and label) that has become due on the way. The ticks sit at multiples of
// the tick span, independent of the unit steps. Returns the last whole-unit point reached.
ScreenPoint Walk(Canvas& canvas, const CoordinateMapper& mapper, const AxisSetup& setup,
                 ScreenPoint dir, double labelSign) {
    const ScreenPoint origin = mapper.ScreenOrigin();
    const double span = setup.tickSpan;
    const ScreenPoint unitStep = static_cast<double>(setup.unitSize) * dir;
    const ScreenPoint tickStep = span * unitStep;
    const ScreenPoint tickMark = static_cast<double>(TickLength) * setup.tickSide;

    // A unit of 0 pixels never leaves the origin; there are no whole units to walk.
    if (setup.unitSize == 0)
        return origin;

    ScreenPoint point = origin;
    ScreenPoint tick = origin;
    double accumulated = 0.0;
    std::int64_t count = 0;
    for (;;) {
        const ScreenPoint next = point + unitStep;
        if (mapper.IsOutsideDrawingArea(next))
            break;
        if (std::abs(span) > Tolerance && (accumulated + 1) - span >= -Tolerance) {
            const double due = std::floor((accumulated + 1) / span);
            for (double drawn = 0; drawn < due; ++drawn) {
                tick = tick + tickStep;
                Line(canvas, tick, tick + tickMark);
                ++count;
                const double countValue = static_cast<double>(count);
                if (setup.labelSpan != 0 &&
                    std::abs(std::fmod(countValue, static_cast<double>(setup.labelSpan))) <=
                        Tolerance)
                    Text(canvas, TickLabelPosition(setup, tick),
                         FormatNumber(labelSign * countValue * span));
            }
            accumulated -= span * due;
        }
        accumulated += 1;
        point = next;
    }
    return point;
}

// The last one-pixel step from `start` along `dir` that is still inside the drawing area; at
// least one step is tried.
ScreenPoint EndPoint(const CoordinateMapper& mapper, ScreenPoint start, ScreenPoint dir) {
    ScreenPoint point = start;
    do {
        point = point + dir;
    } while (!mapper.IsOutsideDrawingArea(point));
    return point - dir;
}

void DrawArrowhead(Canvas& canvas, const AxisSetup& setup, ScreenPoint tip, int axisColour,
                   int backgroundColour) {
    canvas.setBrushColour(axisColour);
    canvas.setBrushType(BrushType::Solid);
    const ScreenPoint base = tip - ArrowLength * setup.direction;
    const ScreenPoint halfWidth = ArrowHalfWidth * setup.tickSide;
    const ScreenPoint left = base + halfWidth;
    const ScreenPoint right = base - halfWidth;
    const std::array<int, 6> corners = {
        FloorToPixel(tip.x),  FloorToPixel(tip.y),   FloorToPixel(left.x),
        FloorToPixel(left.y), FloorToPixel(right.x), FloorToPixel(right.y),
    };
    canvas.polygon(corners);
    canvas.setBrushColour(backgroundColour);
    canvas.setBrushType(BrushType::Empty);
}

} // namespace

void DrawAxis(Canvas& canvas, const CoordinateMapper& mapper, const DocumentSettings& settings,
              Axis axis) {
    const AxisSetup setup = ReadAxisSetup(settings, axis);
    const int index = axis == Axis::X ? 0 : 1;
    const int axisColour = settings.colours[AxisColour];
    const int labelColour = settings.colours[axis == Axis::X ? XLabelColour : YLabelColour];
    const ScreenPoint origin = mapper.ScreenOrigin();

    canvas.setPenColour(axisColour);
    if (setup.labelSpan != 0)
        UseTickFont(canvas, setup, axisColour);

    const ScreenPoint lastUnit = Walk(canvas, mapper, setup, setup.direction, 1.0);
    const ScreenPoint positiveEnd = EndPoint(mapper, lastUnit, setup.direction);
    Line(canvas, origin, positiveEnd);

    if (settings.drawArrow[index])
        DrawArrowhead(canvas, setup, positiveEnd, axisColour, settings.colours[BackgroundColour]);

    const std::string& label = settings.axisLabel[index];
    if (!label.empty()) {
        FontSpec font = settings.labelFont[index];
        font.angle = setup.fontAngle;
        canvas.setFont(font);
        canvas.setTextColour(labelColour);
        Text(canvas, AxisLabelPosition(setup, positiveEnd, label, font.size), label);
    }

    if (setup.labelSpan != 0)
        UseTickFont(canvas, setup, axisColour);

    const ScreenPoint negativeDirection = -1.0 * setup.direction;
    const ScreenPoint firstUnit = Walk(canvas, mapper, setup, negativeDirection, -1.0);
    Line(canvas, origin, EndPoint(mapper, firstUnit, negativeDirection));
}

} // namespace mivaro
