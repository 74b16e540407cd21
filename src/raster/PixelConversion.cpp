/*
 * Rounds a double toward zero or down, then clamps the whole number into the int range, with NaN
 * giving 0, so the cast never meets a value it cannot hold.
 */
#include "raster/PixelConversion.h"

#include <cmath>
#include <limits>

namespace mivaro {
namespace {

int SaturatingInt(double whole) {
    if (std::isnan(whole))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // After rounding, any value strictly between the limits is a whole number that fits an int.
    if (whole <= lowest)
        return std::numeric_limits<int>::min();
    if (whole >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

} // namespace

int TruncateToPixel(double value) {
    return SaturatingInt(std::trunc(value));
}

int FloorToPixel(double value) {
    return SaturatingInt(std::floor(value));
}

} // namespace mivaro
