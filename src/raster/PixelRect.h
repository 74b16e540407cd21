#pragma once

#include <algorithm>
#include <utility>

namespace mivaro {

// A rectangle of canvas pixels, right and bottom exclusive. Empty when it holds no pixel.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& other) const {
        if (other.empty())
            return *this;
        if (empty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    // The pixels in both; empty when they do not overlap.
    PixelRect intersected(const PixelRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    bool operator==(const PixelRect&) const = default;
};

// Puts two opposite corners of a box (the second one's row and column outside it) in order,
// left-top first. False when the box holds no pixel.
inline bool OrderCorners(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x1 != x2 && y1 != y2;
}

} // namespace mivaro
