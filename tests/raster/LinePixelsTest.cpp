/*
 * Compares the pixels ForEachLinePixel visits with a reference that computes each pixel by
 * division, for 20000 seeded segments on a 100 by 80 raster. Most endpoints lie near or on the
 * raster. In every fourth round, any endpoint may instead be a random or extreme int, which tests
 * overflow and clipping.
 */
#include "raster/LinePixels.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace mivaro {
namespace {

struct Pixel {
    int x;
    int y;
    bool operator==(const Pixel&) const = default;
};

std::vector<Pixel> Walked(int x1, int y1, int x2, int y2, int width, int height) {
    std::vector<Pixel> pixels;
    ForEachLinePixel(x1, y1, x2, y2, width, height, [&](int x, int y) {
        pixels.push_back({x, y});
    });
    return pixels;
}

// The plain definition: for every major coordinate on the raster that the segment passes
// (end point excluded), the minor offset floor((2 i minor + major) / (2 major)) of step i.
std::vector<Pixel> Reference(int x1, int y1, int x2, int y2, int width, int height) {
    // Differences are taken in 64 bits because INT_MAX - INT_MIN does not fit in an int.
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    // Ties go to x, so a 45-degree segment steps along x.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = std::llabs(xMajor ? dx : dy);
    const std::int64_t minor = std::llabs(xMajor ? dy : dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? x1 : y1;
    const std::int64_t minorStart = xMajor ? y1 : x1;
    const int majorLimit = xMajor ? width : height;
    const int minorLimit = xMajor ? height : width;
    std::vector<Pixel> pixels;
    // Walking raster positions in the direction of travel gives pixels in the same order as the
    // walk. Positions before the start or at or past the end point are skipped. When both ends
    // coincide, major is 0, every step is skipped and the division is never reached.
    for (int k = 0; k < majorLimit; ++k) {
        const int position = majorSign > 0 ? k : majorLimit - 1 - k; // in walking order
        const std::int64_t step = (position - majorStart) * majorSign;
        if (step < 0 || step >= major)
            continue;
        // This rounds step * minor / major to nearest, with halves rounding up. For example, step
        // 2, minor 2 and major 5 give (8 + 5) / 10 = 1. 128-bit arithmetic is needed because 2 *
        // step * minor can exceed 64 bits for extreme ends.
        const auto offset =
            static_cast<std::int64_t>((__int128{2} * step * minor + major) / (__int128{2} * major));
        const std::int64_t other = minorStart + minorSign * offset;
        if (other >= 0 && other < minorLimit)
            pixels.push_back(xMajor ? Pixel{position, static_cast<int>(other)}
                                    : Pixel{static_cast<int>(other), position});
    }
    return pixels;
}

// The walk steps its offsets; the reference divides each one out.
TEST(LinePixels, SteppedWalkMatchesThePlainDefinition) {
    std::mt19937 random(115);
    // near reaches 60 pixels beyond the raster on both sides, so segments often enter or leave it.
    const auto near = [&] { return std::uniform_int_distribution(-60, 160)(random); };
    const auto far = [&] {
        return random() % 2 ? std::uniform_int_distribution(INT_MIN, INT_MAX)(random)
                            : (random() % 2 ? INT_MIN : INT_MAX);
    };
    for (int round = 0; round < 20000; ++round) {
        const bool wild = round % 4 == 0;
        const int x1 = wild && random() % 2 ? far() : near();
        const int y1 = wild && random() % 2 ? far() : near();
        const int x2 = wild && random() % 2 ? far() : near();
        const int y2 = wild && random() % 2 ? far() : near();
        ASSERT_EQ(Walked(x1, y1, x2, y2, 100, 80), Reference(x1, y1, x2, y2, 100, 80))
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

} // namespace
} // namespace mivaro
