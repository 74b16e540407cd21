// The painter canvas against the exact raster: every kind of entry, drawn smooth, as SVG and as
// PDF, must put ink where the screen's pixels are; fills keep their pixel regions at any scale.
#include "export/PictureExport.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "platform/FileStore.h"
#include "raster/Canvas.h"
#include "render/ReferenceDocument.h"
#include "support/MemoryFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace mivaro {
namespace {

// The canvas is 320 by 240 screen pixels; an export at scale s is s times that in each direction,
// as the size checks below expect.
constexpr int Width = 320;
constexpr int Height = 240;

using test::AppendEntry;
using test::MemoryFiles;

// Adds a text entry at screen or math coordinates in one fixed colour, 0x0000C0, so all texts in
// these cases share it.
void AppendText(Document& document, const std::string& text, bool math, int x, int y, int size,
                const char* face) {
    TextEntryFields fields;
    fields.text = text;
    fields.mathCoordinates = math;
    fields.x = std::to_string(x);
    fields.y = std::to_string(y);
    fields.faceName = face;
    fields.size = size;
    fields.colour = 0x0000C0;
    AppendEntry(document, EntryType::Text, TextEntryText(fields));
}

// A 12 by 8 PNG filled with one colour and crossed by a single red row at y 3, so the picture is
// not uniform.
std::string PicturePng() {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 255));
    for (int x = 0; x < 12; ++x)
        image.setPixel(x, 3, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A case holds a builder rather than a Document, so every parameterised run builds its own fresh
// document.
struct DocumentCase {
    const char* name;
    Document (*make)();
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.name;
}

// Starts from the default document, sets both axis angles and a 20-pixel unit on each axis;
// non-zero angles give the rotated and skewed cases.
Document WithUnits(double xAngle, double yAngle) {
    Document document = DefaultDocument();
    document.settings.axisAngle = {xAngle, yAngle};
    document.settings.unitSize = {20, 20};
    return document;
}

// Each case stresses one kind of entry; tan(x) and 1/x have poles where the curve jumps.
const DocumentCase Documents[] = {
    {"Functions",
     [] {
         Document d = WithUnits(0, 0);
         AppendEntry(d, EntryType::Function, "sin(x)*3");
         AppendEntry(d, EntryType::Function, "x*x/4-2");
         AppendEntry(d, EntryType::Function, "tan(x)");
         AppendEntry(d, EntryType::Function, "1/x");
         return d;
     }},
    {"RotatedAxes",
     [] {
         Document d = WithUnits(30, 30);
         AppendEntry(d, EntryType::Function, "sin(x)*3");
         AppendEntry(d, EntryType::Function, "x/2");
         return d;
     }},
    {"SkewedAxes",
     [] {
         Document d = WithUnits(10, -25);
         AppendEntry(d, EntryType::Function, "cos(x)*2");
         AppendEntry(d, EntryType::Figure,
                     FigureEntryText(FigureKind::Ellipse, true, {"-3", "-2", "3", "2"}, false));
         return d;
     }},
    {"Parametric",
     [] {
         Document d = WithUnits(0, 0);
         // Each parametric entry takes a range text and a step: 0.05 over [0,6.3] gives about 126
         // steps, and 0.5 over [-6,6] gives 24.
         AppendEntry(d, EntryType::Parametric, "cos(t)*4;sin(t*2)*3", "[0,6.3]", 0.05f);
         AppendEntry(d, EntryType::Parametric, "t;t*t/8", "[-6,6]", 0.5f);
         return d;
     }},
    {"Figures",
     [] {
         Document d = WithUnits(0, 0);
         AppendEntry(d, EntryType::Figure,
                     FigureEntryText(FigureKind::Box, false, {"20", "20", "90", "70"}, true));
         AppendEntry(
             d, EntryType::Figure,
             FigureEntryText(FigureKind::Ellipse, false, {"200", "30", "300", "90"}, false));
         // Figures at math coordinates with negative values land on the far side of the axes from
         // the screen-coordinate figures.
         AppendEntry(d, EntryType::Figure,
                     FigureEntryText(FigureKind::Box, true, {"-5", "-5", "-2", "-1"}, false));
         AppendEntry(d, EntryType::Figure,
                     FigureEntryText(FigureKind::Ellipse, true, {"2", "-5", "6", "-2"}, true));
         AppendEntry(d, EntryType::Figure,
                     FigureEntryText(FigureKind::Line, false, {"10", "230", "310", "150"}, false));
         return d;
     }},
    {"Strokes",
     [] {
         Document d = WithUnits(0, 0);
         // A wider pencil and eraser make each stroke several pixels thick.
         d.settings.sizes[PencilSize] = 3;
         d.settings.sizes[EraserSize] = 6;
         std::vector<ScreenPixel> points;
         for (int i = 0; i < 40; ++i)
             points.push_back({30 + i * 6, 60 + (i * 37) % 50});
         AppendEntry(d, EntryType::Figure, StrokeEntryText(false, points));
         // The two-point eraser stroke crosses the zigzag.
         AppendEntry(d, EntryType::Figure, StrokeEntryText(true, {{30, 80}, {250, 95}}));
         return d;
     }},
    {"Fills",
     [] {
         Document d = WithUnits(0, 0);
         AppendEntry(d, EntryType::Function, "sin(x)*3");
         AppendEntry(
             d, EntryType::Figure,
             FigureEntryText(FigureKind::Ellipse, false, {"40", "40", "140", "110"}, false));
         // Seeded at (90,75), the centre of the ellipse's box 40..140 by 40..110; the second fill
         // at (300,20) lies outside the ellipse.
         AppendEntry(d, EntryType::Figure, FillEntryText(90, 75, 0x40C040));
         AppendEntry(d, EntryType::Figure, FillEntryText(300, 20, 0xE0C0A0));
         return d;
     }},
    {"Texts",
     [] {
         Document d = WithUnits(0, 0);
         d.settings.axisLabel = {"x", "y"};
         // Covers non-ASCII text in a CJK face, a text at math coordinates and a small size.
         AppendText(d, "Mivaro 绘图", false, 20, 20, 14, "宋体");
         AppendText(d, "f(x) = sin x", true, -6, -2, 20, "Arial");
         AppendText(d, "small", false, 200, 200, 8, "Times New Roman");
         return d;
     }},
    {"Pictures",
     [] {
         Document d = WithUnits(0, 0);
         // The same picture from MemoryFiles at three placements: with zero size, with an explicit
         // 60 by 40 size, and at math coordinates with a negative last value.
         AppendEntry(d, EntryType::Figure, "IMAGE(/pictures/a.png,S,30,40,0,0,)");
         AppendEntry(d, EntryType::Figure, "IMAGE(/pictures/a.png,S,150,100,60,40,)");
         AppendEntry(d, EntryType::Figure, "IMAGE(/pictures/a.png,M,3,4,2,-2,)");
         return d;
     }},
};

// Pixels that are not the background: any difference on the exact raster; on a smooth one a
// clear difference, so faint smoothing at the edge of a line does not count as ink.
std::vector<char> Ink(const QImage& image, int background, int threshold) {
    // The background colour is converted the same way the raster stores colours, and the largest
    // single-channel difference decides.
    const QRgb back = PixelBuffer::FromColour(background);
    // One char per pixel in row order, so pixel (x, y) is at y * width + x.
    std::vector<char> ink(static_cast<std::size_t>(image.width()) * image.height(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(back)), std::abs(qGreen(p) - qGreen(back)),
                          std::abs(qBlue(p) - qBlue(back))});
            // A threshold of 0 makes any change ink; the smooth images use 64.
            ink[static_cast<std::size_t>(y) * image.width() + x] = d > threshold;
        }
    return ink;
}

// The share of `from`'s ink pixels that have ink of `to` within 2 pixels (1 when none).
double Covered(const std::vector<char>& from, const std::vector<char>& to, int width, int height) {
    long long inked = 0;
    long long near = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!from[static_cast<std::size_t>(y) * width + x])
                continue;
            ++inked;
            bool found = false;
            // Searches the 5 by 5 square centred on the pixel and stops at the first hit;
            // neighbours outside the image count as empty.
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    found = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            to[static_cast<std::size_t>(ny) * width + nx];
                }
            near += found;
        }
    // Returning 1 for no ink lets empty images pass in both directions.
    return inked == 0 ? 1.0 : static_cast<double>(near) / static_cast<double>(inked);
}

class ExportFixture : public ::testing::Test {
protected:
    // Every fixture holds the PNG at the path the Pictures case refers to.
    ExportFixture() { files.files["/pictures/a.png"] = PicturePng(); }

    // A status other than Done records a failure, but the bytes are still returned so the test can
    // go on.
    std::string Export(const Document& document, ExportFormat format, int scale, bool smooth) {
        const ExportResult result =
            ExportPicture(document, state, &files, {format, Width, Height, scale, smooth});
        EXPECT_EQ(result.status, ExportStatus::Done);
        return result.bytes;
    }
    QImage Raster(const Document& document, int scale, bool smooth) {
        const std::string bytes = Export(document, ExportFormat::Png, scale, smooth);
        // Converted to RGB32 so its pixels compare with the SVG raster, which is drawn into an
        // RGB32 image.
        return QImage::fromData(QByteArray::fromStdString(bytes), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage SvgRaster(const Document& document, int scale) {
        QSvgRenderer renderer(
            QByteArray::fromStdString(Export(document, ExportFormat::Svg, scale, true)));
        EXPECT_TRUE(renderer.isValid());
        // A new QImage has undefined pixels, so it is filled white first and the SVG only draws
        // over it.
        QImage image(Width * scale, Height * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }

    // The document through the painter, as a smooth raster and as an SVG rasterised back.
    struct Drawn {
        const char* name;
        QImage image;
    };
    // Both images then go through the same checks, labelled by name in messages.
    std::array<Drawn, 2> SmoothAndSvg(const Document& document, int scale) {
        return {Drawn{"smooth", Raster(document, scale, true)},
                Drawn{"svg", SvgRaster(document, scale)}};
    }

    // The state and the in-memory files are shared by every export made in one test.
    ApplicationState state;
    MemoryFiles files;
};

class PainterMatchesRaster : public ExportFixture,
                             public ::testing::WithParamInterface<std::tuple<DocumentCase, int>> {};

TEST_P(PainterMatchesRaster, SmoothAndSvgPutInkWhereThePixelsAre) {
    // Each document runs at scales 1 and 3.
    const auto& [documentCase, scale] = GetParam();
    const Document document = documentCase.make();
    const int background = document.settings.colours[BackgroundColour];
    // The exact raster, made without smoothing, stands for the screen's pixels.
    const QImage exact = Raster(document, scale, false);
    ASSERT_EQ(exact.size(), QSize(Width * scale, Height * scale));
    const std::vector<char> exactInk = Ink(exact, background, 0);
    const int w = exact.width();
    const int h = exact.height();

    const std::array<Drawn, 2> drawn = SmoothAndSvg(document, scale);
    for (const auto& [name, image] : drawn) {
        ASSERT_EQ(image.size(), exact.size()) << name;
        const std::vector<char> ink = Ink(image, background, 64);
        // The check runs both ways: 97% of exact ink must have smooth ink within 2 pixels, and 97%
        // of smooth ink must have exact ink within 2 pixels.
        EXPECT_GE(Covered(exactInk, ink, w, h), 0.97) << name << ": exact ink missing";
        EXPECT_GE(Covered(ink, exactInk, w, h), 0.97) << name << ": ink where the screen has none";
    }
}

// Gives test names such as "FunctionsAt3x".
INSTANTIATE_TEST_SUITE_P(Documents, PainterMatchesRaster,
                         ::testing::Combine(::testing::ValuesIn(Documents),
                                            ::testing::Values(1, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "x";
                         });

class FillAtScale : public ExportFixture, public ::testing::WithParamInterface<int> {};

// A box outline filled from inside: smoothing may neither open a seam of background between
// the fill and the outline nor let the fill colour out.
TEST_P(FillAtScale, FillsTheBoxExactlyWithoutSeams) {
    const int scale = GetParam();
    Document document = DefaultDocument();
    document.settings.drawAxis = {false, false};
    // Without axes and with a one-pixel pen, the only ink is the box outline and the fill.
    document.settings.sizes[PenSize] = 1;
    AppendEntry(document, EntryType::Figure,
                FigureEntryText(FigureKind::Box, false, {"40", "30", "200", "150"}, false));
    AppendEntry(document, EntryType::Figure, FillEntryText(120, 90, 0xC06020));
    const QRgb fill = PixelBuffer::FromColour(0xC06020);
    // A pixel counts as background when every channel is above 0xE0.
    const auto nearBackground = [](QRgb p) {
        return qRed(p) > 0xE0 && qGreen(p) > 0xE0 && qBlue(p) > 0xE0;
    };
    // A pixel counts as fill colour when each channel is within 40 of the fill's.
    const auto nearFill = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(fill)) < 40 && std::abs(qGreen(p) - qGreen(fill)) < 40 &&
               std::abs(qBlue(p) - qBlue(fill)) < 40;
    };
    // The outline's pixels run from 40 to 199 and 30 to 149 on the screen.
    const QRect inside(40 * scale, 30 * scale, 160 * scale, 120 * scale);
    // A 2-pixel band around the box is left unchecked, which leaves room for the smoothed outline.
    const QRect around = inside.adjusted(-2, -2, 2, 2);
    const std::array<Drawn, 2> drawn = SmoothAndSvg(document, scale);
    for (const auto& [name, image] : drawn) {
        int backgroundInside = 0;
        int fillOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Inside the box no pixel may look like background (a seam), and beyond the band
                // no pixel may look like the fill (a leak).
                if (inside.contains(x, y))
                    backgroundInside += nearBackground(p);
                else if (!around.contains(x, y))
                    fillOutside += nearFill(p);
            }
        EXPECT_EQ(backgroundInside, 0) << name;
        EXPECT_EQ(fillOutside, 0) << name;
        // The centre must be exactly the fill colour; at scale 1, QRect::center gives (119,89).
        EXPECT_EQ(image.pixel(inside.center()), fill) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FillAtScale, ::testing::Values(1, 3, 8));

// A fill of the lines themselves (seeded on one, it takes every line joined to it) has too
// ragged an edge to trace; it goes in as a picture of its pixels, which must be exactly the
// pixels the screen fills, in the smooth picture and in the SVG alike.
TEST_F(ExportFixture, RaggedFillIsAPictureOfExactlyItsPixels) {
    Document document = DefaultDocument();
    document.settings.drawAxis = {false, false};
    // Thirty sine curves with rising frequency and amplitude k/5, crossed by a horizontal line at
    // y 100, make one tangled connected set of lines.
    for (int k = 1; k <= 30; ++k)
        AppendEntry(document, EntryType::Function,
                    "sin(x*" + std::to_string(k) + "/10)*" + std::to_string(k) + "/5");
    AppendEntry(document, EntryType::Figure,
                FigureEntryText(FigureKind::Line, false, {"0", "100", "320", "100"}, false));
    // The seed (5,100) lies on the horizontal line, so the fill takes the lines themselves rather
    // than a region between them.
    AppendEntry(document, EntryType::Figure, FillEntryText(5, 100, 0xC06020));
    const QRgb fill = PixelBuffer::FromColour(0xC06020);
    const int scale = 3;
    const QByteArray svg =
        QByteArray::fromStdString(Export(document, ExportFormat::Svg, scale, true));
    // An "<image" element in the SVG shows the fill went in as a picture.
    ASSERT_TRUE(svg.contains("<image")) << "the fill was traced; the test needs a raggeder one";

    const QImage exact = Raster(document, scale, false);
    const std::array<Drawn, 2> drawn = SmoothAndSvg(document, scale);
    for (const auto& [name, image] : drawn) {
        ASSERT_EQ(image.size(), exact.size()) << name;
        long long filled = 0;
        long long different = 0;
        for (int y = 0; y < exact.height(); ++y)
            for (int x = 0; x < exact.width(); ++x) {
                // Masking with 0xFFFFFF drops the alpha byte, so only RGB is compared.
                const bool shouldBe = (exact.pixel(x, y) & 0xFFFFFF) == (fill & 0xFFFFFF);
                const bool is = (image.pixel(x, y) & 0xFFFFFF) == (fill & 0xFFFFFF);
                filled += shouldBe;
                different += shouldBe != is;
            }
        // At 960 by 720, at least 34560 pixels must be fill, so a nearly empty fill cannot pass
        // the exact comparison by chance.
        EXPECT_GT(filled, exact.width() * exact.height() / 20) << name;
        EXPECT_EQ(different, 0) << name;
    }
}

TEST_F(ExportFixture, SvgIsMeasuredInPixelsAndKeepsEachCurveOnePath) {
    const Document axesOnly = DefaultDocument();
    // curves starts as a copy of axesOnly, so subtracting the axes' path count leaves only the
    // curves' paths.
    Document curves = axesOnly;
    for (int k = 1; k <= 5; ++k)
        AppendEntry(curves, EntryType::Function, "sin(x*" + std::to_string(k) + ")*2");
    AppendEntry(curves, EntryType::Function, "tan(x)"); // joined across its poles, as on the screen
    const QByteArray svg = QByteArray::fromStdString(Export(curves, ExportFormat::Svg, 2, true));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // At scale 2 the SVG must report 640 by 480 pixels, in its attributes as well as through the
    // renderer.
    EXPECT_EQ(renderer.defaultSize(), QSize(Width * 2, Height * 2));
    EXPECT_TRUE(svg.contains("width=\"640px\"")) << svg.left(600).toStdString();
    EXPECT_TRUE(svg.contains("height=\"480px\""));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 640 480\""));
    // Six curves of some 600 segments each add six elements, not one per segment.
    const QByteArray axes = QByteArray::fromStdString(Export(axesOnly, ExportFormat::Svg, 2, true));
    // Five sine curves plus tan make six.
    EXPECT_EQ(svg.count("<path") - axes.count("<path"), 6);
}

TEST_F(ExportFixture, TextStaysTextInSvg) {
    Document document = DefaultDocument();
    AppendText(document, "Mivaro", false, 20, 20, 14, "Arial");
    const std::string svg = Export(document, ExportFormat::Svg, 1, true);
    // The text must appear as element content, not as outlines.
    EXPECT_NE(svg.find(">Mivaro<"), std::string::npos);
}

TEST_F(ExportFixture, PdfIsOnePageOfTheCanvasSizeAt96Dpi) {
    Document document = DefaultDocument();
    AppendEntry(document, EntryType::Function, "sin(x)");
    for (const int scale : {1, 4}) {
        const QByteArray pdf =
            QByteArray::fromStdString(Export(document, ExportFormat::Pdf, scale, true));
        ASSERT_TRUE(pdf.startsWith("%PDF-")) << scale;
        // Matching "/Type /Page" followed by a newline or a blank leaves out "/Type /Pages".
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1) << scale;
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                .match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch()) << scale;
        // A PDF point is 1/72 inch, so one pixel at 96 dpi is 0.75 point: 320 pixels at scale 4
        // give 960 points.
        EXPECT_NEAR(box.captured(1).toDouble(), Width * 0.75 * scale, 0.5) << scale;
        EXPECT_NEAR(box.captured(2).toDouble(), Height * 0.75 * scale, 0.5) << scale;
    }
}

TEST_F(ExportFixture, ExactPngAtOneIsTheScreensRaster) {
    Document document = DefaultDocument();
    AppendEntry(document, EntryType::Function, "sin(x)");
    const QImage exact = Raster(document, 1, false);
    const QImage threeTimes = Raster(document, 3, false);
    ASSERT_EQ(threeTimes.size(), QSize(Width * 3, Height * 3));
    // The x axis of the default document runs through the middle row, three pixels thick.
    EXPECT_EQ(exact.pixel(10, Height / 2) & 0xFFFFFF, 0u);
    // At scale 3 the middle row is 360, and x 30 is x 10 scaled.
    EXPECT_EQ(threeTimes.pixel(30, Height * 3 / 2) & 0xFFFFFF, 0u);
}

TEST_F(ExportFixture, RefusesScalesAndSizesOutOfRange) {
    const Document document = DefaultDocument();
    // Scales 0, 9 and -1 are refused, while 8 is accepted below and in FillAtScale.
    for (const int scale : {0, 9, -1})
        EXPECT_EQ(ExportPicture(document, state, &files, {ExportFormat::Svg, Width, Height, scale})
                      .status,
                  ExportStatus::BadScale)
            << scale;
    // At scale 8, a width of 2048 (16384 pixels) is accepted but a width of 2100 (16800 pixels) is
    // too large.
    EXPECT_EQ(ExportPicture(document, state, &files, {ExportFormat::Png, 2100, 1000, 8}).status,
              ExportStatus::TooLarge);
    EXPECT_EQ(ExportPicture(document, state, &files, {ExportFormat::Png, 2048, 100, 8}).status,
              ExportStatus::Done);
}

TEST_F(ExportFixture, CancelledExportGivesNoBytes) {
    Document document = DefaultDocument();
    for (int k = 0; k < 20; ++k)
        AppendEntry(document, EntryType::Function, "sin(x)");
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf}) {
        const ExportResult result =
            ExportPicture(document, state, &files, {format, Width, Height, 2},
                          [](std::size_t, std::size_t) { return false; });
        EXPECT_EQ(result.status, ExportStatus::Cancelled);
        EXPECT_TRUE(result.bytes.empty());
    }
}

// The extension is matched in any case; ".jpg" has no format, and a name that is only "svg", with
// no dot, gives nothing.
TEST(ExportFormatOfPath, FollowsTheExtensionInAnyCase) {
    EXPECT_EQ(ExportFormatOfPath("a/b.SVG"), ExportFormat::Svg);
    EXPECT_EQ(ExportFormatOfPath("b.pdf"), ExportFormat::Pdf);
    EXPECT_EQ(ExportFormatOfPath("b.Png"), ExportFormat::Png);
    EXPECT_EQ(ExportFormatOfPath("b.bmp"), ExportFormat::Bmp);
    EXPECT_EQ(ExportFormatOfPath("b.jpg"), std::nullopt);
    EXPECT_EQ(ExportFormatOfPath("svg"), std::nullopt);
}

} // namespace
} // namespace mivaro
