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

// Narrows [low, high] (columns from the anchor) to the columns whose mask coordinate
// offset + (column + 0.5) * factor may lie in [first, last), with a margin.
void NarrowRow(double offset, double factor, double first, double last, double& low, double& high) {
    if (std::fabs(factor) < SmallestNarrowingTerm)
        return;
    double start = (first - offset) / factor;
    double end = (last - offset) / factor;
    if (start > end)
        std::swap(start, end);
    low = std::max(low, std::ceil(start - RowMargin - 0.5));
    high = std::min(high, std::floor(end + RowMargin - 0.5));
}

// std::floor of a value well inside the range of int, taken as an int; without SSE4.1 the library
// call would cost more than the rest of a pixel's work.
int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    return value < truncated ? truncated - 1 : truncated;
}

} // namespace

std::vector<QPoint> TurnedMaskPixels(const QImage& mask, QPoint maskOrigin, double cosine,
                                     double sine) {
    std::vector<QPoint> pixels;
    if (mask.isNull())
        return pixels;
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    const qsizetype maskStride = mask.bytesPerLine();
    const uchar* const maskBits = mask.constBits();
    const auto inked = [&](int sx, int sy) {
        return qAlpha(reinterpret_cast<const QRgb*>(maskBits + sy * maskStride)[sx]) != 0;
    };
    const int left = maskOrigin.x();
    const int top = maskOrigin.y();

    // Upright, a pixel's centre lies in the mask pixel it covers, so both rules give just the
    // pixels of the inked mask pixels.
    if (cosine == 1.0 && sine == 0.0) {
        for (int sy = 0; sy < maskHeight; ++sy)
            for (int sx = 0; sx < maskWidth; ++sx)
                if (inked(sx, sy))
                    pixels.emplace_back(left + sx, top + sy);
        return pixels;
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
    const double firstColumn = std::floor(minX);
    const double lastColumn = std::ceil(maxX);
    for (int row = FloorToInt(minY), bottom = FloorToInt(std::ceil(maxY)); row <= bottom; ++row) {
        const double dy = static_cast<double>(row) + 0.5;
        double low = firstColumn;
        double high = lastColumn;
        NarrowRow(-dy * sine, cosine, left, left + maskWidth, low, high);
        NarrowRow(dy * cosine, sine, top, top + maskHeight, low, high);
        for (int column = static_cast<int>(low), right = static_cast<int>(high); column <= right;
             ++column) {
            const double dx = static_cast<double>(column) + 0.5;
            const int sx = FloorToInt(dx * cosine - dy * sine) - left;
            const int sy = FloorToInt(dx * sine + dy * cosine) - top;
            if (sx >= 0 && sy >= 0 && sx < maskWidth && sy < maskHeight && inked(sx, sy))
                pixels.emplace_back(column, row);
        }
    }
    for (int sy = 0; sy < maskHeight; ++sy)
        for (int sx = 0; sx < maskWidth; ++sx) {
            if (!inked(sx, sy))
                continue;
            const double cx = left + sx + 0.5;
            const double cy = top + sy + 0.5;
            pixels.emplace_back(FloorToInt(cx * cosine + cy * sine),
                                FloorToInt(-cx * sine + cy * cosine));
        }
    return pixels;
}

void PaintPixels(QImage& image, std::span<const QPoint> pixels, int x, int y, QRgb colour) {
    // Raw rows: the per-pixel accessors of QImage cost more than the rest of the loop.
    const long long imageWidth = image.width();
    const long long imageHeight = image.height();
    if (pixels.empty() || imageWidth == 0 || imageHeight == 0)
        return;
    const qsizetype imageStride = image.bytesPerLine();
    uchar* const imageBits = image.bits();
    for (const QPoint& pixel : pixels) {
        const long long px = x + static_cast<long long>(pixel.x());
        const long long py = y + static_cast<long long>(pixel.y());
        if (px >= 0 && py >= 0 && px < imageWidth && py < imageHeight)
            reinterpret_cast<QRgb*>(imageBits + py * imageStride)[px] = colour;
    }
}

void PaintTurnedMask(QImage& image, const QImage& mask, QPoint maskOrigin, int x, int y,
                     double cosine, double sine, QRgb colour) {
    PaintPixels(image, TurnedMaskPixels(mask, maskOrigin, cosine, sine), x, y, colour);
}

} // namespace mivaro
