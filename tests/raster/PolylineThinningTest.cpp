#include "raster/PolylineThinning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace mivaro {
namespace {

using Points = std::vector<PolylinePoint>;

// The distance from a point to a segment when the point projects onto the segment; nothing
// when it lies beyond either end. Plain floating point: the test's points are small enough for
// it to decide exactly as the whole-number test does.
std::optional<double> DistanceToSegment(PolylinePoint a, PolylinePoint b, PolylinePoint p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    if (length == 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    if (t < 0 || t > 1)
        return std::nullopt;
    return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(length);
}

// The distance from a point to the nearest point of a polyline.
double DistanceToPolyline(const Points& polyline, PolylinePoint p) {
    double nearest = std::hypot(p.x - polyline[0].x, p.y - polyline[0].y);
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const PolylinePoint a = polyline[i - 1];
        const PolylinePoint b = polyline[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = dx * dx + dy * dy;
        const double t =
            length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

// Whether one segment from `anchor` to `end` may stand for every point between them.
bool Covers(const Points& points, std::size_t anchor, std::size_t end, int quarterPixels) {
    if (end - anchor > ThinnedRunLength || std::abs(points[end].x - points[anchor].x) >= 8192 ||
        std::abs(points[end].y - points[anchor].y) >= 8192)
        return false;
    for (std::size_t k = anchor + 1; k < end; ++k) {
        const std::optional<double> distance =
            DistanceToSegment(points[anchor], points[end], points[k]);
        if (!distance || *distance > quarterPixels / 4.0)
            return false;
    }
    return true;
}

// The slow twin: from each kept point, the segment is stretched one point at a time for as long
// as it covers every point it passes, and the point where it stops is kept.
Points ReferenceThinning(const Points& points, int quarterPixels) {
    if (points.size() < 3)
        return points;
    Points kept{points.front()};
    std::size_t anchor = 0;
    while (anchor + 1 < points.size()) {
        std::size_t end = anchor + 1;
        while (end + 1 < points.size() && Covers(points, anchor, end + 1, quarterPixels))
            ++end;
        kept.push_back(points[end]);
        anchor = end;
    }
    return kept;
}

Points Thinned(Points points, int quarterPixels) {
    ThinPolyline(points, quarterPixels);
    return points;
}

// Chains as the curve plotter makes them: mostly one column at a time with a varying slope, some
// long runs, steep jumps (poles) and turns back.
Points RandomChain(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 400);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_real_distribution<double> slope(-2.0, 2.0);
    Points points;
    const int count = length(random);
    double y = 0;
    int x = 0;
    double rate = slope(random);
    for (int i = 0; i < count; ++i) {
        const int what = kind(random);
        if (what == 0)
            rate = slope(random);
        if (what == 1 && i % 7 == 0) {
            points.push_back({x, static_cast<int>(y) + step(random) * 100}); // a pole
            continue;
        }
        if (what == 2) {
            points.push_back({x + step(random), static_cast<int>(std::lround(y)) + step(random)});
            continue;
        }
        ++x;
        y += rate;
        points.push_back({x, static_cast<int>(std::lround(y))});
    }
    return points;
}

TEST(PolylineThinning, MatchesTheSlowTwinOnRandomChains) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 400; ++round) {
        const Points chain = RandomChain(random);
        for (const int quarterPixels : {1, 2, 3}) {
            const Points thinned = Thinned(chain, quarterPixels);
            ASSERT_EQ(thinned, ReferenceThinning(chain, quarterPixels))
                << "round " << round << ", " << quarterPixels << " quarters";
            // Nothing moves further than the tolerance, and the ends stay.
            if (chain.empty())
                continue;
            EXPECT_EQ(thinned.front(), chain.front());
            EXPECT_EQ(thinned.back(), chain.back());
            for (const PolylinePoint& point : chain)
                ASSERT_LE(DistanceToPolyline(thinned, point), quarterPixels / 4.0 + 1e-9)
                    << "round " << round << " (" << point.x << ", " << point.y << ")";
        }
    }
}

TEST(PolylineThinning, KeepsWhatTheEyeWouldMiss) {
    Points staircase; // slope one third, each point rounded to the pixel
    for (int x = 0; x <= 30; ++x)
        staircase.push_back({x, static_cast<int>(std::lround(x / 3.0))});
    Points longLine;
    for (int x = 0; x <= 1000; ++x)
        longLine.push_back({x, 0});

    const struct {
        const char* name;
        Points chain;
        int quarterPixels;
        Points expected;
    } cases[] = {
        {"a pole's jump stays",
         {{0, 0}, {1, 0}, {2, 900}, {3, 0}, {4, 0}},
         2,
         {{0, 0}, {1, 0}, {2, 900}, {3, 0}, {4, 0}}},
        {"a turn back along the line stays",
         {{0, 0}, {10, 0}, {5, 0}},
         2,
         {{0, 0}, {10, 0}, {5, 0}}},
        {"far points are not merged",
         {{0, 0}, {9000, 1}, {18000, 0}},
         2,
         {{0, 0}, {9000, 1}, {18000, 0}}},
        {"a corner one pixel out stays", {{0, 0}, {5, 1}, {10, 0}}, 2, {{0, 0}, {5, 1}, {10, 0}}},
        {"two points", {{0, 0}, {1, 1}}, 1, {{0, 0}, {1, 1}}},
        {"a repeated point goes", {{0, 0}, {0, 0}, {3, 0}}, 1, {{0, 0}, {3, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Thinned(c.chain, c.quarterPixels), c.expected) << c.name;

    // Of a staircase of 31 corners a third stays at half a pixel, more at a quarter.
    EXPECT_EQ(Thinned(staircase, 2).size(), 11u);
    EXPECT_GT(Thinned(staircase, 1).size(), Thinned(staircase, 2).size());
    // A long straight line keeps a point every ThinnedRunLength points, and no more.
    const Points line = Thinned(longLine, 1);
    EXPECT_EQ(line.size(), 1 + (longLine.size() - 1 + ThinnedRunLength - 1) / ThinnedRunLength);
}

} // namespace
} // namespace mivaro
