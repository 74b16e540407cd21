/*
 * Gives render tests a canvas whose pixels, call counts and largest coordinate can be checked
 * without a window. Pixels live in a row-major vector of PixelBuffer words. line() rasterizes into
 * it and clear() refills it with the background colour. pixel(), setPixel() and the exposed
 * PixelBuffer all use the same storage, so writes through one are seen by the others. The public
 * counters and farthest only grow, and tests read them after a draw.
 */
#pragma once

#include "render/CanvasWithState.h"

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
    // The raster starts filled with the background colour held by CanvasWithState.
    MemoryCanvas(int width, int height, bool exposeBuffer)
        : width_(width), height_(height), exposeBuffer_(exposeBuffer),
          pixels_(static_cast<std::size_t>(width) * height,
                  PixelBuffer::FromColour(backgroundColour_)) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    void clear() override {
        std::fill(pixels_.begin(), pixels_.end(), PixelBuffer::FromColour(backgroundColour_));
    }
    // Counts every read, including reads off the canvas, which answer NoColour.
    int pixel(int x, int y) const override {
        ++pixelReads;
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return NoColour;
        return PixelBuffer::ToColour(pixels_[static_cast<std::size_t>(y) * width_ + x]);
    }
    // Writes without a range check, so x and y must lie on the canvas.
    void setPixel(int x, int y, int colour) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = PixelBuffer::FromColour(colour);
    }

    void line(int x1, int y1, int x2, int y2) override {
        ++lines;
        widestLinePen = std::max(widestLinePen, penWidth_);
        note({x1, y1, x2, y2});
        // Differences are taken in 64 bits, since two int coordinates can lie up to 2^32 apart.
        const std::int64_t dx = std::int64_t{x2} - x1;
        const std::int64_t dy = std::int64_t{y2} - y1;
        // A tie goes to x, so a 45-degree line steps along x.
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const std::int64_t major = std::abs(xMajor ? dx : dy);
        const std::int64_t minor = std::abs(xMajor ? dy : dx);
        // A zero-length line draws nothing, though the call is still counted and its coordinates
        // noted.
        if (major == 0)
            return;
        const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const std::int64_t majorStart = xMajor ? x1 : y1;
        const std::int64_t minorStart = xMajor ? y1 : x1;
        const std::int64_t majorLimit = xMajor ? width_ : height_;
        // Only the steps whose major coordinate lies on the canvas are visited.
        std::int64_t first = 0;
        std::int64_t last = major - 1;
        // Going up, step i sits at majorStart + i, kept within 0 to limit - 1: majorStart -5 with
        // limit 576 starts at i = 5. Going down, majorStart - i is kept in the same range. last
        // starts at major - 1, which leaves the end point out.
        if (majorSign > 0) {
            first = std::max(first, -majorStart);
            last = std::min(last, majorLimit - 1 - majorStart);
        } else {
            first = std::max(first, majorStart - (majorLimit - 1));
            last = std::min(last, majorStart);
        }
        for (std::int64_t i = first; i <= last; ++i) {
            // The minor offset is i * minor / major rounded half up, worked as (2 i minor + major)
            // / (2 major) in 128 bits because 2 i minor can pass 2^63. For (0,0) to (10,3), step 2
            // gives (12 + 10) / 20 = 1 and step 5 gives 40 / 20 = 2.
            const auto offset =
                static_cast<std::int64_t>((static_cast<__int128>(2) * i * minor + major) /
                                          (static_cast<__int128>(2) * major));
            const std::int64_t majorPos = majorStart + majorSign * i;
            const std::int64_t minorPos = minorStart + minorSign * offset;
            const std::int64_t x = xMajor ? majorPos : minorPos;
            const std::int64_t y = xMajor ? minorPos : majorPos;
            // Only the major coordinate was clipped above, so the minor one can still be off the
            // canvas.
            if (x >= 0 && y >= 0 && x < width_ && y < height_)
                pixels_[static_cast<std::size_t>(y) * width_ + x] =
                    PixelBuffer::FromColour(penColour_);
        }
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
    // Hiding the buffer sends fast-path code through pixel() and line(). The exposed view shares
    // pixels_ with a row stride of width_.
    std::optional<PixelBuffer> pixelBuffer() override {
        if (!exposeBuffer_)
            return std::nullopt;
        return PixelBuffer{pixels_.data(), width_, height_, width_};
    }

    // The largest magnitude of a coordinate handed to line, rectangle or polygon.
    long long farthest = 0;
    // Mutable so the const pixel() can count.
    mutable long long pixelReads = 0;
    int lines = 0;
    int widestLinePen = 0;
    int shapes = 0;
    int texts = 0;
    int pictures = 0;

private:
    void note(std::initializer_list<int> values) { note(std::span(values.begin(), values.size())); }
    // Magnitudes go through long long so the absolute value of the smallest int cannot overflow.
    void note(std::span<const int> values) {
        for (const int value : values)
            farthest = std::max(farthest, std::abs(static_cast<long long>(value)));
    }

    int width_;
    int height_;
    bool exposeBuffer_;
    // Row-major: pixel (x, y) is at y * width_ + x.
    std::vector<std::uint32_t> pixels_;
};

} // namespace mivaro::test
