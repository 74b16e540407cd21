#pragma once

#include "raster/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace mivaro {

struct StrokePoint {
    double x = 0;
    double y = 0;
};

// How much of a pixel a stroke covers, 0 to 255, from the distance of the pixel's centre to the
// stroke's middle line: a pixel half inside a straight edge is half covered, as with an exact
// area measure, and round caps and joins come from the distance alone.
std::uint8_t StrokeCoverage(double distance, double width);

// `pixel` (0xFFRRGGBB) with `rgb` (0x..RRGGBB) laid over it at `coverage` of 255.
std::uint32_t BlendStrokePixel(std::uint32_t pixel, std::uint32_t rgb, unsigned coverage);

// The last point of the piece of a polyline that starts at point `first`: at least one segment,
// at most StrokePieceSegments, and as many as keep the part of the piece's box (widened by the
// stroke) that lies on a `width` x `height` raster within StrokePieceArea pixels. The pieces of
// a polyline share their end points.
inline constexpr std::size_t StrokePieceSegments = 64;
inline constexpr double StrokePieceArea = 1 << 16;
std::size_t StrokePieceEnd(std::span<const StrokePoint> points, std::size_t first, double width,
                           int rasterWidth, int rasterHeight);

// Paints wide antialiased polylines with round caps and joins straight into a raster, several
// times faster than a general path stroker: the thick dense curves of a large smooth picture
// spend most of their time there. Meant for pens two pixels wide or wider: a thinner line has
// both its edges in one pixel, whose coverage the distance alone no longer measures well. Each
// piece (StrokePieceEnd) is painted as one shape: a pixel takes the largest coverage of the piece's
// segments, so the segments' overlaps at the corners are not painted twice. Keeps its working
// memory from one polyline to the next.
class PolylineStroker {
public:
    // A single point paints a round dot. Only the rows from `firstRow` to before `endRow` are
    // painted: strokers given rows apart paint one polyline side by side, as one would.
    void stroke(const PixelBuffer& target, std::span<const StrokePoint> points, double width,
                std::uint32_t rgb, int firstRow = 0, int endRow = std::numeric_limits<int>::max());

private:
    struct Span {
        int left;
        int right; // past the last pixel
    };
    void paintPiece(const PixelBuffer& target, std::span<const StrokePoint> piece, double width,
                    std::uint32_t rgb, int firstRow, int endRow);

    std::vector<Span> spans_;
    std::vector<std::size_t> offsets_;
    std::vector<std::uint8_t> coverage_;
};

} // namespace mivaro
