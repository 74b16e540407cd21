#pragma once

#include <string_view>

namespace mivaro {

class Canvas;
class CoordinateMapper;
class DrawMonitor;

// The polyline of a PENCIL or ERASER entry: "c,x1,y1,x2,y2,...", in math coordinates when c is
// "M", otherwise in pixels. k points give k - 1 segments with the current pen; fewer than two
// points draw nothing. `monitor` is asked once per segment.
void DrawPointList(Canvas& canvas, const CoordinateMapper& mapper, std::string_view text,
                   DrawMonitor& monitor);

} // namespace mivaro
