#pragma once

#include "raster/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mivaro {

class Canvas;
class DrawMonitor;

// One painted row piece of a fill: pixels left to right - 1 of row y.
struct FillSpan {
    int left = 0;
    int right = 0;
    int y = 0;
};

// A canvas that draws more than its raster (a vector picture beside it) learns here of every fill
// done on its raster, which the fill paints directly.
class FillObserver {
public:
    virtual void filled(int colour, const std::vector<FillSpan>& spans) = 0;

protected:
    ~FillObserver() = default;
};

// The working memory of fills on a raster, kept between fills so that each does not fault fresh
// pages in for it.
struct FillMemory {
    // Left as they are between fills: a fill clears the bits of a row when it first uses it.
    std::unique_ptr<std::uint64_t[]> bits;
    std::size_t bitCount = 0;
    std::vector<char> rows;
};

// Scan-line seed fill: paints the 4-connected run of pixels that have the seed's colour with
// `colour`, one pixel row per span (the pen width plays no part), and leaves the pen colour set
// to `colour`. Nothing happens when the seed already has that colour or lies outside the canvas.
// Works on the canvas raster directly when it has one, telling a canvas that is a FillObserver
// what it painted; otherwise through pixel() and line().
// `monitor`, when given, is asked as the fill goes, at least once per row it paints, and stops the
// fill when it says so. `memory`, when given, is used and kept for the next fill. Returns the
// rectangle around the painted pixels (empty when nothing was painted), so a view can show again
// just that part.
PixelRect FloodFill(Canvas& canvas, int x, int y, int colour, DrawMonitor* monitor = nullptr,
                    FillMemory* memory = nullptr);

} // namespace mivaro
