/*
 * Draws one axis from the settings. It draws the positive half with its ticks and labels, its end
 * found by one-pixel steps, then an optional arrowhead and axis label at that end, then the
 * negative half back from the origin. The constructor turns the axis angle into a direction and a
 * tick side that every later step uses. Walk advances whole units from the mapper's origin until
 * the next one would leave the drawing area, and EndPoint carries on pixel by pixel from there.
 * The tick font is set before each half because the axis label switches the canvas font between
 * them.
 */
#pragma once

#include "document/DocumentSettings.h"
#include "document/NumberText.h"
#include "entries/TextByteLength.h"
#include "raster/Canvas.h"
#include "raster/PixelConversion.h"
#include "raster/SegmentClipping.h"
#include "render/AxisDrawing.h"
#include "render/CoordinateMapper.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mivaro::test {

// The axis drawn the plain way, to compare DrawAxis with: every whole unit and every pixel of
// the end points is stepped, every tick is drawn wherever it is, and nothing is cancelled.
// Its cost grows with the drawing area, so it only suits small ones.
class ReferenceAxis {
public:
    ReferenceAxis(Canvas& canvas, const CoordinateMapper& mapper, const DocumentSettings& settings,
                  Axis axis)
        : canvas_(canvas), mapper_(mapper), settings_(settings), axis_(axis),
          index_(axis == Axis::X ? 0 : 1) {
        // index_ picks this axis's entry from each two-element setting.
        const double angle = settings.axisAngle[index_];
        const double radians = DegreesToRadians(angle);
        sine_ = std::sin(radians);
        cosine_ = std::cos(radians);
        // The canvas font angle is in tenths of a degree, so 30 degrees gives 300.
        fontAngle_ = TruncateToPixel(angle * 10.0);
        if (axis == Axis::X) {
            // Screen y runs down, so the x axis at angle a points along (cos a, -sin a): 0 degrees
            // is right and 90 is straight up. Its ticks go along (-sin a, -cos a), which is upward
            // at 0 degrees.
            direction_ = {cosine_, -sine_};
            tickSide_ = {-sine_, -cosine_};
        } else {
            // The y axis at 0 degrees points up, (0, -1), and its ticks go left, (-1, 0).
            direction_ = {-sine_, -cosine_};
            tickSide_ = {-cosine_, sine_};
        }
    }

    void Draw() {
        const int axisColour = settings_.colours[AxisColour];
        const ScreenPoint origin = mapper_.ScreenOrigin();
        canvas_.setPenColour(axisColour);
        UseTickFont();
        // Walk returns the last whole unit inside the area, and EndPoint goes on one pixel at a
        // time to the last inside pixel.
        const ScreenPoint positiveEnd = EndPoint(Walk(direction_, 1.0), direction_);
        DrawSegment(canvas_, origin, positiveEnd);
        if (settings_.drawArrow[index_]) {
            canvas_.setBrushColour(axisColour);
            canvas_.setBrushType(BrushType::Solid);
            // The arrowhead tip is the end point, with its base 12 pixels back and 4 pixels to
            // each side. It is clipped to the guard box and floored, and a head clipped away
            // entirely draws nothing.
            const ScreenPoint base = positiveEnd - 12.0 * direction_;
            const std::array<ScreenPoint, 3> corners = {positiveEnd, base + 4.0 * tickSide_,
                                                        base - 4.0 * tickSide_};
            std::vector<int> xy;
            for (const ScreenPoint& p : ClipPolygon(GuardBox::Around(canvas_), corners)) {
                xy.push_back(FloorToPixel(p.x));
                xy.push_back(FloorToPixel(p.y));
            }
            if (!xy.empty())
                canvas_.polygon(xy);
            // The brush goes back to empty in the background colour once the head is drawn.
            canvas_.setBrushColour(settings_.colours[BackgroundColour]);
            canvas_.setBrushType(BrushType::Empty);
        }
        const std::string& label = settings_.axisLabel[index_];
        if (!label.empty()) {
            FontSpec font = settings_.labelFont[index_];
            font.angle = fontAngle_;
            canvas_.setFont(font);
            canvas_.setTextColour(
                settings_.colours[axis_ == Axis::X ? XLabelColour : YLabelColour]);
            const double size = font.size;
            // The label width is estimated at three quarters of the font size per byte, so 12
            // points and 4 bytes give 36 pixels. The label is set back from the end by that width
            // plus a margin.
            const double w = size * static_cast<double>(TextByteLength(label)) * 0.75;
            const ScreenPoint at =
                axis_ == Axis::X
                    ? ScreenPoint{positiveEnd.x - (size + 8) * sine_ - (w + 12) * cosine_,
                                  positiveEnd.y - (size + 8) * cosine_ + (w + 12) * sine_}
                    : ScreenPoint{positiveEnd.x - (w + 8) * cosine_ + 12 * sine_,
                                  positiveEnd.y + (w + 8) * sine_ + 12 * cosine_};
            // A label whose anchor falls outside the guard box is skipped.
            if (GuardBox::Around(canvas_).contains(at))
                canvas_.text(TruncateToPixel(at.x), TruncateToPixel(at.y), label);
        }
        // The label may have changed the canvas font, so the tick font is set again before the
        // negative half.
        UseTickFont();
        const ScreenPoint back = -1.0 * direction_;
        // The negative half steps along -direction with a label sign of -1, so its labels read
        // negative.
        DrawSegment(canvas_, origin, EndPoint(Walk(back, -1.0), back));
    }

private:
    void UseTickFont() {
        // With a labelSpan of 0 no tick label is written, so the font is left as it is.
        if (settings_.labelSpan[index_] == 0)
            return;
        canvas_.setFont(FontSpec{fontAngle_, false, false, false, false, 7, "Arial"});
        canvas_.setTextColour(settings_.colours[AxisColour]);
    }

    ScreenPoint Walk(ScreenPoint dir, double labelSign) {
        const ScreenPoint origin = mapper_.ScreenOrigin();
        const int unit = settings_.unitSize[index_];
        const double span = settings_.tickSpan[index_];
        const int labelSpan = settings_.labelSpan[index_];
        // A unit of 0 would never move, so the walk stops at once without ticks.
        if (unit == 0)
            return origin;
        ScreenPoint point = origin;
        ScreenPoint tick = origin;
        double accumulated = 0.0;
        std::int64_t count = 0;
        for (;;) {
            const ScreenPoint next = point + static_cast<double>(unit) * dir;
            if (mapper_.IsOutsideDrawingArea(next))
                return point;
            // accumulated holds the units walked since the last tick, less any part already used,
            // and a tick falls due when one more unit reaches span. With span 2, ticks come every
            // second unit. With span 0.5, each unit adds floor(1 / 0.5) = 2 ticks, half a unit
            // apart. A span within Tolerance of 0 draws no ticks.
            if (std::abs(span) > Tolerance && (accumulated + 1) - span >= -Tolerance) {
                const double due = std::floor((accumulated + 1) / span);
                for (double drawn = 0; drawn < due; ++drawn) {
                    // Each tick is placed span units past the previous tick, not at the walked
                    // point, so fractional spans keep even spacing.
                    tick = tick + span * (static_cast<double>(unit) * dir);
                    DrawSegment(canvas_, tick, tick + 3.0 * tickSide_);
                    ++count;
                    const double value = static_cast<double>(count);
                    // Every labelSpan-th tick gets the label count * span, so span 2 with
                    // labelSpan 3 labels 6, 12, 18.
                    if (labelSpan != 0 &&
                        std::abs(std::fmod(value, static_cast<double>(labelSpan))) <= Tolerance) {
                        const ScreenPoint at = axis_ == Axis::X
                                                   ? ScreenPoint{tick.x + 3 * sine_ - 4 * cosine_,
                                                                 tick.y + 3 * cosine_ + 4 * sine_}
                                                   : ScreenPoint{tick.x + 3 * cosine_ - 4 * sine_,
                                                                 tick.y - 3 * sine_ - 4 * cosine_};
                        canvas_.text(TruncateToPixel(at.x), TruncateToPixel(at.y),
                                     FormatNumber(labelSign * value * span));
                    }
                }
                // Keeps whatever is left over after the due ticks for the next step.
                accumulated -= span * due;
            }
            accumulated += 1;
            point = next;
        }
    }

    // Steps one pixel at a time from start until the drawing area is left, then returns the last
    // point inside; at least one step is always taken.
    ScreenPoint EndPoint(ScreenPoint start, ScreenPoint dir) const {
        ScreenPoint point = start;
        do {
            point = point + dir;
        } while (!mapper_.IsOutsideDrawingArea(point));
        return point - dir;
    }

    Canvas& canvas_;
    const CoordinateMapper& mapper_;
    const DocumentSettings& settings_;
    Axis axis_;
    int index_;
    // Replaced in the constructor; the defaults match angle 0.
    double sine_ = 0.0;
    double cosine_ = 1.0;
    int fontAngle_ = 0;
    ScreenPoint direction_;
    ScreenPoint tickSide_;
};

} // namespace mivaro::test
