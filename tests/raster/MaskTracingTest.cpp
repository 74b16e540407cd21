/*
 * Turns a character mask into row spans, traces them with TraceFillOutline under a corner limit,
 * and checks the loops it returns. The loops must run along pixel edges and enclose exactly the
 * set pixels by the even-odd rule. Fixed shapes must give the expected loop and corner counts, and
 * tracing must fail when the corners exceed the limit.
 */
#include "raster/MaskTracing.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace mivaro {
namespace {

using Mask = std::vector<std::vector<char>>;

// Each maximal run of nonzero cells becomes one span with right exclusive. For example, row {1, 1,
// 0, 1} gives spans 0 to 2 and 3 to 4.
std::vector<FillSpan> SpansOf(const Mask& mask) {
    std::vector<FillSpan> spans;
    for (int y = 0; y < static_cast<int>(mask.size()); ++y)
        for (int x = 0; x < static_cast<int>(mask[y].size());) {
            if (!mask[y][x]) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < static_cast<int>(mask[y].size()) && mask[y][x])
                ++x;
            spans.push_back({left, x, y});
        }
    return spans;
}

// Whether the pixel centre lies inside the loops by the even-odd rule: the plain crossing test.
bool InsideLoops(const MaskOutline& outline, double x, double y) {
    bool inside = false;
    for (const std::vector<MaskCorner>& loop : outline)
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const MaskCorner a = loop[i];
            const MaskCorner b = loop[(i + 1) % loop.size()];
            // The strict comparison on both ends counts a corner on the ray's row for only one of
            // its two edges. It also skips horizontal edges, so the division never has a zero
            // denominator.
            if ((a.y > y) != (b.y > y)) {
                const double crossX = a.x + (y - a.y) * (b.x - a.x) / double(b.y - a.y);
                if (crossX > x)
                    inside = !inside;
            }
        }
    return inside;
}

// Every step between corners runs along a pixel edge and turns at every corner.
void ExpectLatticeLoops(const MaskOutline& outline) {
    for (const std::vector<MaskCorner>& loop : outline) {
        // A closed axis-aligned loop needs at least four corners and an even number of them.
        ASSERT_GE(loop.size(), 4u);
        ASSERT_EQ(loop.size() % 2, 0u);
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const MaskCorner a = loop[i];
            const MaskCorner b = loop[(i + 1) % loop.size()];
            // Exactly one coordinate must change between neighbours, which rules out both diagonal
            // steps and repeated corners.
            EXPECT_TRUE((a.x == b.x) != (a.y == b.y));
        }
    }
}

TEST(MaskTracing, RandomMasksAreCoveredExactlyByTheirOutline) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + static_cast<int>(random() % 24);
        const int height = 1 + static_cast<int>(random() % 24);
        const int percent = static_cast<int>(random() % 100);
        // Offsets from -25 to 24 move the spans to negative and positive coordinates; the check
        // below shifts its sample points to match.
        const int offsetX = static_cast<int>(random() % 50) - 25;
        const int offsetY = static_cast<int>(random() % 50) - 25;
        Mask mask(height, std::vector<char>(width, 0));
        for (auto& row : mask)
            for (char& pixel : row)
                pixel = static_cast<int>(random() % 100) < percent;
        std::vector<FillSpan> spans = SpansOf(mask);
        for (FillSpan& span : spans) {
            span.left += offsetX;
            span.right += offsetX;
            span.y += offsetY;
        }
        // The limit of 1 << 20 is far above any 24 by 24 mask's corners, so tracing must not give
        // up here.
        const std::optional<MaskOutline> outline = TraceFillOutline(spans, 1u << 20);
        ASSERT_TRUE(outline) << round;
        ExpectLatticeLoops(*outline);
        // The samples include a one-pixel border around the mask, so a loop that encloses anything
        // outside the mask fails too.
        for (int y = -1; y <= height; ++y)
            for (int x = -1; x <= width; ++x) {
                const bool covered = y >= 0 && x >= 0 && y < height && x < width && mask[y][x] != 0;
                ASSERT_EQ(InsideLoops(*outline, offsetX + x + 0.5, offsetY + y + 0.5), covered)
                    << "round " << round << " pixel " << x << "," << y;
            }
    }
}

TEST(MaskTracing, ShapesGiveTheirCornersOnly) {
    const struct {
        const char* name;
        Mask mask;
        std::size_t loops;
        std::size_t corners;
    } cases[] = {
        {"rectangle", Mask(5, std::vector<char>(7, 1)), 1, 4},
        {"ring", {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}}, 2, 8},
        {"diagonal pixels", {{1, 0}, {0, 1}}, 2, 8},
        {"L shape", {{1, 0}, {1, 0}, {1, 1}}, 1, 6},
        {"nothing", {{0, 0}}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<MaskOutline> outline = TraceFillOutline(SpansOf(c.mask), 100);
        ASSERT_TRUE(outline) << c.name;
        EXPECT_EQ(outline->size(), c.loops) << c.name;
        std::size_t corners = 0;
        for (const auto& loop : *outline)
            corners += loop.size();
        EXPECT_EQ(corners, c.corners) << c.name;
    }
}

TEST(MaskTracing, GivesUpBeyondTheCornerLimit) {
    // The 200 inked squares touch only diagonally, so each becomes its own 4-corner loop: 800
    // corners, which a limit of 100 rejects and a limit of 800 allows.
    Mask checkerboard(20, std::vector<char>(20, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            checkerboard[y][x] = (x + y) % 2;
    EXPECT_FALSE(TraceFillOutline(SpansOf(checkerboard), 100));
    EXPECT_TRUE(TraceFillOutline(SpansOf(checkerboard), 800));
}

} // namespace
} // namespace mivaro
