#include "raster/PolylineStroking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivaro {
namespace {

constexpr std::size_t PrefetchRows = 16;

// A pixel whose centre is this far from the middle line or farther is not touched.
double Reach(double width) {
    return width / 2 + 0.5;
}

// The coverage of a pixel whose centre lies `inside` the stroke's edge (negative: outside).
inline std::uint8_t CoverageLevel(double inside) {
    return static_cast<std::uint8_t>(static_cast<int>(std::clamp(inside, 0.0, 1.0) * 255 + 0.5));
}

// Pixel indices from a coordinate that may be far off the raster, kept within one of its edges.
int ClampedIndex(double value, int size) {
    return static_cast<int>(std::clamp(value, -1.0, static_cast<double>(size) + 1));
}

// The rows whose centres may lie within `reach` of the vertical range [top, bottom]: first and
// past the last, on the raster.
struct RowRange {
    int first;
    int end;
};
RowRange RowsNear(double top, double bottom, double reach, int height) {
    return {std::max(0, ClampedIndex(std::floor(top - reach - 0.5), height)),
            std::min(height, ClampedIndex(std::ceil(bottom + reach - 0.5), height) + 1)};
}

RowRange Within(RowRange rows, int firstRow, int endRow) {
    return {std::max(rows.first, firstRow), std::min(rows.end, endRow)};
}

struct Segment {
    double x0, y0, dx, dy, lengthSquared;

    Segment(StrokePoint a, StrokePoint b)
        : x0(a.x), y0(a.y), dx(b.x - a.x), dy(b.y - a.y), lengthSquared(dx * dx + dy * dy) {}

    // The pixels of row `y` whose centres may lie within `reach` of the segment, on a raster
    // `width` wide: a little more than the exact ones, never fewer. Empty when left >= right.
    void columnsNear(int y, double reach, int width, int& left, int& right) const {
        const double centre = y + 0.5;
        double low = 0;
        double high = 1;
        if (dy == 0) {
            if (std::abs(centre - y0) >= reach) {
                left = right = 0;
                return;
            }
        } else {
            // Only the part of the segment within `reach` of the row's centre, vertically, can
            // be that near to a pixel of the row.
            low = (centre - reach - y0) / dy;
            high = (centre + reach - y0) / dy;
            if (low > high)
                std::swap(low, high);
            low = std::max(low, 0.0);
            high = std::min(high, 1.0);
            if (low > high) {
                left = right = 0;
                return;
            }
        }
        const double xa = x0 + dx * low;
        const double xb = x0 + dx * high;
        left = std::max(0, ClampedIndex(std::floor(std::min(xa, xb) - reach - 0.5), width));
        right = std::min(width, ClampedIndex(std::ceil(std::max(xa, xb) + reach - 0.5), width) + 1);
    }
};

} // namespace

std::uint8_t StrokeCoverage(double distance, double width) {
    return CoverageLevel(Reach(width) - distance);
}

std::uint32_t BlendStrokePixel(std::uint32_t pixel, std::uint32_t rgb, unsigned coverage) {
    std::uint32_t blended = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t under = pixel >> shift & 0xFFu;
        const std::uint32_t over = rgb >> shift & 0xFFu;
        blended |= (under * (255 - coverage) + over * coverage + 127) / 255 << shift;
    }
    return blended;
}

std::size_t StrokePieceEnd(std::span<const StrokePoint> points, std::size_t first, double width,
                           int rasterWidth, int rasterHeight) {
    std::size_t last = first + 1;
    if (last >= points.size())
        return std::min(last, points.size() - 1);
    const double reach = Reach(width);
    double left = std::min(points[first].x, points[last].x);
    double right = std::max(points[first].x, points[last].x);
    double top = std::min(points[first].y, points[last].y);
    double bottom = std::max(points[first].y, points[last].y);
    while (last + 1 < points.size() && last - first < StrokePieceSegments) {
        const StrokePoint next = points[last + 1];
        const double newLeft = std::min(left, next.x);
        const double newRight = std::max(right, next.x);
        const double newTop = std::min(top, next.y);
        const double newBottom = std::max(bottom, next.y);
        const double across =
            std::min(newRight + reach, double(rasterWidth)) - std::max(newLeft - reach, 0.0);
        const double down =
            std::min(newBottom + reach, double(rasterHeight)) - std::max(newTop - reach, 0.0);
        if (across > 0 && down > 0 && across * down > StrokePieceArea)
            break;
        left = newLeft;
        right = newRight;
        top = newTop;
        bottom = newBottom;
        ++last;
    }
    return last;
}

void PolylineStroker::stroke(const PixelBuffer& target, std::span<const StrokePoint> points,
                             double width, std::uint32_t rgb, int firstRow, int endRow) {
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, target.height);
    if (points.empty() || target.width <= 0 || firstRow >= endRow)
        return;
    if (points.size() == 1) {
        paintPiece(target, points, width, rgb, firstRow, endRow);
        return;
    }
    for (std::size_t first = 0; first + 1 < points.size();) {
        const std::size_t last = StrokePieceEnd(points, first, width, target.width, target.height);
        paintPiece(target, points.subspan(first, last - first + 1), width, rgb, firstRow, endRow);
        first = last;
    }
}

// Three passes over the piece: which pixels of each row may be touched, the largest coverage of
// each of them, and the blend. The coverage is kept only for those pixels, row by row, so the
// work follows the stroke's area rather than its box's.
void PolylineStroker::paintPiece(const PixelBuffer& target, std::span<const StrokePoint> piece,
                                 double width, std::uint32_t rgb, int firstRow, int endRow) {
    const double reach = Reach(width);
    double top = piece[0].y;
    double bottom = piece[0].y;
    for (const StrokePoint& point : piece) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const RowRange rows = Within(RowsNear(top, bottom, reach, target.height), firstRow, endRow);
    if (rows.first >= rows.end)
        return;
    const std::size_t rowCount = static_cast<std::size_t>(rows.end - rows.first);
    spans_.assign(rowCount, Span{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});

    const std::size_t segmentCount = piece.size() == 1 ? 1 : piece.size() - 1;
    const auto segmentAt = [&](std::size_t i) {
        return Segment(piece[i], piece[std::min(i + 1, piece.size() - 1)]);
    };
    // Calls visit(y, left, right) for each row of this stroker's band within reach of the
    // segment, with the columns [left, right) of that row within reach.
    const auto forEachRowNear = [&](const Segment& segment, auto visit) {
        const RowRange near =
            Within(RowsNear(std::min(segment.y0, segment.y0 + segment.dy),
                            std::max(segment.y0, segment.y0 + segment.dy), reach, target.height),
                   firstRow, endRow);
        for (int y = near.first; y < near.end; ++y) {
            int left = 0;
            int right = 0;
            segment.columnsNear(y, reach, target.width, left, right);
            if (left < right)
                visit(y, left, right);
        }
    };
    for (std::size_t i = 0; i < segmentCount; ++i)
        forEachRowNear(segmentAt(i), [&](int y, int left, int right) {
            Span& span = spans_[static_cast<std::size_t>(y - rows.first)];
            span.left = std::min(span.left, left);
            span.right = std::max(span.right, right);
        });

    offsets_.resize(rowCount + 1);
    offsets_[0] = 0;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const Span& span = spans_[r];
        const std::size_t size =
            span.left < span.right ? static_cast<std::size_t>(span.right - span.left) : 0;
        offsets_[r + 1] = offsets_[r] + size;
    }
    coverage_.assign(offsets_[rowCount], 0);

    for (std::size_t i = 0; i < segmentCount; ++i) {
        const Segment segment = segmentAt(i);
        const double inverse = segment.lengthSquared > 0 ? 1 / segment.lengthSquared : 0;
        forEachRowNear(segment, [&](int y, int left, int right) {
            const std::size_t r = static_cast<std::size_t>(y - rows.first);
            std::uint8_t* row = coverage_.data() + offsets_[r];
            const int count = right - left;
            const int skip = left - spans_[r].left;
            const double py = y + 0.5 - segment.y0;
            const double firstX = left + 0.5 - segment.x0;
            for (int k = 0; k < count; ++k) {
                const double px = firstX + k;
                const double t =
                    std::clamp((px * segment.dx + py * segment.dy) * inverse, 0.0, 1.0);
                const double ex = px - t * segment.dx;
                const double ey = py - t * segment.dy;
                const std::uint8_t level = CoverageLevel(reach - std::sqrt(ex * ex + ey * ey));
                std::uint8_t& covered = row[skip + k];
                covered = std::max(covered, level);
            }
        });
    }

    const std::uint32_t opaque = 0xFF000000u | (rgb & 0xFFFFFFu);
    for (std::size_t r = 0; r < rowCount; ++r) {
        // Along a steep stroke every row is a new part of a large picture; asking for the rows
        // ahead early lets their fetches overlap instead of each waiting in turn.
        if (r + PrefetchRows < rowCount) {
            const Span& ahead = spans_[r + PrefetchRows];
            if (ahead.left < ahead.right) {
                const std::uint32_t* start =
                    target.row(rows.first + static_cast<int>(r + PrefetchRows));
                for (int x = ahead.left; x < ahead.right; x += 16)
                    __builtin_prefetch(start + x, 1);
                __builtin_prefetch(start + ahead.right - 1, 1);
            }
        }
        const Span& span = spans_[r];
        if (span.left >= span.right)
            continue;
        const std::uint8_t* level = coverage_.data() + offsets_[r];
        std::uint32_t* pixel = target.row(rows.first + static_cast<int>(r)) + span.left;
        for (int x = 0; x < span.right - span.left; ++x) {
            if (level[x] == 255)
                pixel[x] = opaque;
            else if (level[x] != 0)
                pixel[x] = BlendStrokePixel(pixel[x], rgb, level[x]);
        }
    }
}

} // namespace mivaro
