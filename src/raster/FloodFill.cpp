#include "raster/FloodFill.h"

#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The fill of a raster that no one else must hear of, in sweeps over the rows instead of from a
// stack of seeds. Which pixels match the target is kept as bits, 64 pixels to a word, worked out
// a word at a time when the fill first looks at it (most of the raster is never read), and so
// are the pixels still to be looked at, reached from a painted neighbour above or below.
// A sweep goes down, then the next one up, through the rows that have such pixels, painting the
// runs through them and marking the matching pixels beside what it painted; it ends when none is
// left. Runs are found with bit scans. The seed stack wanders over the rows and waits on the
// memory of the raster and of the stack itself at most of its spans; the sweeps read both in
// order. The pixels painted are the same: the 4-connected pixels of the seed's colour.
class RowSweepFill {
public:
    RowSweepFill(const PixelBuffer& buffer, int target, int colour, DrawMonitor* monitor,
                 FillMemory& memory)
        : buffer_(buffer), target_(PixelBuffer::FromColour(target)),
          paint_(PixelBuffer::FromColour(colour)), monitor_(monitor),
          words_((buffer.width + 63) / 64) {
        const std::size_t size =
            static_cast<std::size_t>(words_) * static_cast<std::size_t>(buffer.height);
        const auto height = static_cast<std::size_t>(buffer.height);
        if (memory.bitCount < 2 * size) {
            memory.bits = std::make_unique_for_overwrite<std::uint64_t[]>(2 * size);
            memory.bitCount = 2 * size;
        }
        memory.rows.assign(2 * height + size, 0);
        match_ = memory.bits.get();
        pending_ = match_ + size;
        touched_ = memory.rows.data();
        queued_ = touched_ + height;
        wordKnown_ = queued_ + height;
    }

    PixelRect Fill(int x, int y) {
        touchRow(y);
        pendingRow(y)[x >> 6] |= std::uint64_t{1} << (x & 63);
        queue(y);
        bool down = true;
        while (queuedCount_ > 0) {
            // The range grows while a sweep runs: rows ahead of it are taken in the same sweep.
            if (down) {
                for (int row = lowest_; row <= highest_; ++row)
                    if (queued_[static_cast<std::size_t>(row)] && !expandRow(row))
                        return painted_;
            } else {
                for (int row = highest_; row >= lowest_; --row)
                    if (queued_[static_cast<std::size_t>(row)] && !expandRow(row))
                        return painted_;
            }
            down = !down;
        }
        return painted_;
    }

private:
    // Bit i set when pixels[i] has the target colour, for the first `count` pixels; the rest clear.
    std::uint64_t MatchBits(const std::uint32_t* pixels, int count) const {
        std::uint64_t bits = 0;
        int i = 0;
#if defined(__SSE2__)
        // Sixteen pixels a step: four compares packed into one mask of sixteen bits.
        const __m128i target = _mm_set1_epi32(static_cast<int>(target_));
        const auto equal = [&](int at) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + at)),
                                   target);
        };
        for (; i + 16 <= count; i += 16) {
            const __m128i low = _mm_packs_epi32(equal(i), equal(i + 4));
            const __m128i high = _mm_packs_epi32(equal(i + 8), equal(i + 12));
            const int mask = _mm_movemask_epi8(_mm_packs_epi16(low, high));
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(mask)) << i;
        }
#endif
        for (; i < count; ++i)
            bits |= static_cast<std::uint64_t>(pixels[i] == target_) << i;
        return bits;
    }

    // Paints the pixels of word w whose bits are set. Within the row, a word is painted four
    // pixels at a time, each pixel taking the paint or keeping its colour as its bit says: runs
    // are mostly a few pixels long, and a decision per run costs more than the stores.
    void paintBits(std::uint32_t* pixels, int w, std::uint64_t bits) const {
        std::uint32_t* word = pixels + w * 64;
#if defined(__SSE2__)
        if (buffer_.width - w * 64 >= 64) {
            const __m128i paint = _mm_set1_epi32(static_cast<int>(paint_));
            for (int quarter = 0; quarter < 4; ++quarter, bits >>= 16) {
                const auto sixteen = static_cast<unsigned>(bits & 0xFFFF);
                if (sixteen == 0)
                    continue;
                auto* at = reinterpret_cast<__m128i*>(word + quarter * 16);
                if (sixteen == 0xFFFF) {
                    for (int group = 0; group < 4; ++group)
                        _mm_storeu_si128(at + group, paint);
                    continue;
                }
                for (int group = 0; group < 4; ++group) {
                    const __m128i mask = _mm_load_si128(
                        reinterpret_cast<const __m128i*>(LaneMasks[(sixteen >> (4 * group)) & 15]));
                    const __m128i old = _mm_loadu_si128(at + group);
                    _mm_storeu_si128(at + group, _mm_or_si128(_mm_and_si128(mask, paint),
                                                              _mm_andnot_si128(mask, old)));
                }
            }
            return;
        }
#endif
        // The last word of a row, partly past its end.
        while (bits != 0) {
            const int left = std::countr_zero(bits);
            const int length = std::countr_one(bits >> left);
            bits &= length + left == 64 ? 0 : ~std::uint64_t{0} << (left + length);
            std::fill(word + left, word + left + length, paint_);
        }
    }

#if defined(__SSE2__)
    // The four lanes of a group of pixels chosen by four bits.
    alignas(16) static constexpr std::uint32_t LaneMasks[16][4] = {
        {0, 0, 0, 0},     {~0u, 0, 0, 0},     {0, ~0u, 0, 0},     {~0u, ~0u, 0, 0},
        {0, 0, ~0u, 0},   {~0u, 0, ~0u, 0},   {0, ~0u, ~0u, 0},   {~0u, ~0u, ~0u, 0},
        {0, 0, 0, ~0u},   {~0u, 0, 0, ~0u},   {0, ~0u, 0, ~0u},   {~0u, ~0u, 0, ~0u},
        {0, 0, ~0u, ~0u}, {~0u, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}, {~0u, ~0u, ~0u, ~0u},
    };
#endif

    // The bits of `match` in a run with one of `seeds` (a subset of it), within one word. Towards
    // higher bits the carry of adding the seeds runs up each run from its lowest seed; towards
    // lower bits the seeds are spread by doubling shifts.
    static std::uint64_t RunsThrough(std::uint64_t match, std::uint64_t seeds) {
        const std::uint64_t up = (((match + seeds) ^ match) & match) | seeds;
        return up | SpreadDown(up, match);
    }
    // `from` spread towards lower bits through the set bits of `through`.
    static std::uint64_t SpreadDown(std::uint64_t from, std::uint64_t through) {
        for (int shift = 1; shift < 64; shift *= 2) {
            from |= through & (from >> shift);
            through &= through >> shift;
        }
        return from;
    }

    std::uint64_t* pendingRow(int y) const {
        return pending_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
    }
    // The pending bits of row y start clear when the fill first reaches it.
    void touchRow(int y) {
        if (!touched_[static_cast<std::size_t>(y)]) {
            touched_[static_cast<std::size_t>(y)] = true;
            std::fill(pendingRow(y), pendingRow(y) + words_, std::uint64_t{0});
        }
    }
    // The match bits of word w of row y, worked out on first use.
    std::uint64_t& matchWord(int y, int w) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_) +
                               static_cast<std::size_t>(w);
        if (!wordKnown_[at]) {
            wordKnown_[at] = true;
            match_[at] = MatchBits(buffer_.row(y) + w * 64, std::min(64, buffer_.width - w * 64));
        }
        return match_[at];
    }

    void queue(int y) {
        if (queued_[static_cast<std::size_t>(y)])
            return;
        queued_[static_cast<std::size_t>(y)] = true;
        ++queuedCount_;
        lowest_ = std::min(lowest_, y);
        highest_ = std::max(highest_, y);
    }

    // A row beside the one being painted; no pending bits off the canvas.
    struct Beside {
        int y;
        std::uint64_t* pending;
    };
    Beside beside(int y) {
        if (y < 0 || y >= buffer_.height)
            return {y, nullptr};
        touchRow(y);
        return {y, pendingRow(y)};
    }
    // Marks the matching pixels among `bits` of word w of a row beside as pending.
    void markWord(const Beside& row, int w, std::uint64_t bits) {
        if (row.pending == nullptr)
            return;
        const std::uint64_t found = bits & matchWord(row.y, w);
        row.pending[w] |= found;
        if (found != 0)
            queue(row.y);
    }

    // Paints the runs of row y through its pending pixels and marks the rows beside them. False
    // when the monitor stopped the fill. The runs are found a word at a time with bit operations:
    // a run that goes on into the next word carries into it, and one that goes on into the word
    // before is followed back from there.
    bool expandRow(int y) {
        queued_[static_cast<std::size_t>(y)] = false;
        --queuedCount_;
        std::uint64_t* pending = pendingRow(y);
        std::uint32_t* pixels = buffer_.row(y);
        // Painting this row changes neither of its neighbours, so their bits are looked up once.
        const Beside above = beside(y - 1);
        const Beside below = beside(y + 1);
        int firstWord = words_;
        int lastWord = -1;
        std::uint64_t firstBits = 0;
        std::uint64_t lastBits = 0;
        const auto paintWord = [&](int w, std::uint64_t bits) {
            paintBits(pixels, w, bits);
            matchWord(y, w) &= ~bits;
            markWord(above, w, bits);
            markWord(below, w, bits);
            if (w < firstWord) {
                firstWord = w;
                firstBits = bits;
            } else if (w == firstWord) {
                firstBits |= bits;
            }
            if (w > lastWord) {
                lastWord = w;
                lastBits = bits;
            } else if (w == lastWord) {
                lastBits |= bits;
            }
        };
        bool stopped = false;
        bool carry = false; // the word before ended in a painted run
        for (int w = 0; w < words_; ++w) {
            if (pending[w] == 0 && !carry)
                continue;
            const std::uint64_t match = matchWord(y, w);
            std::uint64_t seeds = pending[w] & match;
            pending[w] = 0;
            if (carry)
                seeds |= match & 1;
            if (seeds == 0) {
                carry = false;
                continue;
            }
            if (monitor_ && !monitor_->keepGoing()) {
                stopped = true;
                break;
            }
            const std::uint64_t bits = RunsThrough(match, seeds);
            paintWord(w, bits);
            carry = bits >> 63 != 0;
            // A run that reaches bit 0 may go on in the words before, left unpainted.
            for (int v = w - 1; v >= 0 && (bits & 1) != 0 && matchWord(y, v) >> 63 != 0; --v) {
                const std::uint64_t back = SpreadDown(std::uint64_t{1} << 63, matchWord(y, v));
                paintWord(v, back);
                if ((back & 1) == 0)
                    break;
            }
        }
        if (lastWord >= 0)
            painted_ = painted_.united({firstWord * 64 + std::countr_zero(firstBits), y,
                                        lastWord * 64 + 64 - std::countl_zero(lastBits), y + 1});
        return !stopped;
    }

    PixelBuffer buffer_;
    std::uint32_t target_;
    std::uint32_t paint_;
    DrawMonitor* monitor_;
    int words_; // per row
    std::uint64_t* match_;
    std::uint64_t* pending_;
    char* touched_;   // per row: its pending bits are cleared
    char* queued_;    // per row: it has pending pixels
    char* wordKnown_; // per word: its match bits are worked out
    int queuedCount_ = 0;
    int lowest_ = std::numeric_limits<int>::max();
    int highest_ = std::numeric_limits<int>::min();
    PixelRect painted_;
};

// The clicked pixel, with nothing known beside it.
Seed FirstSeed(int x, int y) {
    return {x, y, x, y, 1, 0};
}

} // namespace

PixelRect FloodFill(Canvas& canvas, int x, int y, int colour, DrawMonitor* monitor,
                    FillMemory* memory) {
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
        FillMemory ownMemory;
        return RowSweepFill(*buffer, target, colour, monitor, memory ? *memory : ownMemory)
            .Fill(x, y);
    }
    const int penWidth = canvas.penWidth();
    canvas.setPenWidth(1);
    CanvasPixels pixels(canvas, target);
    const PixelRect painted = FillFrom(pixels, FirstSeed(x, y), monitor);
    canvas.setPenWidth(penWidth);
    return painted;
}

} // namespace mivaro
