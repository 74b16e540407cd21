#pragma once

#include <algorithm>
#include <cstdint>

namespace mivaro {

// Calls visit(x, y) for every pixel of the one-pixel line from (x1, y1) up to, not including,
// (x2, y2) that lies on a width x height raster. The walk starts at the first step on the
// raster, so a segment that reaches far outside costs only its visible part.
template <typename Visit>
void ForEachLinePixel(int x1, int y1, int x2, int y2, int width, int height, Visit visit) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t major = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t minor = minorDelta < 0 ? -minorDelta : minorDelta;
    if (major == 0)
        return;
    const std::int64_t majorSign = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorSign = minorDelta < 0 ? -1 : 1;
    // Both ends on the raster (the usual curve segment): every pixel lies between them, so the
    // same steps are taken without the checks, in int.
    if (x1 >= 0 && x1 < width && x2 >= 0 && x2 < width && y1 >= 0 && y1 < height && y2 >= 0 &&
        y2 < height) {
        const int steps = static_cast<int>(major);
        const int twoMinor = static_cast<int>(2 * minor);
        const int twoMajor = 2 * steps;
        const int stepX = static_cast<int>(xMajor ? majorSign : 0);
        const int stepY = static_cast<int>(xMajor ? 0 : majorSign);
        const int bumpX = static_cast<int>(xMajor ? 0 : minorSign);
        const int bumpY = static_cast<int>(xMajor ? minorSign : 0);
        int x = x1;
        int y = y1;
        int remainder = steps;
        for (int i = 0; i < steps; ++i) {
            visit(x, y);
            x += stepX;
            y += stepY;
            remainder += twoMinor;
            if (remainder >= twoMajor) {
                remainder -= twoMajor;
                x += bumpX;
                y += bumpY;
            }
        }
        return;
    }
    const std::int64_t majorStart = xMajor ? x1 : y1;
    const std::int64_t minorStart = xMajor ? y1 : x1;
    const std::int64_t majorLimit = xMajor ? width : height;
    const std::int64_t minorLimit = xMajor ? height : width;

    // Only the steps whose major coordinate lies on the raster are visited.
    std::int64_t first = 0;
    std::int64_t last = major - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }
    if (first > last)
        return;
    // The minor offset of step i is floor((2 i minor + major) / (2 major)). It is divided out
    // once at the first visible step and then stepped: minor <= major, so each step adds at most
    // one.
    const std::int64_t twoMajor = 2 * major;
    std::int64_t offset = 0;
    std::int64_t remainder = major;
    if (first > 0) { // a start off the raster
        const __int128 start = static_cast<__int128>(2) * first * minor + major;
        offset = static_cast<std::int64_t>(start / twoMajor);
        remainder = static_cast<std::int64_t>(start % twoMajor);
    }
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t minorPos = minorStart + minorSign * offset;
        if (minorPos >= 0 && minorPos < minorLimit) {
            const std::int64_t majorPos = majorStart + majorSign * i;
            visit(static_cast<int>(xMajor ? majorPos : minorPos),
                  static_cast<int>(xMajor ? minorPos : majorPos));
        }
        remainder += 2 * minor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            ++offset;
        }
    }
}

} // namespace mivaro
