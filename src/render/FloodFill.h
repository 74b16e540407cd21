#pragma once

#include "render/PixelRect.h"

namespace mivaro {

class Canvas;
class DrawMonitor;

// Scan-line seed fill: paints the 4-connected run of pixels that have the seed's colour with
// `colour`, one pixel row per span (the pen width plays no part), and leaves the pen colour set
// to `colour`. Nothing happens when the seed already has that colour or lies outside the canvas.
// Works on the canvas raster directly when it has one; otherwise through pixel() and line().
// `monitor`, when given, is asked once per span and stops the fill when it says so.
// Returns the rectangle around the painted pixels (empty when nothing was painted), so a view
// can show again just that part.
PixelRect FloodFill(Canvas& canvas, int x, int y, int colour, DrawMonitor* monitor = nullptr);

} // namespace mivaro
