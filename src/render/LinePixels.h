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
