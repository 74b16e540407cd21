#include "render/FloodFill.h"

#include "render/Canvas.h"
#include "render/DrawMonitor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mivaro {
namespace {

// The right-most pixel of a run found beside a painted span. What the finding showed travels
// with it, so the fill need not read those pixels again: the run holds the target colour from
// `runStart` to x, and the span in row `parentY` from parentLeft to parentRight is painted.
struct Seed {
    int x;
    int y;
    int runStart;
    int parentY;
    int parentLeft;
    int parentRight;
};

// Pixel access of the fill: the raster itself, or the canvas calls for canvases without one.
// Reads outside the canvas never match the target.
class BufferPixels {
public:
    BufferPixels(const PixelBuffer& buffer, int target, int colour)
        : buffer_(buffer), target_(PixelBuffer::FromColour(target)),
          paint_(PixelBuffer::FromColour(colour)) {}

    bool matches(int x, int y) const {
        return x >= 0 && y >= 0 && x < buffer_.width && y < buffer_.height &&
               buffer_.row(y)[x] == target_;
    }
    // First x at or left of `x` (down to -1) whose pixel does not match, in a row on the canvas.
    int runStartBefore(int x, int y) const {
        const std::uint32_t* row = buffer_.row(y);
        while (x + 1 >= Block && AllMatch(row + x + 1 - Block))
            x -= Block;
        while (x >= 0 && row[x] == target_)
            --x;
        return x;
    }
    // First x at or right of `x` (up to width) whose pixel does not match.
    int runEndFrom(int x, int y) const {
        const std::uint32_t* row = buffer_.row(y);
        while (x + Block <= buffer_.width && AllMatch(row + x))
            x += Block;
        while (x < buffer_.width && row[x] == target_)
            ++x;
        return x;
    }
    // First x in [x, limit] whose pixel matches, or limit + 1.
    int nextMatch(int x, int limit, int y) const {
        const std::uint32_t* row = buffer_.row(y);
        while (x + Block - 1 <= limit && NoneMatch(row + x))
            x += Block;
        while (x <= limit && row[x] != target_)
            ++x;
        return x;
    }
    bool rowOnCanvas(int y) const { return y >= 0 && y < buffer_.height; }
    void paint(int left, int right, int y) {
        std::fill(buffer_.row(y) + left, buffer_.row(y) + right + 1, paint_);
    }

private:
    // Pixels are compared a block at a time, four to a vector register: the compiler keeps plain
    // loops over the block scalar.
    static constexpr int Block = 16;

    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    using Mask = std::int32_t __attribute__((vector_size(16)));
    static constexpr int LaneCount = 4;

    static Lanes Load(const std::uint32_t* pixels) {
        Lanes lanes;
        std::memcpy(&lanes, pixels, sizeof lanes);
        return lanes;
    }
    template <typename Vector> static bool AnySet(Vector lanes) {
        std::uint64_t halves[2];
        std::memcpy(halves, &lanes, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    }

    bool AllMatch(const std::uint32_t* pixels) const {
        Lanes difference{};
        for (int i = 0; i < Block; i += LaneCount)
            difference |= Load(pixels + i) ^ target_;
        return !AnySet(difference);
    }
    bool NoneMatch(const std::uint32_t* pixels) const {
        Mask equal{};
        for (int i = 0; i < Block; i += LaneCount)
            equal |= Load(pixels + i) == target_;
        return !AnySet(equal);
    }

    PixelBuffer buffer_;
    std::uint32_t target_;
    std::uint32_t paint_;
};

// The raster access that also notes every painted span, for a canvas that must learn of them.
class RecordingPixels : public BufferPixels {
public:
    using BufferPixels::BufferPixels;

    void paint(int left, int right, int y) {
        BufferPixels::paint(left, right, y);
        spans.push_back({left, right + 1, y});
    }

    std::vector<FillSpan> spans;
};

class CanvasPixels {
public:
    CanvasPixels(Canvas& canvas, int target) : canvas_(canvas), target_(target) {}

    bool matches(int x, int y) const { return canvas_.pixel(x, y) == target_; }
    int runStartBefore(int x, int y) const {
        while (matches(x, y))
            --x;
        return x;
    }
    int runEndFrom(int x, int y) const {
        while (matches(x, y))
            ++x;
        return x;
    }
    int nextMatch(int x, int limit, int y) const {
        while (x <= limit && !matches(x, y))
            ++x;
        return x;
    }
    bool rowOnCanvas(int y) const { return y >= 0 && y < canvas_.height(); }
    // The line stops before its end point, so it paints exactly left to right.
    void paint(int left, int right, int y) { canvas_.line(left, y, right + 1, y); }

private:
    Canvas& canvas_;
    int target_;
};

// Pops a seed, paints the run through it, and pushes the right-most pixel of every run that
// touches the span in the rows above and below; the row below is explored first. Pixels known
// from the seed are not read again, which paints the same pixels as reading them would: a seed
// that still has the target colour still has its whole run (painting takes whole runs), and a
// painted span never matches again.
template <typename Pixels> PixelRect FillFrom(Pixels& pixels, Seed start, DrawMonitor* monitor) {
    PixelRect painted;
    std::vector<Seed> stack{start};
    while (!stack.empty()) {
        if (monitor && !monitor->keepGoing())
            return painted;
        const Seed seed = stack.back();
        stack.pop_back();
        // A seed painted from another one since it was pushed has nothing left to do.
        if (!pixels.matches(seed.x, seed.y))
            continue;
        const int left = pixels.runStartBefore(seed.runStart - 1, seed.y) + 1;
        const int right = pixels.runEndFrom(seed.x + 1, seed.y) - 1;
        pixels.paint(left, right, seed.y);
        painted = painted.united({left, seed.y, right + 1, seed.y + 1});

        // Runs that start in [from, to] of `row`; a run may reach beyond `to`.
        const auto findRuns = [&](int row, int from, int to) {
            int x = pixels.nextMatch(from, to, row);
            while (x <= to) {
                const int end = pixels.runEndFrom(x, row);
                stack.push_back({end - 1, row, x, seed.y, left, right});
                x = pixels.nextMatch(end + 1, to, row);
            }
        };
        for (const int row : {seed.y - 1, seed.y + 1}) {
            if (!pixels.rowOnCanvas(row))
                continue;
            if (row == seed.parentY) {
                findRuns(row, left, std::min(right, seed.parentLeft - 1));
                findRuns(row, std::max(left, seed.parentRight + 1), right);
            } else {
                findRuns(row, left, right);
            }
        }
    }
    return painted;
}

// The clicked pixel, with nothing known beside it.
Seed FirstSeed(int x, int y) {
    return {x, y, x, y, 1, 0};
}

} // namespace

PixelRect FloodFill(Canvas& canvas, int x, int y, int colour, DrawMonitor* monitor) {
    // Only 24 bits reach the raster; a fill colour with more would never stop matching.
    colour &= 0xFFFFFF;
    const int target = canvas.pixel(x, y);
    if (target == NoColour || target == colour)
        return {};
    canvas.setPenColour(colour);
    if (const std::optional<PixelBuffer> buffer = canvas.pixelBuffer()) {
        if (auto* observer = dynamic_cast<FillObserver*>(&canvas)) {
            RecordingPixels pixels(*buffer, target, colour);
            const PixelRect painted = FillFrom(pixels, FirstSeed(x, y), monitor);
            observer->filled(colour, pixels.spans);
            return painted;
        }
        BufferPixels pixels(*buffer, target, colour);
        return FillFrom(pixels, FirstSeed(x, y), monitor);
    }
    const int penWidth = canvas.penWidth();
    canvas.setPenWidth(1);
    CanvasPixels pixels(canvas, target);
    const PixelRect painted = FillFrom(pixels, FirstSeed(x, y), monitor);
    canvas.setPenWidth(penWidth);
    return painted;
}

} // namespace mivaro
