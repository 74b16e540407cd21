#include "render/AxisDrawing.h"

#include "document/DocumentSettings.h"
#include "document/NumberText.h"
#include "entries/TextByteLength.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "raster/PixelConversion.h"
#include "raster/ScreenRect.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mivaro {
namespace {

constexpr int TickLength = 3;
constexpr double ArrowLength = 12.0;
constexpr double ArrowHalfWidth = 4.0;
// How far from its tick a tick label can reach, with room to spare: at most 15 digits, a sign
// and an exponent in a 7-point font (about 130 pixels), turned any way.
constexpr double TickLabelReach = 256.0;
// End points further than this many one-pixel steps away are computed instead of stepped to.
constexpr double LongestPixelWalk = 65536.0;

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

// Anchors off the guard box (or not finite) draw nothing: no text there can reach the canvas.
void Text(Canvas& canvas, ScreenPoint at, const std::string& text) {
    if (GuardBox::Around(canvas).contains(at))
        canvas.text(TruncateToPixel(at.x), TruncateToPixel(at.y), text);
}

// The canvas with the room its tick labels need around it: a tick outside shows nothing.
ScreenRect TickWindow(const Canvas& canvas) {
    return {-TickLabelReach, -TickLabelReach, canvas.width() + TickLabelReach,
            canvas.height() + TickLabelReach};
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

// `point` moved by `count` whole steps; `point` itself for none, even when `step` is not finite.
ScreenPoint Advanced(ScreenPoint point, double count, ScreenPoint step) {
    return count > 0 ? point + count * step : point;
}

// Walks whole units from the origin along `dir` while they stay inside the drawing area, and
// draws every tick (and label) that has become due on the way. The ticks sit at multiples of
// the tick span, independent of the unit steps. Returns the last whole-unit point reached, or
// where it stopped when the monitor cancelled the Draw.
//
// Only ticks on or near the canvas are drawn. Where the drawing area reaches far beyond the
// canvas (negative margins), the walk jumps over the units before the canvas and stops stepping
// once past it: the cost follows what can be seen, not the size of the area.
ScreenPoint Walk(Canvas& canvas, const CoordinateMapper& mapper, const AxisSetup& setup,
                 ScreenPoint dir, double labelSign, DrawMonitor& monitor) {
    const ScreenPoint origin = mapper.ScreenOrigin();
    const double span = setup.tickSpan;
    const bool ticking = std::abs(span) > Tolerance;
    const ScreenPoint unitStep = static_cast<double>(setup.unitSize) * dir;
    const ScreenPoint tickStep = span * unitStep;
    const ScreenPoint tickMark = static_cast<double>(TickLength) * setup.tickSide;

    // A unit of 0 pixels never leaves the origin; there are no whole units to walk.
    if (setup.unitSize == 0)
        return origin;

    // The ticks of step j lie between j - 1 and j units from the origin.
    const ScreenRect window = TickWindow(canvas);
    const LineStretch visible = StretchInside(window, origin, unitStep);
    constexpr double Never = std::numeric_limits<double>::infinity();
    const double firstVisibleStep = visible.empty() ? Never : std::floor(visible.first);
    const double lastVisibleStep = visible.empty() ? -Never : std::ceil(visible.last) + 1;

    ScreenPoint point = origin;
    ScreenPoint tick = origin;
    double accumulated = 0.0;
    std::int64_t count = 0;
    double step = 0;
    if (firstVisibleStep > 2) {
        const double unseen = firstVisibleStep - 1;
        const double inside = mapper.StepsInsideDrawingArea(origin, unitStep);
        if (inside <= unseen)
            return Advanced(origin, inside, unitStep); // it never comes into view
        step = unseen;
        point = origin + unseen * unitStep;
        if (ticking && span > 0) {
            const double due = std::floor(unseen / span);
            count = static_cast<std::int64_t>(due);
            accumulated = unseen - due * span;
            tick = Advanced(origin, due, tickStep);
        }
    }

    for (;; ++step) {
        if (step >= lastVisibleStep) // the rest of the walk is off the canvas for good
            return Advanced(point, mapper.StepsInsideDrawingArea(point, unitStep), unitStep);
        const ScreenPoint next = point + unitStep;
        if (mapper.IsOutsideDrawingArea(next))
            break;
        if (!monitor.keepGoing())
            return point;
        if (ticking && (accumulated + 1) - span >= -Tolerance) {
            const double due = std::floor((accumulated + 1) / span);
            for (double drawn = 0; drawn < due; ++drawn) {
                if (!monitor.keepGoing())
                    return point;
                tick = tick + tickStep;
                ++count;
                if (!window.contains(tick))
                    continue;
                DrawSegment(canvas, tick, tick + tickMark);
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
    const double steps = mapper.StepsInsideDrawingArea(start, dir);
    if (steps > LongestPixelWalk)
        return start + steps * dir;
    // Stepped, so that the end of an ordinary axis is exactly where the sum of its steps is.
    ScreenPoint point = start;
    for (double taken = 0; taken <= steps + 4; ++taken) {
        point = point + dir;
        if (mapper.IsOutsideDrawingArea(point))
            break;
    }
    return point - dir;
}

void DrawArrowhead(Canvas& canvas, const AxisSetup& setup, ScreenPoint tip, int axisColour,
                   int backgroundColour) {
    canvas.setBrushColour(axisColour);
    canvas.setBrushType(BrushType::Solid);
    const ScreenPoint base = tip - ArrowLength * setup.direction;
    const ScreenPoint halfWidth = ArrowHalfWidth * setup.tickSide;
    const std::array<ScreenPoint, 3> corners = {tip, base + halfWidth, base - halfWidth};
    const std::vector<ScreenPoint> kept = ClipPolygon(GuardBox::Around(canvas), corners);
    if (!kept.empty()) {
        std::vector<int> xy;
        for (const ScreenPoint& corner : kept) {
            xy.push_back(FloorToPixel(corner.x));
            xy.push_back(FloorToPixel(corner.y));
        }
        canvas.polygon(xy);
    }
    canvas.setBrushColour(backgroundColour);
    canvas.setBrushType(BrushType::Empty);
}

} // namespace

void DrawAxis(Canvas& canvas, const CoordinateMapper& mapper, const DocumentSettings& settings,
              Axis axis, DrawMonitor& monitor) {
    const AxisSetup setup = ReadAxisSetup(settings, axis);
    const int index = axis == Axis::X ? 0 : 1;
    const int axisColour = settings.colours[AxisColour];
    const int labelColour = settings.colours[axis == Axis::X ? XLabelColour : YLabelColour];
    const ScreenPoint origin = mapper.ScreenOrigin();

    canvas.setPenColour(axisColour);
    if (setup.labelSpan != 0)
        UseTickFont(canvas, setup, axisColour);

    const ScreenPoint lastUnit = Walk(canvas, mapper, setup, setup.direction, 1.0, monitor);
    if (monitor.cancelled())
        return;
    const ScreenPoint positiveEnd = EndPoint(mapper, lastUnit, setup.direction);
    DrawSegment(canvas, origin, positiveEnd);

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
    const ScreenPoint firstUnit = Walk(canvas, mapper, setup, negativeDirection, -1.0, monitor);
    if (monitor.cancelled())
        return;
    DrawSegment(canvas, origin, EndPoint(mapper, firstUnit, negativeDirection));
}

} // namespace mivaro
