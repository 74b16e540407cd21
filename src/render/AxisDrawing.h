#pragma once

namespace mivaro {

class Canvas;
class CoordinateMapper;
class DrawMonitor;
struct DocumentSettings;

enum class Axis { X, Y };

// Draws one axis across the drawing area: the line, ticks every tick span, tick labels every
// label span, the arrowhead and the axis label at the positive end, all under the axis
// transform. The pen width is the caller's (the axis size). Leaves the pen colour at the axis
// colour, the brush empty in the background colour after an arrow, and the font and text
// colour last used. Asks `monitor` as it goes and stops where it is when the Draw is cancelled.
// Lines and the arrowhead go through the guard box; whatever is not finite is not drawn.
void DrawAxis(Canvas& canvas, const CoordinateMapper& mapper, const DocumentSettings& settings,
              Axis axis, DrawMonitor& monitor);

} // namespace mivaro
