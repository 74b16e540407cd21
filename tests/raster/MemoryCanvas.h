/*
 * A small in-memory canvas for raster tests. It holds one packed pixel per position in a vector
 * that starts at the base class's background colour. line() writes the pen colour into that vector
 * at each position that ForEachLinePixel yields for the canvas size. The other drawing calls only
 * bump public counters, and line, rectangle and polygon also record their largest coordinate
 * magnitude in farthest. When exposeBuffer is false, pixelBuffer() returns nothing, so the code
 * under test must read and draw through pixel() and line() instead.
 */
#pragma once

#include "raster/CanvasWithState.h"
#include "raster/LinePixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace mivaro::test {

// A small raster canvas without Qt: exact one-pixel lines (end point excluded, rounding as the
// raster canvas does), everything else only counted. It can hide its raster so that code with
// a fast path over pixelBuffer() is also run through pixel() and line().
class MemoryCanvas final : public CanvasWithState {
public:
    // The base class is built before these members, so backgroundColour_ is already set here.
    // width is widened to size_t before the multiply so the pixel count is not an int product.
    MemoryCanvas(int width, int height, bool exposeBuffer)
        : width_(width), height_(height), exposeBuffer_(exposeBuffer),
          pixels_(static_cast<std::size_t>(width) * height,
                  PixelBuffer::FromColour(backgroundColour_)) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    void clear() override {
        std::fill(pixels_.begin(), pixels_.end(), PixelBuffer::FromColour(backgroundColour_));
    }
    int pixel(int x, int y) const override {
        // Every read is counted, including reads that fall outside the canvas.
        ++pixelReads;
        // Positions outside the canvas answer NoColour instead of indexing the vector.
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return NoColour;
        return PixelBuffer::ToColour(pixels_[static_cast<std::size_t>(y) * width_ + x]);
    }
    // x and y must lie inside the canvas, because no bounds check is made.
    void setPixel(int x, int y, int colour) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = PixelBuffer::FromColour(colour);
    }

    void line(int x1, int y1, int x2, int y2) override {
        ++lines;
        // This keeps the widest pen seen at any line call, even though the pixels written are one
        // pixel wide whatever the pen.
        widestLinePen = std::max(widestLinePen, penWidth_);
        // Coordinates are noted before drawing, so a line that inks nothing still counts toward
        // farthest.
        note({x1, y1, x2, y2});
        const std::uint32_t colour = PixelBuffer::FromColour(penColour_);
        ForEachLinePixel(x1, y1, x2, y2, width_, height_, [&](int x, int y) {
            pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
        });
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        ++shapes;
        note({x1, y1, x2, y2});
    }
    void ellipse(int, int, int, int) override { ++shapes; }
    void polygon(std::span<const int> xy) override {
        ++shapes;
        note(xy);
    }
    void text(int, int, std::string_view) override { ++texts; }
    bool picture(std::string_view, int, int, std::optional<int>, std::optional<int>,
                 std::optional<int>) override {
        ++pictures;
        return true;
    }
    std::string pictureAsBmp() const override { return {}; }
    std::string pictureAsPng() const override { return {}; }
    // The view's stride equals width_ and points into pixels_, which is never resized after
    // construction.
    std::optional<PixelBuffer> pixelBuffer() override {
        if (!exposeBuffer_)
            return std::nullopt;
        return PixelBuffer{pixels_.data(), width_, height_, width_};
    }

    // The largest magnitude of a coordinate handed to line, rectangle or polygon.
    long long farthest = 0;
    // This is mutable so that the const pixel() can count reads.
    mutable long long pixelReads = 0;
    int lines = 0;
    int widestLinePen = 0;
    int shapes = 0;
    int texts = 0;
    int pictures = 0;

private:
    void note(std::initializer_list<int> values) { note(std::span(values.begin(), values.size())); }
    // Each value is widened before std::abs, so an input of -2147483648 gives 2147483648 instead
    // of overflowing an int.
    void note(std::span<const int> values) {
        for (const int value : values)
            farthest = std::max(farthest, std::abs(static_cast<long long>(value)));
    }

    int width_;
    int height_;
    bool exposeBuffer_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace mivaro::test
