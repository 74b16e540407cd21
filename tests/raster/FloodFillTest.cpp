/*
 * Runs FloodFill on small pictures drawn in characters and on seeded random grids, and compares
 * each result with PlainFill on the same data. Every test runs twice, with the parameter choosing
 * whether MemoryCanvas exposes its buffer ("Raster") or takes drawing calls ("CanvasCalls").
 * Besides the painted pixels, the tests check that the returned rectangle is the bounding box of
 * what changed. They also cover the pen state the fill leaves behind, how colour bits above 24 are
 * handled, and early stopping through a DrawMonitor.
 */
#include "raster/FloodFill.h"

#include "raster/DrawMonitor.h"
#include "raster/MemoryCanvas.h"
#include "raster/PlainFill.h"

#include <gtest/gtest.h>
#include <random>

namespace mivaro {
namespace {

using test::MemoryCanvas;
using test::PlainFill;

// Wall, Space and Paint are what '#', '.' and 'o' become on the canvas and read back as.
constexpr int Wall = 0x000000;
constexpr int Space = 0xFFFFFF;
constexpr int Paint = 0x0000FF;

// '#' is a wall pixel, '.' open space, 'o' already the fill colour.
MemoryCanvas CanvasFromPicture(const std::vector<std::string>& rows, bool exposeBuffer) {
    // Width comes from the first row, so the picture must have at least one row and all rows must
    // have that length.
    MemoryCanvas canvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                        exposeBuffer);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, rows[y][x] == '#' ? Wall : rows[y][x] == 'o' ? Paint : Space);
    return canvas;
}

// What a fill must paint: the 4-connected pixels of the seed's colour, as the plain fill finds
// them on the picture's characters.
std::vector<std::string> ExpectedFill(std::vector<std::string> rows, int x, int y) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    // A seed outside the picture leaves it unchanged, which is what the "seed outside" case
    // expects of FloodFill too.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return rows;
    // The grid holds the characters themselves, so PlainFill compares characters and writes 'o'. A
    // seed already on 'o' therefore changes nothing.
    std::vector<int> grid;
    for (const std::string& row : rows)
        grid.insert(grid.end(), row.begin(), row.end());
    const std::vector<int> filled = PlainFill(grid, width, height, x, y, 'o');
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            rows[row][column] =
                static_cast<char>(filled[static_cast<std::size_t>(row) * width + column]);
    return rows;
}

std::vector<std::string> PictureOf(const MemoryCanvas& canvas) {
    std::vector<std::string> rows(canvas.height(), std::string(canvas.width(), '?'));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int colour = canvas.pixel(x, y);
            // Any colour other than Wall and Paint reads as '.'. For example, a pixel drawn in the
            // pen colour 0x777777 would show as '.' where 'o' is expected.
            rows[y][x] = colour == Wall ? '#' : colour == Paint ? 'o' : '.';
        }
    return rows;
}

// The rectangle around the cells that differ between two pictures of one size.
PixelRect ChangedArea(const std::vector<std::string>& before,
                      const std::vector<std::string>& after) {
    // The rectangle starts default and grows by each differing cell's one-pixel box. With no
    // differences it stays default, which must match what FloodFill returns when it paints
    // nothing.
    PixelRect area;
    for (int y = 0; y < static_cast<int>(before.size()); ++y)
        for (int x = 0; x < static_cast<int>(before[y].size()); ++x)
            if (before[y][x] != after[y][x])
                area = area.united({x, y, x + 1, y + 1});
    return area;
}

// A maze of walls with many runs that start inside a span and reach beyond it; `percent` of the
// pixels are walls.
std::vector<std::string> Maze(int width, int height, unsigned percent = 38) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    // A fixed-seed linear congruential step, so every run builds the same maze. Each cell is a
    // wall when bits 16 and up of the state, taken mod 100, fall below percent.
    unsigned state = 12345;
    for (auto& row : rows)
        for (char& c : row) {
            state = state * 1103515245u + 12345u;
            if ((state >> 16) % 100 < percent)
                c = '#';
        }
    // The centre is forced open because the maze cases seed there, e.g. Maze(97, 61) with seed 48,
    // 30.
    rows[height / 2][width / 2] = '.';
    return rows;
}

struct FillCase {
    const char* name;
    std::vector<std::string> picture;
    int x, y;
};

// The bool parameter is passed to MemoryCanvas as exposeBuffer.
class FloodFillTest : public ::testing::TestWithParam<bool> {};

TEST_P(FloodFillTest, PaintsExactlyTheConnectedRegion) {
    const FillCase cases[] = {
        {"one-pixel passage between two chambers",
         {"############", "#....#.....#", "#....#.....#", "#..........#", "#....#.....#",
          "######.#####", "......#.....", "#####.#.####"},
         2,
         2},
        {"a diagonal gap does not leak",
         {"......", ".####.", ".#..#.", ".#.#..", ".####.", "......"},
         2,
         2},
        {"run found in the row below reaches past the span",
         {"#####.....", "###.......", "..........", "##########"},
         5,
         0},
        {"walls", {"#.#.", "####", ".#.#"}, 0, 0},
        {"seed on the fill colour", {"....", ".oo.", "...."}, 1, 1},
        {"seed outside", {"....", "...."}, 4, 0},
        {"maze", Maze(97, 61), 48, 30},
        // Long runs, so whole blocks of pixels match or miss at once.
        {"sparse walls in wide rows", Maze(203, 23, 2), 101, 11},
    };
    const bool exposeBuffer = GetParam();
    for (const FillCase& c : cases) {
        MemoryCanvas canvas = CanvasFromPicture(c.picture, exposeBuffer);
        // The pen colour differs from Paint, so a fill that drew in the pen's existing colour
        // would show up in the picture.
        canvas.setPenColour(0x777777);
        const PixelRect painted = FloodFill(canvas, c.x, c.y, Paint);
        const std::vector<std::string> expected = ExpectedFill(c.picture, c.x, c.y);
        EXPECT_EQ(PictureOf(canvas), expected) << c.name;
        EXPECT_EQ(painted, ChangedArea(c.picture, expected)) << c.name;
    }
}

// The canvas starts blank, so the first fill floods all 30 by 20 pixels, down to the far corner at
// 29, 19.
TEST_P(FloodFillTest, LeavesThePenColourAndPaintsOneRowWhateverThePenWidth) {
    MemoryCanvas canvas(30, 20, GetParam());
    canvas.setPenWidth(9);
    FloodFill(canvas, 3, 4, Paint);
    EXPECT_EQ(canvas.penColour(), Paint);
    EXPECT_EQ(canvas.penWidth(), 9);
    // widestLinePen records the widest pen used for a line. It stays 0 when the buffer is written
    // directly, and in the call path it must be 1 even though the pen width stays 9.
    EXPECT_EQ(canvas.widestLinePen, GetParam() ? 0 : 1) << "one-pixel rows only";
    EXPECT_EQ(canvas.pixel(29, 19), Paint);

    // The whole canvas is already Paint, so this fill has nothing to do and must leave the pen
    // colour at 0.
    canvas.setPenColour(0);
    FloodFill(canvas, 0, 0, Paint);
    EXPECT_EQ(canvas.penColour(), 0) << "nothing to do, nothing set";
}

TEST_P(FloodFillTest, ColourBitsAboveTwentyFourAreDropped) {
    MemoryCanvas canvas(8, 8, GetParam());
    // Both seed colours mask down to Paint. The second fill lands on pixels already Paint, so the
    // canvas must stay Paint.
    FloodFill(canvas, 0, 0, Paint | 0x7F000000);
    EXPECT_EQ(canvas.pixel(7, 7), Paint);
    FloodFill(canvas, 0, 0, Paint | -0x1000000);
    EXPECT_EQ(canvas.pixel(7, 7), Paint);
}

TEST_P(FloodFillTest, StopsWhenTheMonitorSaysSo) {
    // The canvas is tall enough, at 3 times CheckInterval rows, that a complete fill would reach
    // the monitor more than once.
    MemoryCanvas canvas(3, 3 * DrawMonitor::CheckInterval, GetParam());
    int asked = 0;
    DrawMonitor monitor(
        [&](std::size_t, std::size_t) {
            ++asked;
            return false;
        },
        1);
    FloodFill(canvas, 0, 0, Paint, &monitor);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(canvas.pixel(0, 0), Paint);
    EXPECT_EQ(canvas.pixel(0, canvas.height() - 1), Space) << "the fill stopped early";
}

// Seeded random pictures: widths about whole words of 64 pixels and between, walls of lines,
// boxes and noise in a few colours, the seed anywhere, the fill colour often one already there.
TEST_P(FloodFillTest, PaintsWhatThePlainFillPaintsOnRandomPictures) {
    std::mt19937 random(1919);
    const int colours[] = {0xFFFFFF, 0x000000, 0x336699, 0x0000FF};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        // Widths on either side of 64 and 128 exercise runs that end at, before or after a
        // 64-pixel word; the last entry is any width from 1 to 300.
        const int widths[] = {1, 2, 63, 64, 65, 127, 128, 129, 200, 1 + pick(300)};
        const int width = widths[pick(10)];
        // Every third round allows heights up to 150; the others stay at 40 or less.
        const int height = 1 + pick(round % 3 == 0 ? 150 : 40);
        MemoryCanvas canvas(width, height, GetParam());
        std::vector<int> grid(static_cast<std::size_t>(width) * height, colours[0]);
        const auto set = [&](int x, int y, int colour) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return;
            grid[static_cast<std::size_t>(y) * width + x] = colour;
        };
        // noise is a percentage from 0 to 39 of cells recoloured with one of the three non-white
        // colours.
        const int noise = pick(40);
        for (int i = 0; i < width * height * noise / 100; ++i)
            set(pick(width), pick(height), colours[1 + pick(3)]);
        for (int wall = pick(12); wall > 0; --wall) {
            const int colour = colours[pick(4)];
            const int x = pick(width);
            const int y = pick(height);
            const int w = 1 + pick(width);
            const int h = 1 + pick(height);
            const bool box = pick(2) == 0;
            for (int i = 0; i < w; ++i)
                for (int j = 0; j < h; ++j)
                    if (!box || i == 0 || j == 0 || i == w - 1 || j == h - 1)
                        set(x + i, y + (box ? j : i * h / w), colour);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                canvas.setPixel(x, y, grid[static_cast<std::size_t>(y) * width + x]);
        const int x = pick(width);
        const int y = pick(height);
        // One round in three fills with a colour found nowhere in the picture; otherwise the
        // colour may equal the seed's own.
        const int colour = pick(3) == 0 ? 0x123456 : colours[pick(4)];

        const PixelRect painted = FloodFill(canvas, x, y, colour);
        const std::vector<int> expected = PlainFill(grid, width, height, x, y, colour);
        PixelRect changed;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                const int want = expected[static_cast<std::size_t>(py) * width + px];
                ASSERT_EQ(canvas.pixel(px, py), want) << "round " << round << " at " << px << ", "
                                                      << py << " of " << width << " x " << height;
                // changed is built from the reference, so a fill whose returned rectangle is too
                // big or too small fails even when its pixels are right.
                if (want != grid[static_cast<std::size_t>(py) * width + px])
                    changed = changed.united({px, py, px + 1, py + 1});
            }
        EXPECT_EQ(painted, changed) << "round " << round;
    }
}

// Names the two runs after the path each parameter value takes.
INSTANTIATE_TEST_SUITE_P(Paths, FloodFillTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Raster" : "CanvasCalls"; });

} // namespace
} // namespace mivaro
