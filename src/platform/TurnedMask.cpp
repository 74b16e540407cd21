#include "platform/TurnedMask.h"

#include <algorithm>
#include <cmath>

namespace mivaro {
namespace {

// Below this size of a cosine or sine its term says too little about where a row of the turned
// mask starts; the other term then says enough.
constexpr double SmallestNarrowingTerm = 1e-3;
// Pixels kept beyond the computed ends of a row: far more than the rounding of the sampling.
constexpr double RowMargin = 2.0;

// Narrows [low, high] (canvas columns) to the columns whose mask coordinate
// offset + (column - x + 0.5) * factor may lie in [first, last), with a margin.
void NarrowRow(double offset, double factor, double first, double last, long long x, double& low,
               double& high) {
    if (std::fabs(factor) < SmallestNarrowingTerm)
        return;
    double start = (first - offset) / factor;
    double end = (last - offset) / factor;
    if (start > end)
        std::swap(start, end);
    const double shift = static_cast<double>(x) - 0.5;
    low = std::max(low, std::ceil(start - RowMargin + shift));
    high = std::min(high, std::floor(end + RowMargin + shift));
}

// std::floor of a value well inside the range of int, taken as an int; without SSE4.1 the library
// call would cost more than the rest of a pixel's work.
int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    return value < truncated ? truncated - 1 : truncated;
}

} // namespace

void PaintTurnedMask(QImage& image, const QImage& mask, QPoint maskOrigin, int x, int y,
                     double cosine, double sine, QRgb colour) {
    // Raw rows: the per-pixel accessors of QImage cost more than the rest of the loops.
    const long long imageWidth = image.width();
    const long long imageHeight = image.height();
    const qsizetype imageStride = image.bytesPerLine();
    uchar* const imageBits = image.bits();
    const auto paint = [&](long long px, long long py) {
        if (px >= 0 && py >= 0 && px < imageWidth && py < imageHeight)
            reinterpret_cast<QRgb*>(imageBits + py * imageStride)[px] = colour;
    };
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    const qsizetype maskStride = mask.bytesPerLine();
    const uchar* const maskBits = mask.constBits();
    const auto inked = [&](int sx, int sy) {
        return sx >= 0 && sy >= 0 && sx < maskWidth && sy < maskHeight &&
               qAlpha(reinterpret_cast<const QRgb*>(maskBits + sy * maskStride)[sx]) != 0;
    };
    if (mask.isNull())
        return;
    // The same test without branches, for the sampling: which pixels of a turned text are inked
    // follows no pattern a branch predictor could learn.
    const auto inkedAt = [&](int sx, int sy) {
        const bool inside = (static_cast<unsigned>(sx) < static_cast<unsigned>(maskWidth)) &
                            (static_cast<unsigned>(sy) < static_cast<unsigned>(maskHeight));
        const qsizetype offset = inside ? sy * maskStride + sx * qsizetype{4} : 0;
        return inside & (qAlpha(*reinterpret_cast<const QRgb*>(maskBits + offset)) != 0);
    };
    const int left = maskOrigin.x();
    const int top = maskOrigin.y();

    // Upright, a canvas pixel's centre lies in the mask pixel it covers, so both rules paint
    // just the pixels of the inked mask pixels.
    if (cosine == 1.0 && sine == 0.0) {
        for (int sy = 0; sy < maskHeight; ++sy)
            for (int sx = 0; sx < maskWidth; ++sx)
                if (inked(sx, sy))
                    paint(x + static_cast<long long>(left) + sx,
                          y + static_cast<long long>(top) + sy);
        return;
    }

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const int cx : {left, left + maskWidth})
        for (const int cy : {top, top + maskHeight}) {
            const double tx = cx * cosine + cy * sine;
            const double ty = -cx * sine + cy * cosine;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    // Along a row the mask coordinates change monotonically, so the covered columns are one
    // run; each row looks only near the run the exact mask edges give.
    const long long firstColumn = std::max(x + static_cast<long long>(std::floor(minX)), 0LL);
    const long long lastColumn =
        std::min(x + static_cast<long long>(std::ceil(maxX)), imageWidth - 1);
    for (long long py = y + static_cast<long long>(std::floor(minY)),
                   bottom = y + static_cast<long long>(std::ceil(maxY));
         py <= bottom; ++py) {
        if (py < 0 || py >= imageHeight)
            continue;
        const double dy = static_cast<double>(py - y) + 0.5;
        double low = static_cast<double>(firstColumn);
        double high = static_cast<double>(lastColumn);
        NarrowRow(-dy * sine, cosine, left, left + maskWidth, x, low, high);
        NarrowRow(dy * cosine, sine, top, top + maskHeight, x, low, high);
        // The columns are inside the image, and so is the row.
        auto* const row = reinterpret_cast<QRgb*>(imageBits + py * imageStride);
        for (long long px = static_cast<long long>(low), right = static_cast<long long>(high);
             px <= right; ++px) {
            const double dx = static_cast<double>(px - x) + 0.5;
            const bool covered = inkedAt(FloorToInt(dx * cosine - dy * sine) - left,
                                         FloorToInt(dx * sine + dy * cosine) - top);
            row[px] = covered ? colour : row[px];
        }
    }
    for (int sy = 0; sy < maskHeight; ++sy)
        for (int sx = 0; sx < maskWidth; ++sx) {
            if (!inked(sx, sy))
                continue;
            const double cx = left + sx + 0.5;
            const double cy = top + sy + 0.5;
            paint(x + static_cast<long long>(FloorToInt(cx * cosine + cy * sine)),
                  y + static_cast<long long>(FloorToInt(-cx * sine + cy * cosine)));
        }
}

} // namespace mivaro
