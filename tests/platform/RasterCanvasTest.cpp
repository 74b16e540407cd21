/*
 * Pins down RasterCanvas drawing pixel by pixel. It covers thin and wide lines, rectangles and
 * ellipses that leave out their right and bottom edge, even-odd polygons, text placement, rotation
 * and reuse, pictures with scaling, mirroring and a transparent colour, sharing of large rasters,
 * and BMP output. Colours are ints with red in the low byte, so Red is 0x0000FF. Helpers collect
 * non-white pixels and their bounding box, and a plain reference rule checks ellipses on random
 * boxes.
 */
#include "platform/RasterCanvas.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;
constexpr int Red = 0x0000FF;
constexpr int Blue = 0xFF0000;

struct Pixel {
    int x;
    int y;
    bool operator==(const Pixel&) const = default;
};

// Every pixel that differs from white, in row order.
std::vector<Pixel> PaintedPixels(const RasterCanvas& canvas) {
    // Rows are the outer loop, so the vector is in row order and compares element by element with
    // expected lists.
    std::vector<Pixel> painted;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != White)
                painted.push_back({x, y});
    return painted;
}

struct Bounds {
    // Starts inverted, so when nothing is painted left stays above right; tests check left <=
    // right to catch an empty drawing.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
};

Bounds PaintedBounds(const RasterCanvas& canvas) {
    Bounds bounds;
    for (const Pixel& p : PaintedPixels(canvas)) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

// Both ends are included: Row(0, 0, 9) gives ten pixels.
std::vector<Pixel> Row(int y, int from, int to) {
    std::vector<Pixel> row;
    for (int x = from; x <= to; ++x)
        row.push_back({x, y});
    return row;
}

struct LineCase {
    const char* reason;
    std::array<int, 4> ends;
    std::vector<Pixel> expected;
};
// A case shows as its reason in test names and messages, not as its bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.reason;
}

class ThinLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ThinLineTest, PaintsExactlyTheseVisiblePixels) {
    RasterCanvas canvas(16, 8);
    const auto& [x1, y1, x2, y2] = GetParam().ends;
    canvas.line(x1, y1, x2, y2);
    EXPECT_EQ(PaintedPixels(canvas), GetParam().expected);
}

// The end point is left out, so 0 to 10 paints x 0..9 and 10 to 0 paints x 10..1, and a
// zero-length line paints nothing. INT_MIN to INT_MAX must clip to x 0..15 without overflowing.
INSTANTIATE_TEST_SUITE_P(
    RasterCanvas, ThinLineTest,
    ::testing::Values(LineCase{"end point excluded", {0, 0, 10, 0}, Row(0, 0, 9)},
                      LineCase{"drawn backwards the start is kept", {10, 0, 0, 0}, Row(0, 1, 10)},
                      LineCase{"vertical", {3, 1, 3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
                      LineCase{"diagonal", {0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{"zero length draws nothing", {5, 5, 5, 5}, {}},
                      LineCase{
                          "far ends clipped to the image", {INT_MIN, 2, INT_MAX, 2}, Row(2, 0, 15)},
                      LineCase{"entirely outside", {-20, -3, 40, -3}, {}}),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so spaces and every other
        // character become '_'.
        std::string name = info.param.reason;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(RasterCanvas, WidePenDrawsCentredRoundCappedLine) {
    RasterCanvas canvas(40, 20);
    canvas.setPenWidth(3);
    canvas.setPenColour(Blue);
    canvas.line(10, 10, 30, 10);
    // A width of 3 centred on y 10 covers rows 9, 10 and 11. Round caps may reach past the ends,
    // so only x 12..28 is checked exactly, and the bounds allow the caps to reach out to x 8 and
    // 31.
    for (int x = 12; x <= 28; ++x) {
        EXPECT_EQ(canvas.pixel(x, 9), Blue) << x;
        EXPECT_EQ(canvas.pixel(x, 10), Blue) << x;
        EXPECT_EQ(canvas.pixel(x, 11), Blue) << x;
        EXPECT_EQ(canvas.pixel(x, 8), White) << x;
        EXPECT_EQ(canvas.pixel(x, 12), White) << x;
    }
    const Bounds bounds = PaintedBounds(canvas);
    EXPECT_GE(bounds.left, 8);
    EXPECT_LE(bounds.right, 31);
}

TEST(RasterCanvas, RectangleExcludesRightAndBottomEdge) {
    RasterCanvas canvas(12, 12);
    canvas.setBrushType(BrushType::Solid);
    canvas.setBrushColour(Red);
    canvas.setPenColour(Black);
    canvas.rectangle(2, 3, 8, 7);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Corners (2,3) and (8,7) lose their right and bottom edge, so the box spans x 2..7
            // and y 3..6. Its outer ring is pen and the rest is brush.
            const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 6;
            const bool border = inside && (x == 2 || x == 7 || y == 3 || y == 6);
            const int expected = border ? Black : inside ? Red : White;
            EXPECT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(RasterCanvas, EmptyBrushLeavesTheInteriorAlone) {
    RasterCanvas canvas(12, 12);
    canvas.setBrushType(BrushType::Empty);
    canvas.setBrushColour(Red);
    // The pen colour is never set, so the expected Black is the canvas's default pen.
    canvas.rectangle(8, 7, 2, 3); // corners in either order
    EXPECT_EQ(canvas.pixel(2, 3), Black);
    EXPECT_EQ(canvas.pixel(7, 6), Black);
    EXPECT_EQ(canvas.pixel(4, 5), White);
    // (8,7) is the corner that is left out, so it stays white.
    EXPECT_EQ(canvas.pixel(8, 7), White);
}

TEST(RasterCanvas, EllipseFillsItsBoxWithoutTheRightAndBottomEdge) {
    RasterCanvas canvas(40, 30);
    canvas.setBrushType(BrushType::Solid);
    canvas.setBrushColour(Red);
    // The box from (10,10) to (30,20) paints x 10..29 and y 10..19.
    canvas.ellipse(10, 10, 30, 20);
    const Bounds bounds = PaintedBounds(canvas);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.right, 29);
    EXPECT_EQ(bounds.bottom, 19);
    EXPECT_EQ(canvas.pixel(20, 15), Red);
    EXPECT_EQ(canvas.pixel(10, 10), White); // a corner of the box is outside the ellipse
}

// The plain rule of a one-pixel-pen ellipse, pixel by pixel: a pixel whose centre lies inside
// is the pen's when it is at either end of its row's span or has no inside pixel above or below,
// and the brush's (when there is one) otherwise.
std::vector<int> PlainEllipse(int width, int height, int x1, int y1, int x2, int y2, bool fill) {
    std::vector<int> pixels(static_cast<std::size_t>(width) * height, White);
    // Sorting the corners lets boxes given in either order match the canvas.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double centreX = (static_cast<double>(x1) + x2) / 2.0;
    const double centreY = (static_cast<double>(y1) + y2) / 2.0;
    const double radiusX = (static_cast<double>(x2) - x1) / 2.0;
    const double radiusY = (static_cast<double>(y2) - y1) / 2.0;
    // A pixel is inside when its row lies in y1..y2-1, the row centre y+0.5 falls strictly inside
    // the ellipse, and x lies in the span whose pixel centres fit the half-width at that height.
    // For the box (0,0)-(4,2), row 0 has dy = -0.5 and half = 2·√0.75 ≈ 1.732, so the span runs
    // from ceil(-0.232) = 0 to floor(3.232) = 3.
    const auto inside = [&](long long x, long long y) {
        // Testing the y range and equal x first returns before dividing by a zero radius, so an
        // empty box paints nothing.
        if (y < y1 || y >= y2 || x2 == x1)
            return false;
        const double dy = (static_cast<double>(y) + 0.5 - centreY) / radiusY;
        if (dy * dy >= 1.0)
            return false;
        const double half = radiusX * std::sqrt(1.0 - dy * dy);
        return x >= std::ceil(centreX - half - 0.5) && x <= std::floor(centreX + half - 0.5);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y))
                continue;
            // A pixel with any of its four neighbours outside lies on the outline and gets the
            // pen; inner pixels get the brush only when filling.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge)
                pixels[static_cast<std::size_t>(y) * width + x] = Black;
            else if (fill)
                pixels[static_cast<std::size_t>(y) * width + x] = Red;
        }
    return pixels;
}

TEST(RasterCanvas, EllipsesPaintWhatThePlainRuleSaysOnRandomBoxes) {
    std::mt19937 random(1920);
    // Coordinates run from -12 to 52 on a 40 by 40 canvas, so boxes are often partly off the
    // canvas, empty, or given with corners reversed.
    const auto coordinate = [&] { return std::uniform_int_distribution(-12, 52)(random); };
    for (int round = 0; round < 400; ++round) {
        const int x1 = coordinate();
        const int y1 = coordinate();
        const int x2 = coordinate();
        const int y2 = coordinate();
        const bool fill = round % 2 == 0;
        RasterCanvas canvas(40, 40);
        canvas.setPenColour(Black);
        canvas.setBrushColour(Red);
        canvas.setBrushType(fill ? BrushType::Solid : BrushType::Empty);
        canvas.ellipse(x1, y1, x2, y2);
        const std::vector<int> expected = PlainEllipse(40, 40, x1, y1, x2, y2, fill);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.pixel(x, y), expected[static_cast<std::size_t>(y) * 40 + x])
                    << "box (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ") at " << x
                    << ", " << y;
    }
}

TEST(RasterCanvas, PolygonFillsEvenOddInsideItsOutline) {
    RasterCanvas canvas(60, 60);
    canvas.setBrushType(BrushType::Solid);
    canvas.setBrushColour(Red);
    // A five-pointed star drawn in one stroke: its centre is covered twice and stays empty.
    const std::array<int, 10> star = {30, 2, 47, 55, 3, 21, 57, 21, 13, 55};
    canvas.polygon(star);
    EXPECT_EQ(canvas.pixel(30, 32), White);
    EXPECT_EQ(canvas.pixel(30, 12), Red);
    const Bounds bounds = PaintedBounds(canvas);
    EXPECT_EQ(bounds.left, 3);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.right, 57);
    EXPECT_EQ(bounds.bottom, 55);
}

TEST(RasterCanvas, PixelOutsideTheCanvasIsNoColour) {
    RasterCanvas canvas(5, 4);
    EXPECT_EQ(canvas.pixel(-1, 0), NoColour);
    EXPECT_EQ(canvas.pixel(0, -1), NoColour);
    EXPECT_EQ(canvas.pixel(5, 0), NoColour);
    EXPECT_EQ(canvas.pixel(0, 4), NoColour);
    // Any coordinate off the canvas gives NoColour, while the last pixel inside, (4,3), still
    // reads white.
    EXPECT_EQ(canvas.pixel(4, 3), White);
}

TEST(RasterCanvas, ClearUsesTheBackgroundColourAndColoursKeepRedLow) {
    RasterCanvas canvas(3, 3);
    canvas.setBackgroundColour(0x123456);
    canvas.clear();
    EXPECT_EQ(canvas.pixel(1, 1), 0x123456);
    // The QImage pixel shows the low byte 0x56 as red, so the int holds blue, green, red from the
    // high byte down.
    EXPECT_EQ(canvas.image().pixel(1, 1), qRgb(0x56, 0x34, 0x12));
}

TEST(RasterCanvas, StartsInItsBackgroundAtEverySize) {
    // Small canvases come from Qt's allocator, large ones from the huge-page one.
    for (const QSize size : {QSize(3, 2), QSize(2000, 1500)}) {
        // The third constructor argument is the background colour; the first and the last pixel
        // must both hold it.
        const RasterCanvas canvas(size.width(), size.height(), 0x123456);
        EXPECT_EQ(canvas.backgroundColour(), 0x123456);
        EXPECT_EQ(canvas.pixel(0, 0), 0x123456);
        EXPECT_EQ(canvas.pixel(size.width() - 1, size.height() - 1), 0x123456);
    }
}

TEST(RasterCanvas, ALargeRasterIsSharedUntilChangedAndKeptOnResize) {
    RasterCanvas canvas(2000, 1500);
    canvas.line(0, 0, 10, 0);
    // The copied image must keep what it held when taken: drawing afterwards must not reach it, so
    // its row 1 stays white.
    const QImage copy = canvas.image();
    canvas.setPenColour(Red);
    canvas.line(0, 1, 10, 1);
    EXPECT_EQ(copy.pixel(5, 1), qRgb(255, 255, 255)) << "a copy keeps what it was";
    EXPECT_EQ(copy.pixel(5, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 1), Red);
    // A copied canvas must also keep its own pixels: twin's blue line must not appear on canvas.
    RasterCanvas twin = canvas;
    twin.setPenColour(Blue);
    twin.line(0, 2, 10, 2);
    EXPECT_EQ(canvas.pixel(5, 2), White) << "a copied canvas draws on pixels of its own";
    EXPECT_EQ(twin.pixel(5, 2), Blue);

    // Resizing keeps existing pixels at the same coordinates, and the new columns are white. The
    // width grows and the height shrinks.
    canvas.resize(2100, 1400);
    EXPECT_EQ(canvas.pixel(5, 0), Black);
    EXPECT_EQ(canvas.pixel(5, 1), Red);
    EXPECT_EQ(canvas.pixel(2099, 0), White);
    // Writing through pixelBuffer after the resize must land in the resized raster, here at its
    // last pixel.
    canvas.pixelBuffer()->row(1399)[2099] = PixelBuffer::FromColour(Blue);
    EXPECT_EQ(canvas.pixel(2099, 1399), Blue);
}

TEST(RasterCanvas, PixelBufferSharesTheRaster) {
    RasterCanvas canvas(4, 3);
    // pixelBuffer is optional, and row(y) points into the canvas's own raster, so a write shows in
    // canvas.pixel. FromColour and ToColour convert between the int colour and the raster's pixel
    // value and round-trip.
    auto buffer = canvas.pixelBuffer();
    ASSERT_TRUE(buffer.has_value());
    EXPECT_EQ(buffer->width, 4);
    EXPECT_EQ(buffer->height, 3);
    EXPECT_EQ(buffer->row(1)[2], PixelBuffer::FromColour(White));
    buffer->row(2)[3] = PixelBuffer::FromColour(Red);
    EXPECT_EQ(canvas.pixel(3, 2), Red);
    EXPECT_EQ(PixelBuffer::ToColour(PixelBuffer::FromColour(0x89ABCD)), 0x89ABCD);
}

TEST(RasterCanvas, FontSizesArePointsAtNinetySixDpi) {
    // Pixel size is points × 96 / 72, rounded: 12 gives 16, 7 gives 9.33 then 9, and 9 gives 12.
    // Size 0 still gives 1.
    EXPECT_EQ(FontPixelSize(12), 16);
    EXPECT_EQ(FontPixelSize(7), 9);
    EXPECT_EQ(FontPixelSize(9), 12);
    EXPECT_EQ(FontPixelSize(0), 1);
}

TEST(RasterCanvas, WindowsFacesResolveToInstalledFonts) {
    const std::array<std::pair<const char*, const char*>, 3> faces = {{
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"宋体", "WenQuanYi Micro Hei"},
    }};
    // The first check is the name mapping; the second asks Qt which family it actually matched, so
    // it fails when the mapped font is not installed. An installed face passes through unchanged.
    for (const auto& [face, family] : faces) {
        EXPECT_EQ(ResolveFontFamily(face), QString::fromUtf8(family)) << face;
        EXPECT_EQ(QFontInfo(QFont(ResolveFontFamily(face))).family(), QString::fromUtf8(family))
            << face << " is not installed";
    }
    EXPECT_EQ(ResolveFontFamily("Liberation Mono"), QString("Liberation Mono"));
}

TEST(RasterCanvas, TextHangsBelowAndRightOfItsAnchor) {
    RasterCanvas canvas(80, 60);
    canvas.setFontFaceName("Arial");
    canvas.setFontSize(12);
    // The anchor is the text's top-left: glyphs start at or just right of x 20 and just below y
    // 20, and end within the 16-pixel size of 12 points.
    canvas.text(20, 20, "Hx");
    const Bounds bounds = PaintedBounds(canvas);
    ASSERT_LE(bounds.left, bounds.right) << "nothing drawn";
    EXPECT_GE(bounds.left, 20);
    EXPECT_LE(bounds.left, 23);
    EXPECT_GE(bounds.top, 20);
    EXPECT_LE(bounds.top, 25);
    EXPECT_LE(bounds.bottom, 20 + 16);
}

TEST(RasterCanvas, RotatedTextTurnsCounterClockwiseAboutItsAnchor) {
    RasterCanvas canvas(80, 80);
    canvas.setFontFaceName("Arial");
    canvas.setFontSize(12);
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    canvas.setFontAngle(900);
    canvas.text(30, 60, "Hxxx");
    const Bounds bounds = PaintedBounds(canvas);
    ASSERT_LE(bounds.left, bounds.right) << "nothing drawn";
    // The text runs upwards from the anchor and its glyphs hang to the right of it.
    EXPECT_GE(bounds.left, 29);
    EXPECT_LE(bounds.right, 30 + 16);
    EXPECT_LE(bounds.bottom, 60);
    // "Hxxx" at 16 pixels is longer than 25 pixels, so text running upwards from y 60 must reach
    // above y 35.
    EXPECT_LT(bounds.top, 60 - 25);
}

TEST(RasterCanvas, TurnedSmallTextKeepsThinStrokes) {
    // A minus sign of the 7-point tick font is two pixels wide and one high.
    for (const int angle : {0, 300, 450, 900, -300}) {
        RasterCanvas canvas(40, 40);
        canvas.setFont(FontSpec{angle, false, false, false, false, 7, "Arial"});
        canvas.text(20, 20, "-");
        // Fewer than two painted pixels would mean the turn thinned the minus sign's stroke away.
        EXPECT_GE(PaintedPixels(canvas).size(), 2u) << angle;
    }
}

TEST(RasterCanvas, UprightTextIsTheSameAtAFullTurn) {
    RasterCanvas upright(60, 30);
    RasterCanvas turned(60, 30);
    upright.setFontFaceName("Times New Roman");
    turned.setFontFaceName("Times New Roman");
    // 3600 is a full turn, so the output must match upright text pixel for pixel.
    turned.setFontAngle(3600);
    upright.text(3, 4, "x-1");
    turned.text(3, 4, "x-1");
    EXPECT_EQ(PaintedPixels(turned), PaintedPixels(upright));
}

TEST(RasterCanvas, TextUsesTheTextColourAndChineseFaces) {
    RasterCanvas canvas(60, 30);
    canvas.setTextColour(Red);
    canvas.setPenColour(Blue);
    canvas.setFont(FontSpec{});
    // The default FontSpec must still draw Chinese text, and every painted pixel must be the text
    // colour, never the pen's Blue.
    canvas.text(2, 2, "坐标");
    const auto painted = PaintedPixels(canvas);
    ASSERT_FALSE(painted.empty());
    for (const Pixel& p : painted)
        EXPECT_EQ(canvas.pixel(p.x, p.y), Red);
}

TEST(RasterCanvas, KeptTextIsTheTextOfAFreshCanvas) {
    // One canvas draws texts of a small pool again and again, in other fonts, angles, places
    // and colours; a new canvas draws each of them for comparison. "x" at 120 points and "0x" at
    // 12 must not be taken for each other.
    const char* const texts[] = {"x", "0x", "-2.5", "坐标", "Mivaro 绘图 1", "10"};
    const char* const faces[] = {"Arial", "宋体", "Times New Roman"};
    const int sizes[] = {7, 12, 120};
    const int angles[] = {0, 0, 300, 900, -450, 1234};
    std::mt19937_64 random(77);
    // pick chooses uniformly by index; angles lists 0 twice, so unturned text comes up more often.
    const auto pick = [&](const auto& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)];
    };
    std::bernoulli_distribution coin(0.3);
    // kept is reused across rounds and cleared each time, while fresh is new each round, so
    // anything kept draws from earlier rounds would show as a difference.
    RasterCanvas kept(200, 120);
    for (int round = 0; round < 150; ++round) {
        const FontSpec font{pick(angles), coin(random), coin(random), coin(random),
                            coin(random), pick(sizes),  pick(faces)};
        const char* const text = pick(texts);
        // Anchors reach off every side of the canvas, so clipped text is compared too.
        const int x = std::uniform_int_distribution<int>(-40, 180)(random);
        const int y = std::uniform_int_distribution<int>(-40, 110)(random);
        const int colour = std::uniform_int_distribution<int>(0, 0xFFFFFF)(random);
        RasterCanvas fresh(200, 120);
        kept.clear();
        for (RasterCanvas* canvas : {&kept, &fresh}) {
            canvas->setFont(font);
            canvas->setTextColour(colour);
            canvas->text(x, y, text);
        }
        ASSERT_TRUE(kept.image() == fresh.image())
            << round << ": " << text << " in " << font.faceName << " " << font.size;
    }
}

// Encodes the image into file bytes in the given format, the form picture() takes.
std::string PictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Red top-left and blue bottom-right, with white at the other two corners; qRgb(255, 0, 0) reads
// back as Red.
QImage TwoByTwo() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(0, 0, 255));
    return image;
}

TEST(RasterCanvas, PictureScalesAndSkipsTheTransparentColour) {
    RasterCanvas canvas(10, 10);
    canvas.setBackgroundColour(0x00FF00);
    canvas.clear();
    // Draws at (3,4) with width 4, height unset and white as the transparent colour. The two
    // columns double to x 3..4 and 5..6, the two rows stay y 4..5, and the white pixel at x 5..6,
    // y 4 is skipped.
    ASSERT_TRUE(canvas.picture(PictureBytes(TwoByTwo(), "PNG"), 3, 4, 4, std::nullopt, White));
    EXPECT_EQ(canvas.pixel(3, 4), Red);
    EXPECT_EQ(canvas.pixel(4, 4), Red);
    EXPECT_EQ(canvas.pixel(5, 4), 0x00FF00); // white, transparent
    EXPECT_EQ(canvas.pixel(6, 5), Blue);
    EXPECT_EQ(canvas.pixel(7, 5), 0x00FF00); // outside: 4 wide, own height 2
    EXPECT_EQ(canvas.pixel(3, 6), 0x00FF00);
}

TEST(RasterCanvas, PictureAtOwnSizeIsOpaqueWithoutTransparentColour) {
    RasterCanvas canvas(4, 4);
    canvas.setBackgroundColour(0x00FF00);
    canvas.clear();
    // With no size and no transparent colour, the picture is drawn 2 by 2 at the origin and its
    // white pixels are painted.
    ASSERT_TRUE(canvas.picture(PictureBytes(TwoByTwo(), "BMP"), 0, 0, std::nullopt, std::nullopt,
                               std::nullopt));
    EXPECT_EQ(canvas.pixel(1, 0), White);
    EXPECT_EQ(canvas.pixel(2, 0), 0x00FF00);
    // Bytes that no image reader accepts make picture return false.
    EXPECT_FALSE(canvas.picture("not a picture", 0, 0, std::nullopt, std::nullopt, std::nullopt));
}

TEST(RasterCanvas, HugeAndMirroredPicturesDrawOnlyWhatTheCanvasShows) {
    RasterCanvas canvas(10, 10);
    canvas.setBackgroundColour(0x00FF00);
    canvas.clear();
    // Scaled to far more pixels than memory could hold: the top-left quarter covers the canvas.
    ASSERT_TRUE(canvas.picture(PictureBytes(TwoByTwo(), "PNG"), 0, 0, 2000000000, 2000000000,
                               std::nullopt));
    // At 2000000000 each way, one source pixel covers far more than the 10 by 10 canvas, so every
    // pixel shows red.
    EXPECT_EQ(canvas.pixel(0, 0), Red);
    EXPECT_EQ(canvas.pixel(9, 9), Red);

    // A negative width extends left of the point and mirrors the picture.
    canvas.clear();
    // Width -4 from x 4 covers x 0..3 mirrored: the red and white column lands at x 2..3, the
    // white and blue one at x 0..1, and x 4 is untouched.
    ASSERT_TRUE(canvas.picture(PictureBytes(TwoByTwo(), "PNG"), 4, 0, -4, 2, std::nullopt));
    EXPECT_EQ(canvas.pixel(0, 0), White);
    EXPECT_EQ(canvas.pixel(3, 0), Red);
    EXPECT_EQ(canvas.pixel(0, 1), Blue);
    EXPECT_EQ(canvas.pixel(4, 0), 0x00FF00);
}

TEST(RasterCanvas, BitmapIsAWindowsBmpOfTheCanvas) {
    RasterCanvas canvas(7, 5);
    canvas.line(0, 0, 7, 5);
    canvas.setPenColour(Red);
    canvas.line(0, 4, 3, 4);
    // A BMP file header holds the file size as a 32-bit little-endian value at byte 2, and the
    // info header holds bits per pixel at byte 28. The 54 bytes are the two headers, and memcpy
    // reads both values in the host's byte order.
    const std::string bmp = canvas.pictureAsBmp();
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    std::uint32_t fileSize = 0;
    std::memcpy(&fileSize, bmp.data() + 2, 4);
    EXPECT_EQ(fileSize, bmp.size());
    std::uint16_t bitsPerPixel = 0;
    std::memcpy(&bitsPerPixel, bmp.data() + 28, 2);
    EXPECT_TRUE(bitsPerPixel == 24 || bitsPerPixel == 32) << bitsPerPixel;

    // Decodes with Qt and compares only the low 24 bits, so any alpha byte is ignored.
    const QImage read = QImage::fromData(QByteArray::fromStdString(bmp), "BMP");
    ASSERT_EQ(read.size(), canvas.image().size());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(read.pixel(x, y) & 0xFFFFFF, canvas.image().pixel(x, y) & 0xFFFFFF);
}

} // namespace
} // namespace mivaro
