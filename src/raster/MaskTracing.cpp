#include "raster/MaskTracing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace mivaro {
namespace {

// Edge directions on the screen; the next one is a right turn.
enum Direction : int { Right = 0, Down = 1, Left = 2, Up = 3 };
constexpr int StepX[] = {1, 0, -1, 0};
constexpr int StepY[] = {0, 1, 0, -1};

} // namespace

std::optional<MaskOutline> TraceFillOutline(const std::vector<FillSpan>& spans,
                                            std::size_t mostCorners) {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const FillSpan& span : spans) {
        if (span.left >= span.right)
            continue;
        left = std::min(left, span.left);
        right = std::max(right, span.right);
        top = std::min(top, span.y);
        bottom = std::max(bottom, span.y + 1);
    }
    if (left >= right)
        return MaskOutline{};

    // The mask with a clear border of one pixel, so neighbours are read without bounds tests.
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    const std::int64_t maskStride = width + 2;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride * (height + 2)), 0);
    const auto maskAt = [&](std::int64_t x, std::int64_t y) -> std::uint8_t& {
        return mask[static_cast<std::size_t>((y + 1) * maskStride + x + 1)];
    };
    for (const FillSpan& span : spans)
        for (std::int64_t x = span.left; x < span.right; ++x)
            maskAt(x - left, span.y - top) = 1;

    // Every pixel edge between a covered and a clear pixel, directed so the covered one lies on
    // its right; a corner holds the directions of the edges leaving it (two where covered pixels
    // touch diagonally).
    const std::int64_t cornerStride = width + 1;
    std::vector<std::uint8_t> leaving(static_cast<std::size_t>(cornerStride * (height + 1)), 0);
    const auto corner = [&](std::int64_t x, std::int64_t y) -> std::uint8_t& {
        return leaving[static_cast<std::size_t>(y * cornerStride + x)];
    };
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x) {
            if (!maskAt(x, y))
                continue;
            if (!maskAt(x, y - 1))
                corner(x, y) |= 1 << Right;
            if (!maskAt(x + 1, y))
                corner(x + 1, y) |= 1 << Down;
            if (!maskAt(x, y + 1))
                corner(x + 1, y + 1) |= 1 << Left;
            if (!maskAt(x - 1, y))
                corner(x, y + 1) |= 1 << Up;
        }

    MaskOutline outline;
    std::size_t corners = 0;
    for (std::int64_t startY = 0; startY <= height; ++startY)
        for (std::int64_t startX = 0; startX <= width; ++startX) {
            while (corner(startX, startY) != 0) {
                // Every corner has as many edges arriving as leaving, so a walk that uses up
                // edges comes back to where it started.
                std::vector<MaskCorner> loop;
                std::int64_t x = startX;
                std::int64_t y = startY;
                int previous = -1;
                do {
                    std::uint8_t& here = corner(x, y);
                    int direction = -1;
                    if (previous < 0) {
                        direction = std::countr_zero(static_cast<unsigned>(here));
                    } else {
                        // Turning right first keeps diagonal neighbours in loops of their own.
                        for (const int turn : {1, 0, 3})
                            if (here & 1 << ((previous + turn) % 4)) {
                                direction = (previous + turn) % 4;
                                break;
                            }
                    }
                    here &= static_cast<std::uint8_t>(~(1 << direction));
                    if (direction != previous) {
                        loop.push_back({static_cast<int>(x + left), static_cast<int>(y + top)});
                        if (++corners > mostCorners)
                            return std::nullopt;
                    }
                    x += StepX[direction];
                    y += StepY[direction];
                    previous = direction;
                } while (x != startX || y != startY);
                outline.push_back(std::move(loop));
            }
        }
    return outline;
}

} // namespace mivaro
