// Reads bytes as a small picture in four colours, a seed and a fill colour, and fills it on the
// raster (the word-at-a-time sweeps) and through the canvas calls (the seed stack): both must
// paint exactly what the plain breadth-first fill paints, and give the rectangle around the
// pixels that changed. Widths run past two words of 64 pixels, so runs that cross words and the
// last, partial word of a row are reached.
#include "raster/FloodFill.h"
#include "raster/MemoryCanvas.h"
#include "raster/PlainFill.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Colours[] = {0xFFFFFF, 0x000000, 0x336699, 0x0000FF};

void Check(bool holds, const char* what, int width, int height) {
    if (holds)
        return;
    std::fprintf(stderr, "fill of %d x %d: %s\n", width, height, what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    const int width = 1 + data[0] % 200;
    const int height = 1 + data[1] % 64;
    const int seedX = data[2] % width;
    const int seedY = data[3] % height;
    // One of the picture's colours, or a new one.
    const int colour = data[4] % 5 == 4 ? 0x123456 : Colours[data[4] % 5];
    // Two bits a pixel; past the end of the bytes the picture is the first colour, so short
    // inputs give wide open areas.
    std::vector<int> grid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const std::size_t byte = 5 + i / 4;
        grid[i] = Colours[byte < size ? (data[byte] >> (2 * (i % 4))) & 3 : 0];
    }
    const std::vector<int> expected =
        mivaro::test::PlainFill(grid, width, height, seedX, seedY, colour);
    mivaro::PixelRect changed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (expected[at] != grid[at])
                changed = changed.united({x, y, x + 1, y + 1});
        }

    for (const bool raster : {true, false}) {
        mivaro::test::MemoryCanvas canvas(width, height, raster);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                canvas.setPixel(x, y, grid[static_cast<std::size_t>(y) * width + x]);
        const mivaro::PixelRect painted = mivaro::FloodFill(canvas, seedX, seedY, colour);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Check(canvas.pixel(x, y) == expected[static_cast<std::size_t>(y) * width + x],
                      raster ? "the raster fill paints other pixels than the plain fill"
                             : "the canvas-call fill paints other pixels than the plain fill",
                      width, height);
        Check(painted == changed, "the painted rectangle is not the one that changed", width,
              height);
    }
    return 0;
}
