// The painting of a turned text mask against a plain version that samples every pixel of the
// turned mask's bounding box, on seeded random masks, angles and anchors.
#include "platform/TurnedMask.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace mivaro {
namespace {

constexpr QRgb Background = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF102030;

// Every pixel whose centre the turned mask covers, sampled over the whole bounding box, and the
// pixel under the turned centre of every inked mask pixel.
void PlainTurnedMask(QImage& image, const QImage& mask, QPoint maskOrigin, int x, int y,
                     double cosine, double sine, QRgb colour) {
    const auto paint = [&](long long px, long long py) {
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height())
            image.setPixel(static_cast<int>(px), static_cast<int>(py), colour);
    };
    const auto inked = [&](int sx, int sy) {
        return mask.valid(sx, sy) && qAlpha(mask.pixel(sx, sy)) != 0;
    };
    const int left = maskOrigin.x();
    const int top = maskOrigin.y();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const int cx : {left, left + mask.width()})
        for (const int cy : {top, top + mask.height()}) {
            minX = std::min(minX, cx * cosine + cy * sine);
            maxX = std::max(maxX, cx * cosine + cy * sine);
            minY = std::min(minY, -cx * sine + cy * cosine);
            maxY = std::max(maxY, -cx * sine + cy * cosine);
        }
    for (long long py = y + static_cast<long long>(std::floor(minY));
         py <= y + static_cast<long long>(std::ceil(maxY)); ++py)
        for (long long px = x + static_cast<long long>(std::floor(minX));
             px <= x + static_cast<long long>(std::ceil(maxX)); ++px) {
            const double dx = static_cast<double>(px - x) + 0.5;
            const double dy = static_cast<double>(py - y) + 0.5;
            if (inked(static_cast<int>(std::floor(dx * cosine - dy * sine)) - left,
                      static_cast<int>(std::floor(dx * sine + dy * cosine)) - top))
                paint(px, py);
        }
    for (int sy = 0; sy < mask.height(); ++sy)
        for (int sx = 0; sx < mask.width(); ++sx)
            if (inked(sx, sy)) {
                const double cx = left + sx + 0.5;
                const double cy = top + sy + 0.5;
                paint(x + static_cast<long long>(std::floor(cx * cosine + cy * sine)),
                      y + static_cast<long long>(std::floor(-cx * sine + cy * cosine)));
            }
}

QImage RandomMask(std::mt19937_64& random) {
    const int width = std::uniform_int_distribution<int>(1, 60)(random);
    const int height = std::uniform_int_distribution<int>(1, 30)(random);
    const double density = std::uniform_real_distribution<double>(0.05, 0.9)(random);
    std::bernoulli_distribution ink(density);
    QImage mask(width, height, QImage::Format_ARGB32);
    for (int sy = 0; sy < height; ++sy)
        for (int sx = 0; sx < width; ++sx)
            mask.setPixel(sx, sy, ink(random) ? 0xFF000000 : 0x00000000);
    return mask;
}

TEST(TurnedMask, PaintsWhatSamplingTheWholeBoxPaints) {
    // Angles in tenths of a degree, as the canvas's font holds them: the upright shortcut, the
    // right angles whose cosine or sine is a rounding error rather than 0, small turns, and
    // random ones.
    std::mt19937_64 random(2026);
    std::vector<int> angles = {0, 3600, 900, 1800, 2700, -900, 1, -1, 300, 450, 3599};
    for (int i = 0; i < 40; ++i)
        angles.push_back(std::uniform_int_distribution<int>(-3600, 3600)(random));
    QImage blank(80, 60, QImage::Format_RGB32);
    blank.fill(Background);
    int painted = 0;
    for (const int angle : angles) {
        SCOPED_TRACE(angle);
        const double radians = angle / 10.0 * std::numbers::pi / 180.0;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        for (int round = 0; round < 12; ++round) {
            const QImage mask = RandomMask(random);
            const QPoint origin(std::uniform_int_distribution<int>(-4, 2)(random),
                                std::uniform_int_distribution<int>(-4, 2)(random));
            // Anchors inside and around a small image, so that parts fall off every side.
            const int x = std::uniform_int_distribution<int>(-50, 130)(random);
            const int y = std::uniform_int_distribution<int>(-40, 100)(random);
            QImage fast = blank.copy();
            QImage plain = blank.copy();
            PaintTurnedMask(fast, mask, origin, x, y, cosine, sine, Ink);
            PlainTurnedMask(plain, mask, origin, x, y, cosine, sine, Ink);
            ASSERT_TRUE(fast == plain) << "round " << round << " anchor " << x << "," << y;
            painted += fast != blank ? 1 : 0;
        }
    }
    EXPECT_GT(painted, static_cast<int>(angles.size()) * 4) << "most masks reach the image";
}

} // namespace
} // namespace mivaro
