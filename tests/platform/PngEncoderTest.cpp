#include "platform/PngEncoder.h"

#include "platform/RasterCanvas.h"

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace mivaro {
namespace {

constexpr int PaletteType = 3;
constexpr int RgbType = 2;

struct Layout {
    int colourType = 0;
    int bitDepth = 0;
    bool operator==(const Layout&) const = default;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << "colour type " << layout.colourType << ", " << layout.bitDepth << " bits";
}

// The colour type and bit depth from the header chunk that every PNG starts with.
Layout LayoutOf(const std::string& png) {
    if (png.size() < 33 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0)
        return {};
    return {static_cast<unsigned char>(png[25]), static_cast<unsigned char>(png[24])};
}

// The plain rule the encoder must follow: count the colours, pick the narrowest palette.
Layout ExpectedLayout(std::size_t distinctColours) {
    if (distinctColours > 256)
        return {RgbType, 8};
    const int depth = distinctColours <= 2    ? 1
                      : distinctColours <= 4  ? 2
                      : distinctColours <= 16 ? 4
                                              : 8;
    return {PaletteType, depth};
}

PixelRows RowsOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

// Decodes with Qt and compares every pixel's colour (the raster's top byte means nothing).
::testing::AssertionResult DecodesTo(const std::string& png, const PixelRows& rows) {
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(png), "PNG")
                               .convertToFormat(QImage::Format_RGB32);
    if (decoded.width() != rows.width || decoded.height() != rows.height)
        return ::testing::AssertionFailure()
               << "decoded " << decoded.width() << "x" << decoded.height() << " from " << png.size()
               << " bytes";
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x)
            if ((decoded.pixel(x, y) & 0xFFFFFF) != (rows.row(y)[x] & 0xFFFFFF))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// A picture of `count` distinct colours, none of them white, as file bytes.
std::string ColourfulPicture(int count) {
    QImage picture(count, 1, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        picture.setPixel(i, 0, qRgb(i % 256, i / 256, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes.toStdString();
}

struct CanvasCase {
    const char* name;
    int pictureColours; // drawn as a picture over the white canvas, one row per colour band
    Layout expected;
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const CanvasCase& c, std::ostream* out) {
    *out << c.name;
}

class PngOfCanvas : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(PngOfCanvas, DecodesToExactlyTheCanvasPixels) {
    const CanvasCase& c = GetParam();
    RasterCanvas canvas(300, 40);
    canvas.setPenColour(0x000000);
    canvas.line(0, 39, 300, 0);
    if (c.pictureColours > 0) {
        ASSERT_TRUE(canvas.picture(ColourfulPicture(c.pictureColours), 2, 5, std::nullopt, 20,
                                   std::nullopt));
    }
    const std::string png = canvas.pictureAsPng();
    EXPECT_EQ(LayoutOf(png), c.expected);
    EXPECT_TRUE(DecodesTo(png, RowsOf(canvas.image())));
}

// White and black, then the picture's colours on top.
INSTANTIATE_TEST_SUITE_P(
    Colours, PngOfCanvas,
    ::testing::Values(CanvasCase{"TwoColoursOneBit", 0, {PaletteType, 1}},
                      CanvasCase{"FourColoursTwoBits", 2, {PaletteType, 2}},
                      CanvasCase{"SixteenColoursFourBits", 14, {PaletteType, 4}},
                      CanvasCase{"SeventeenColoursEightBits", 15, {PaletteType, 8}},
                      CanvasCase{"TwoHundredFiftySixColours", 254, {PaletteType, 8}},
                      CanvasCase{"TwoHundredFiftySevenColoursRgb", 255, {RgbType, 8}},
                      CanvasCase{"ManyColoursRgb", 290, {RgbType, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncoder, NoPixelsGiveNoBytes) {
    EXPECT_TRUE(RasterCanvas(0, 0).pictureAsPng().empty());
    EXPECT_TRUE(RasterCanvas(5, 0).pictureAsPng().empty());
    EXPECT_TRUE(EncodePng(PixelRows{}).empty());
}

// A seeded random picture with repeated rows and runs (the encoder's shortcuts), a row stride
// wider than the picture, and top bytes that must be ignored.
std::vector<std::uint32_t> RandomPixels(std::mt19937& random, int width, int height, int stride,
                                        int colours) {
    std::vector<std::uint32_t> palette(static_cast<std::size_t>(colours));
    for (std::uint32_t& colour : palette)
        colour = random() & 0xFFFFFFu;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * height, 0x12345678u);
    std::size_t next = 0; // walks the palette so that big counts show up in small pictures
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.data() + std::ptrdiff_t{y} * stride;
        if (y > 0 && random() % 4 == 0) {
            std::copy(row - stride, row - stride + width, row);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const bool run = x > 0 && random() % 3 != 0;
            const std::size_t pick = random() % 2 ? next++ : random();
            const std::uint32_t colour =
                run ? row[x - 1] & 0xFFFFFFu : palette[pick % palette.size()];
            row[x] = colour | (random() % 2 ? 0xFF000000u : 0u);
        }
    }
    return pixels;
}

std::size_t DistinctColours(const PixelRows& rows) {
    std::set<std::uint32_t> distinct;
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x)
            distinct.insert(rows.row(y)[x] & 0xFFFFFFu);
    return distinct.size();
}

// Random pictures against the plain rule: colour counts on both sides of 256, through both
// methods.
TEST(PngEncoder, RandomPicturesFollowThePlainRule) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int width = std::uniform_int_distribution(1, 70)(random);
        const int height = std::uniform_int_distribution(1, 40)(random);
        const int stride = width + std::uniform_int_distribution(0, 3)(random);
        const int colours = round % 3 == 0 ? std::uniform_int_distribution(250, 262)(random)
                                           : std::uniform_int_distribution(1, 40)(random);
        const std::vector<std::uint32_t> pixels =
            RandomPixels(random, width, height, stride, colours);
        const PixelRows rows{pixels.data(), width, height, stride};
        const std::size_t distinct = DistinctColours(rows);
        for (const PngMethod method : {PngMethod::Library, PngMethod::Banded}) {
            const std::string png = EncodePng(rows, method);
            EXPECT_EQ(LayoutOf(png), ExpectedLayout(distinct)) << distinct << " colours";
            EXPECT_TRUE(DecodesTo(png, rows));
        }
    }
}

// The bytes of the palette chunk; empty without one.
std::string PaletteOf(const std::string& png) {
    const std::size_t at = png.find("PLTE");
    if (at == std::string::npos || at < 4)
        return {};
    const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(std::uint8_t(png[i])); };
    const std::size_t length =
        byte(at - 4) << 24 | byte(at - 3) << 16 | byte(at - 2) << 8 | byte(at - 1);
    return png.substr(at + 4, length);
}

struct BandCase {
    const char* name;
    int width;
    int height;
    int colours;
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.name;
}

class BandedPng : public ::testing::TestWithParam<BandCase> {};

// Shapes that split into one band, several, and the most, with a short last band: every band
// must join into one stream that Qt decodes to the very pixels.
TEST_P(BandedPng, DecodesToEveryPixel) {
    const BandCase& c = GetParam();
    std::mt19937 random(static_cast<unsigned>(c.width * 7919 + c.height * 31 + c.colours));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::uint32_t> pixels =
            RandomPixels(random, c.width, c.height, c.width + round, c.colours);
        const PixelRows rows{pixels.data(), c.width, c.height, c.width + round};
        const std::string png = EncodePng(rows, PngMethod::Banded);
        EXPECT_EQ(LayoutOf(png), ExpectedLayout(DistinctColours(rows)));
        EXPECT_TRUE(DecodesTo(png, rows));
        // The bands' colours, joined, are in the order the whole picture shows them.
        EXPECT_EQ(PaletteOf(png), PaletteOf(EncodePng(rows, PngMethod::Library)));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandedPng,
                         ::testing::Values(BandCase{"OnePixel", 1, 1, 1},
                                           BandCase{"OneRowRgb", 300, 1, 300},
                                           BandCase{"OneColumnIndexed", 1, 400, 9},
                                           BandCase{"OneColumnRgb", 1, 400, 400},
                                           BandCase{"OddSizesTwoBits", 37, 53, 3},
                                           BandCase{"OddSizesIndexed", 37, 53, 200},
                                           BandCase{"OddSizesRgb", 37, 53, 2000},
                                           BandCase{"MostBandsShortLastIndexed", 61, 333, 120},
                                           BandCase{"MostBandsShortLastRgb", 61, 333, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mivaro
