// The fast polyline stroker against a plain one that measures every pixel of the raster against
// every segment, on seeded random polylines; and against Qt's own antialiased stroke.
#include "raster/PolylineStroking.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace mivaro {
namespace {

using Points = std::vector<StrokePoint>;

struct Raster {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    Raster(int w, int h, std::uint32_t background)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, background) {}
    PixelBuffer buffer() { return PixelBuffer{pixels.data(), width, height, width}; }
};

double PlainDistance(StrokePoint a, StrokePoint b, double x, double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

std::uint32_t PlainBlend(std::uint32_t under, std::uint32_t over, int coverage) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int u = static_cast<int>(under >> shift & 0xFF);
        const int o = static_cast<int>(over >> shift & 0xFF);
        out |= static_cast<std::uint32_t>((u * (255 - coverage) + o * coverage + 127) / 255)
               << shift;
    }
    return out;
}

// The area of the part on a `rasterWidth` x `rasterHeight` raster of the box around points
// `first` to `last`, widened by what a stroke of `width` reaches: half the pen and half a pixel.
double PlainAreaOnRaster(const Points& points, std::size_t first, std::size_t last, double width,
                         int rasterWidth, int rasterHeight) {
    double left = points[first].x, right = left, top = points[first].y, bottom = top;
    for (std::size_t i = first; i <= last; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    const double reach = width / 2 + 0.5;
    const double across =
        std::min(right + reach, double(rasterWidth)) - std::max(left - reach, 0.0);
    const double down = std::min(bottom + reach, double(rasterHeight)) - std::max(top - reach, 0.0);
    return across <= 0 || down <= 0 ? 0.0 : across * down;
}

// The pieces' rule: from point `first`, one segment, and then as many more as keep the piece at
// most StrokePieceSegments long and its box's area on the raster within StrokePieceArea.
std::size_t PlainPieceEnd(const Points& points, std::size_t first, double width, int rasterWidth,
                          int rasterHeight) {
    std::size_t last = first + 1;
    while (last + 1 < points.size() && last + 1 - first <= StrokePieceSegments &&
           PlainAreaOnRaster(points, first, last + 1, width, rasterWidth, rasterHeight) <=
               StrokePieceArea)
        ++last;
    return last;
}

// Every pixel of the raster, for each piece of the polyline, takes the coverage of the piece's
// nearest segment to its centre.
void PlainStroke(Raster& raster, const Points& points, double width, std::uint32_t rgb) {
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    if (points.size() == 1)
        pieces.push_back({0, 0});
    for (std::size_t first = 0; first + 1 < points.size();) {
        const std::size_t last = PlainPieceEnd(points, first, width, raster.width, raster.height);
        pieces.push_back({first, last});
        first = last;
    }
    for (const auto& [first, last] : pieces) {
        for (int y = 0; y < raster.height; ++y) {
            for (int x = 0; x < raster.width; ++x) {
                double nearest = PlainDistance(points[first], points[first], x + 0.5, y + 0.5);
                for (std::size_t i = first; i < last; ++i)
                    nearest = std::min(nearest,
                                       PlainDistance(points[i], points[i + 1], x + 0.5, y + 0.5));
                const double inside = std::clamp(width / 2 + 0.5 - nearest, 0.0, 1.0);
                const int coverage = static_cast<int>(std::lround(inside * 255));
                std::uint32_t& pixel =
                    raster.pixels[static_cast<std::size_t>(y) * raster.width + x];
                if (coverage > 0)
                    pixel = PlainBlend(pixel, rgb, coverage);
            }
        }
    }
}

struct RandomCase {
    const char* name;
    int width;
    int height;
    double penWidth;
    int pointCount;
    double spread; // how far beyond the raster the points may lie, in rasters
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const RandomCase& c, std::ostream* out) {
    *out << c.name;
}

// A seeded random picture under a seeded random polyline.
struct Drawing {
    Raster raster;
    Points points;
    std::uint32_t colour;
};
Drawing RandomDrawing(const RandomCase& c, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    Drawing drawing{Raster(c.width, c.height, 0), {}, colour(random)};
    for (std::uint32_t& pixel : drawing.raster.pixels)
        pixel = 0xFF000000u | colour(random);
    std::uniform_real_distribution<double> x(-c.spread * c.width, (1 + c.spread) * c.width);
    std::uniform_real_distribution<double> y(-c.spread * c.height, (1 + c.spread) * c.height);
    std::bernoulli_distribution whole(0.5);
    for (int i = 0; i < c.pointCount; ++i) {
        StrokePoint point{x(random), y(random)};
        if (whole(random))
            point = {std::round(point.x), std::round(point.y)};
        drawing.points.push_back(point);
    }
    return drawing;
}

class StrokerMatchesPlain : public ::testing::TestWithParam<RandomCase> {};

TEST_P(StrokerMatchesPlain, OnSeededRandomPolylines) {
    const RandomCase& c = GetParam();
    PolylineStroker stroker; // one for all seeds: its kept memory must not leak into the next
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Drawing fast = RandomDrawing(c, seed);
        Drawing plain = RandomDrawing(c, seed);
        stroker.stroke(fast.raster.buffer(), fast.points, c.penWidth, fast.colour);
        PlainStroke(plain.raster, plain.points, c.penWidth, plain.colour);
        int worst = 0;
        int worstAt = -1;
        for (std::size_t i = 0; i < fast.raster.pixels.size(); ++i) {
            for (int shift = 0; shift <= 24; shift += 8) {
                const int difference = std::abs(int(fast.raster.pixels[i] >> shift & 0xFF) -
                                                int(plain.raster.pixels[i] >> shift & 0xFF));
                if (difference > worst) {
                    worst = difference;
                    worstAt = static_cast<int>(i);
                }
            }
        }
        // A distance rounded the other way may move a rim pixel's coverage by one step.
        EXPECT_LE(worst, 1) << c.name << " seed " << seed << " at pixel " << worstAt;

        // Two strokers each given the rows on one side of a split paint the same picture.
        Drawing halves = RandomDrawing(c, seed);
        const int split = static_cast<int>(seed * 7919 % static_cast<unsigned>(c.height + 1));
        PolylineStroker other;
        stroker.stroke(halves.raster.buffer(), halves.points, c.penWidth, halves.colour, 0, split);
        other.stroke(halves.raster.buffer(), halves.points, c.penWidth, halves.colour, split);
        EXPECT_EQ(halves.raster.pixels, fast.raster.pixels)
            << c.name << " seed " << seed << " split at row " << split;
    }
}

const RandomCase RandomCases[] = {
    {"OneSegmentWide", 40, 30, 6, 2, 0.2},
    {"ManyThinSegments", 48, 36, 1, 60, 0.1},
    {"EvenPen", 33, 21, 4, 25, 0.3},
    {"OddFractionalPen", 31, 29, 5.5, 25, 0.3},
    {"PenWiderThanRaster", 16, 12, 24, 6, 0.5},
    {"OneDot", 20, 20, 7, 1, 0.0},
    {"OneRow", 50, 1, 3, 20, 0.2},
    {"OneColumn", 1, 50, 3, 20, 0.2},
    {"MostlyOffTheRaster", 30, 20, 4, 30, 40.0},
    {"MorePointsThanAPiece", 40, 40, 2, 200, 0.0},
    {"PiecesSplitByArea", 300, 260, 3, 12, 0.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, StrokerMatchesPlain, ::testing::ValuesIn(RandomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrokePieceEnd, PiecesAreAsLongAsTheirLimitsAllow) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100, 1100);
    std::uniform_real_distribution<double> step(-12, 12);
    // A wandering curve, whose pieces end at their length or their area, then leaps.
    Points points(1000);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = i == 0 || i >= 700 ? StrokePoint{coordinate(random), coordinate(random)}
                                       : StrokePoint{points[i - 1].x + step(random),
                                                     points[i - 1].y + step(random)};
    points.push_back({1e9, -1e9}); // a segment far off the raster is a piece like any other
    points.push_back({0, 0});
    const double width = 4;
    std::size_t first = 0;
    while (first + 1 < points.size()) {
        const std::size_t last = StrokePieceEnd(points, first, width, 1000, 1000);
        ASSERT_GT(last, first);
        ASSERT_LT(last, points.size());
        EXPECT_EQ(last, PlainPieceEnd(points, first, width, 1000, 1000))
            << "piece from point " << first;
        first = last;
    }
}

TEST(BlendStrokePixel, EndsAndMiddle) {
    struct Case {
        const char* name;
        std::uint32_t under;
        std::uint32_t over;
        unsigned coverage;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"NoneKeepsThePixel", 0xFF102030u, 0x00FFFFFFu, 0, 0xFF102030u},
        {"WholeIsThePen", 0xFF102030u, 0x00A0B0C0u, 255, 0xFFA0B0C0u},
        {"HalfIsBetween", 0xFF000000u, 0x00FEFEFEu, 128, 0xFF7F7F7Fu},
        {"AlwaysOpaque", 0x00000000u, 0x00000000u, 10, 0xFF000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendStrokePixel(c.under, c.over, c.coverage), c.expected) << c.name;
}

// The stroker stands in for Qt's antialiased pen with round caps and joins: the same pixels are
// inked, and the rim differs by a fraction of a pixel's coverage.
TEST(PolylineStroker, LooksLikeQtsRoundPen) {
    struct Case {
        const char* name;
        double penWidth;
        Points points;
    };
    const Case cases[] = {
        {"SteepZigzag", 4, {{10, 5}, {14, 90}, {18, 6}, {22, 91}, {30, 8}}},
        {"GentleCurve", 4, {{5, 50}, {30, 46}, {60, 44}, {90, 45}, {115, 49}}},
        {"ThickDiagonal", 8, {{10, 10}, {110, 85}}},
        {"SharpTurn", 6, {{20, 80}, {60, 20}, {100, 80}}},
        {"NarrowestPen", 2, {{10, 10}, {60, 70}, {110, 12}, {112, 90}}},
    };
    for (const Case& c : cases) {
        QImage qt(120, 100, QImage::Format_RGB32);
        qt.fill(Qt::white);
        {
            QPainter painter(&qt);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, c.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPolygonF polyline;
            for (const StrokePoint& point : c.points)
                polyline.append(QPointF(point.x, point.y));
            painter.drawPolyline(polyline);
        }
        QImage ours(120, 100, QImage::Format_RGB32);
        ours.fill(Qt::white);
        PolylineStroker().stroke(PixelBuffer{reinterpret_cast<std::uint32_t*>(ours.bits()),
                                             ours.width(), ours.height(), ours.bytesPerLine() / 4},
                                 c.points, c.penWidth, 0x000000);
        int inked = 0;
        int far = 0;
        int worst = 0;
        for (int y = 0; y < qt.height(); ++y) {
            for (int x = 0; x < qt.width(); ++x) {
                const int a = qGray(qt.pixel(x, y));
                const int b = qGray(ours.pixel(x, y));
                if (a < 255 || b < 255)
                    ++inked;
                worst = std::max(worst, std::abs(a - b));
                if (std::abs(a - b) > 64)
                    ++far;
            }
        }
        EXPECT_GT(inked, 0) << c.name;
        EXPECT_LE(worst, 128) << c.name;
        EXPECT_LE(far, inked / 100) << c.name << ": " << far << " of " << inked;
    }
}

} // namespace
} // namespace mivaro
