/*
 * Keeps a 32-bit RGB raster and draws lines, boxes, ellipses, polygons, text and decoded pictures
 * onto it without antialiasing, then hands it out as BMP or PNG bytes. One-pixel pens take direct
 * paths: thinLine writes into the scan lines using the geometry cached in width_, height_ and
 * bytesPerLine_, and ellipse computes its own row spans. Wider pens go through a QPainter set up
 * by preparePainter. Every replacement of image_ must be followed by noteSize so that the cached
 * geometry and linePixels_ match the new raster. Text is rendered once per font and string into
 * pixel offsets, kept in a byte-bounded cache and stamped at its anchor.
 */
#include "platform/RasterCanvas.h"

#include "platform/ColourConversion.h"
#include "platform/PngEncoder.h"
#include "platform/TurnedMask.h"
#include "raster/LinePixels.h"
#include "raster/PixelRect.h"
#include "raster/SegmentClipping.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <sys/mman.h>
#include <vector>

namespace mivaro {
namespace {

QRgb ToQRgb(int colour) {
    return PixelBuffer::FromColour(colour);
}

// A blank raster. Large ones are placed on transparent huge pages where the system offers
// them: filling a new 1920 x 1080 canvas then takes four page faults instead of two thousand,
// and drawing and encoding on it miss the TLB far less (a sixth of a render run's time).
QImage NewRaster(int width, int height) {
    // Negative sizes become zero before the byte count, which in size_t would otherwise wrap to a
    // huge value.
    width = std::max(width, 0);
    height = std::max(height, 0);
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    // Counted in size_t so that width * height * 4 cannot overflow int; rasters under two huge
    // pages, 4 MiB (800 x 600 is 1,920,000 bytes), take the plain constructor.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Beyond what a QImage addresses, the plain constructor gives the null image.
    if (bytes < 2 * HugePage || bytes > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return QImage(width, height, QImage::Format_RGB32);
    // Rounded up to whole huge pages, as aligned_alloc wants a multiple of the alignment: 1920 x
    // 1080 x 4 = 8,294,400 bytes becomes 4 x 2,097,152 = 8,388,608.
    const std::size_t reserved = (bytes + HugePage - 1) / HugePage * HugePage;
    void* memory = std::aligned_alloc(HugePage, reserved);
    if (memory == nullptr)
        return QImage(width, height, QImage::Format_RGB32);
#ifdef MADV_HUGEPAGE
    ::madvise(memory, reserved, MADV_HUGEPAGE); // advice only: without it, ordinary pages
#endif
    // The image and its copies share the memory until one is changed; the last frees it.
    return QImage(
        static_cast<uchar*>(memory), width, height, width * 4, QImage::Format_RGB32,
        [](void* raster) { std::free(raster); }, memory);
}

} // namespace

// Only exact, case-sensitive matches of the listed names are swapped for another family; any other
// name goes to Qt unchanged.
QString ResolveFontFamily(const std::string& faceName) {
    struct Substitute {
        const char* face;
        const char* family;
    };
    static constexpr Substitute Substitutes[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},      {"宋体", "WenQuanYi Micro Hei"},
        {"SimSun", "WenQuanYi Micro Hei"},       {"新宋体", "WenQuanYi Micro Hei"},
        {"黑体", "WenQuanYi Micro Hei"},         {"SimHei", "WenQuanYi Micro Hei"},
    };
    for (const Substitute& substitute : Substitutes)
        if (faceName == substitute.face)
            return QString::fromUtf8(substitute.family);
    return QString::fromStdString(faceName);
}

int FontPixelSize(int points) {
    // As the Windows font height: points * 96 / 72 rounded half away from zero.
    const long long scaled = static_cast<long long>(std::abs(points)) * 96;
    // Adding 36, half of 72, before the integer division rounds to nearest: 11 points gives 1056,
    // then 1092 / 72 = 15 (exactly 14.67); a negative size counts by its magnitude.
    const long long pixels = (scaled + 36) / 72;
    // Size 0 still gives 1 pixel, and huge sizes stop at 4096.
    return static_cast<int>(std::clamp<long long>(pixels, 1, 4096));
}

// NewRaster can give a null image when memory runs out; fill and noteSize still run, and
// pixelBuffer then returns nothing.
RasterCanvas::RasterCanvas(int width, int height, int backgroundColour)
    : image_(NewRaster(width, height)) {
    backgroundColour_ = backgroundColour;
    image_.fill(ToQRgb(backgroundColour_));
    noteSize();
}

// Must follow every change of image_: thinLine reads the cached width, height and row length, and
// linePixels_ forgets what it held of the old raster.
void RasterCanvas::noteSize() {
    linePixels_.forget();
    width_ = image_.width();
    height_ = image_.height();
    bytesPerLine_ = image_.bytesPerLine();
}

void RasterCanvas::resize(int width, int height) {
    // The old picture lands at the top-left of a background-filled raster: growing keeps it whole,
    // shrinking crops its right and bottom.
    QImage resized = NewRaster(width, height);
    resized.fill(ToQRgb(backgroundColour_));
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
    // The painter must release resized before it is moved into image_.
    painter.end();
    image_ = std::move(resized);
    noteSize();
}

void RasterCanvas::clear() {
    image_.fill(ToQRgb(backgroundColour_));
}

// Coordinates outside the raster, and every one on a null image, give NoColour instead of a read.
int RasterCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return NoColour;
    const auto* row = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    return PixelBuffer::ToColour(row[x]);
}

std::optional<PixelBuffer> RasterCanvas::pixelBuffer() {
    if (image_.isNull())
        return std::nullopt;
    // The stride is in pixels, bytesPerLine / 4; non-const bits() detaches image_ from copies
    // sharing its memory, so writes through the buffer change only this canvas.
    return PixelBuffer{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                       image_.height(), image_.bytesPerLine() / 4};
}

void RasterCanvas::preparePainter(QPainter& painter) const {
    // Antialiasing is off so that wide shapes cover whole pixels like the direct paths; a hollow
    // brush type leaves shapes unfilled.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QPen pen(ToQColor(penColour_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    if (brushType_ == BrushType::Solid)
        painter.setBrush(ToQColor(brushColour_));
    else
        painter.setBrush(Qt::NoBrush);
}

// Writes each pixel ForEachLinePixel reports for width_ x height_ straight into its row, with no
// painter and no bounds check here.
void RasterCanvas::thinLine(int x1, int y1, int x2, int y2) {
    const qsizetype bytesPerLine = bytesPerLine_;
    auto* bits = reinterpret_cast<uchar*>(linePixels_.of(image_));
    const QRgb colour = ToQRgb(penColour_);
    ForEachLinePixel(x1, y1, x2, y2, width_, height_, [&](int x, int y) {
        reinterpret_cast<QRgb*>(bits + std::int64_t{y} * bytesPerLine)[x] = colour;
    });
}

void RasterCanvas::wideLine(QPainter& painter, int x1, int y1, int x2, int y2) {
    // A zero-length wide line draws nothing, not even a dot.
    if (x1 == x2 && y1 == y2)
        return;
    ScreenPoint from{double(x1), double(y1)};
    ScreenPoint to{double(x2), double(y2)};
    // Qt draws far-reaching wide lines slowly: keep only the part within a pen width of the image.
    const double reach = penWidth_;
    // With a 5-pixel pen on a 100 x 100 raster the box runs from -5 to 105, so a clipped end lies
    // where its round cap, half a pen wide, cannot reach the picture.
    const GuardBox bounds{-reach, -reach, image_.width() + reach, image_.height() + reach};
    if (ClipSegment(bounds, from, to))
        painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void RasterCanvas::line(int x1, int y1, int x2, int y2) {
    if (hasThinPen()) {
        thinLine(x1, y1, x2, y2);
        return;
    }
    QPainter painter(&image_);
    preparePainter(painter);
    wideLine(painter, x1, y1, x2, y2);
}

void RasterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (!OrderCorners(x1, y1, x2, y2))
        return;
    // The fill goes first so that the outline is drawn over its edge.
    if (brushType_ == BrushType::Solid) {
        QPainter painter(&image_);
        // The box excludes x2 and y2: corners (0, 0, 4, 3) fill the 4 x 3 pixels from (0, 0) to
        // (3, 2), as this QRect form includes both corners.
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(brushColour_));
    }
    outline(
        QPolygon({QPoint(x1, y1), QPoint(x2 - 1, y1), QPoint(x2 - 1, y2 - 1), QPoint(x1, y2 - 1)}));
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (!OrderCorners(x1, y1, x2, y2))
        return;
    // The ellipse inscribed in the box's outer pixel edges; a pixel belongs to it when its
    // centre does. Computed here rather than by Qt, whose aliased ellipses overshoot the box.
    const double centreX = (static_cast<double>(x1) + x2) / 2.0;
    const double centreY = (static_cast<double>(y1) + y2) / 2.0;
    const double radiusX = (static_cast<double>(x2) - x1) / 2.0;
    const double radiusY = (static_cast<double>(y2) - y1) / 2.0;
    struct Span {
        double left;
        double right;
        bool empty() const { return left > right; }
    };
    // Pixel x is in row y when its centre x + 0.5 lies within half of centreX: for the box (0, 0,
    // 4, 4), row 0 has dy = -0.75, half = 1.32 and span 1 to 2; row 1 has dy = -0.25, half = 1.94
    // and span 0 to 3.
    const auto spanOfRow = [&](long long y) {
        const double dy = (static_cast<double>(y) + 0.5 - centreY) / radiusY;
        // Rows outside the box or ellipse give Span{1, 0}; merged into inside, it forces
        // inside.left to at least 1 and inside.right to at most 0, so a row beside one is all
        // edge.
        if (y < y1 || y >= y2 || dy * dy >= 1.0)
            return Span{1.0, 0.0};
        const double half = radiusX * std::sqrt(1.0 - dy * dy);
        return Span{std::ceil(centreX - half - 0.5), std::floor(centreX + half - 0.5)};
    };

    const QRgb brush = ToQRgb(brushColour_);
    const QRgb pen = ToQRgb(penColour_);
    const bool fill = brushType_ == BrushType::Solid;
    const bool thinOutline = hasThinPen();
    // Only rows on the raster are visited, while spanOfRow still judges the rows beyond it, so
    // clipping invents no edge.
    const long long firstRow = std::max<long long>(y1, 0);
    const long long lastRow = std::min<long long>(y2 - 1LL, image_.height() - 1LL);
    for (long long y = firstRow; y <= lastRow; ++y) {
        const Span span = spanOfRow(y);
        if (span.empty())
            continue;
        const Span above = spanOfRow(y - 1);
        const Span below = spanOfRow(y + 1);
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        // Clamped to the raster as doubles; paint turns the bounds into indices and draws nothing
        // when they cross, as for a span wholly off one side.
        const double first = std::max(span.left, 0.0);
        const double last = std::min(span.right, image_.width() - 1.0);
        // A pixel is on the edge unless it lies inside the span and inside the rows above and
        // below; the edge pixels are the two ends of the row's span around those.
        const Span inside{std::max({span.left + 1, above.left, below.left}),
                          std::min({span.right - 1, above.right, below.right})};
        const auto paint = [&](double from, double to, QRgb colour) {
            if (from <= to)
                std::fill(row + static_cast<int>(from), row + static_cast<int>(to) + 1, colour);
        };
        // With a wide pen only the fill is drawn here, over the whole span; QPainter draws the
        // outline afterwards.
        if (!thinOutline) {
            if (fill)
                paint(first, last, brush);
        } else if (inside.empty()) {
            paint(first, last, pen);
        } else {
            // In the box (0, 0, 4, 4), row 0 has no inside and is all pen; row 1 has inside 1 to
            // 2, so pixels 0 and 3 take the pen and 1 to 2 the brush.
            paint(first, std::min(last, inside.left - 1), pen);
            if (fill)
                paint(std::max(first, inside.left), std::min(last, inside.right), brush);
            paint(std::max(first, inside.right + 1), last, pen);
        }
    }
    if (thinOutline)
        return;
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setBrush(Qt::NoBrush);
    // The rectangle runs through the centres of the outer pixels: for (0, 0, 4, 4) it is
    // QRectF(0.5, 0.5, 3, 3).
    painter.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, radiusX * 2 - 1, radiusY * 2 - 1));
}

void RasterCanvas::polygon(std::span<const int> xy) {
    // An odd trailing value is ignored; filling needs at least three points, but the outline is
    // drawn for any count.
    const std::size_t count = xy.size() / 2;
    if (count == 0)
        return;
    QPolygon points(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
        points.setPoint(static_cast<int>(i), xy[2 * i], xy[2 * i + 1]);
    if (brushType_ == BrushType::Solid && count >= 3) {
        QPainter painter(&image_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(brushColour_));
        // OddEvenFill leaves holes where a self-crossing polygon covers an area an even number of
        // times.
        painter.drawPolygon(points, Qt::OddEvenFill);
    }
    outline(points);
}

void RasterCanvas::outline(const QPolygon& points) {
    const int count = static_cast<int>(points.size());
    if (hasThinPen()) {
        for (int i = 0; i < count; ++i) {
            const QPoint from = points.point(i);
            // The modulo joins the last point back to the first; a single point gives a line from
            // it to itself.
            const QPoint to = points.point((i + 1) % count);
            thinLine(from.x(), from.y(), to.x(), to.y());
        }
        return;
    }
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(points);
}

// The angle is not applied here; textPixels turns the rendered text afterwards.
QFont QtFont(const FontSpec& font) {
    QFont qtFont(ResolveFontFamily(font.faceName));
    qtFont.setPixelSize(FontPixelSize(font.size));
    qtFont.setBold(font.bold);
    qtFont.setItalic(font.italic);
    qtFont.setUnderline(font.underline);
    qtFont.setStrikeOut(font.strikeout);
    return qtFont;
}

QFont RasterCanvas::qtFont() const {
    QFont font = QtFont(font_);
    // Without antialiasing or kerning each glyph pixel is either fully inked or left transparent
    // in the mask.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(false);
    return font;
}

const std::vector<QPoint>& RasterCanvas::textPixels(std::string_view text) {
    // The whole font; the face's length and the ends of the numbers keep the parts apart.
    std::string key = std::to_string(font_.faceName.size());
    key += ':';
    key += font_.faceName;
    key += std::to_string(font_.size);
    key += ':';
    key += std::to_string(font_.angle);
    key += ':';
    for (const bool style : {font_.bold, font_.italic, font_.underline, font_.strikeout})
        key += style ? '1' : '0';
    // For Arial at size 12, angle 900, bold only, and the text "Hi", the key is
    // "5:Arial12:900:1000Hi".
    key += text;
    if (const auto found = textPixels_.find(key); found != textPixels_.end())
        return found->second;

    const QFont font = qtFont();
    const QFontMetrics metrics(font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The text is first drawn upright into a mask whose (0, 0) is the top-left of its cell.
    const QRect cell(0, 0, metrics.horizontalAdvance(string), metrics.height());
    // boundingRect is relative to the baseline, hence the shift by ascent; the union keeps ink
    // overhanging the cell, and one pixel of margin goes on each side.
    const QRect ink = metrics.boundingRect(string).translated(0, metrics.ascent());
    const QRect box = cell.united(ink).adjusted(-1, -1, 1, 1);
    QImage mask(box.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);
        painter.setFont(font);
        // Maps the box's corner to the mask's (0, 0), so ink left of or above the cell still lands
        // inside the mask.
        painter.translate(-box.topLeft());
        painter.drawText(QPoint(0, metrics.ascent()), string);
    }
    // Then it is turned by the font angle about the anchor.
    const double radians = font_.angle / 10.0 * std::numbers::pi / 180.0;
    std::vector<QPoint> pixels =
        TurnedMaskPixels(mask, box.topLeft(), std::cos(radians), std::sin(radians));

    const std::size_t bytes = pixels.size() * sizeof(QPoint);
    // A result over a quarter of the limit is not cached: it lives in largeTextPixels_ until the
    // next such text replaces it.
    if (bytes > MaxTextPixelBytes / 4) {
        largeTextPixels_ = std::move(pixels);
        return largeTextPixels_;
    }
    // Overflowing the budget drops every entry at once, which invalidates earlier references; text
    // uses each one before any later call.
    if (textPixelBytes_ + bytes > MaxTextPixelBytes) {
        textPixels_.clear();
        textPixelBytes_ = 0;
    }
    textPixelBytes_ += bytes;
    return textPixels_.emplace(std::move(key), std::move(pixels)).first->second;
}

void RasterCanvas::text(int x, int y, std::string_view text) {
    if (text.empty())
        return;
    PaintPixels(image_, textPixels(text), x, y, ToQRgb(textColour_));
}

// fromData guesses the format from the bytes and decodes into an image of its own; ARGB32 then
// gives every pixel an alpha for blending.
QImage DecodedPicture(std::string_view fileBytes, std::optional<int> transparentColour) {
    QImage source = QImage::fromData(
        QByteArray::fromRawData(fileBytes.data(), static_cast<qsizetype>(fileBytes.size())));
    if (source.isNull())
        return source;
    source = source.convertToFormat(QImage::Format_ARGB32);
    // Pixels exactly equal to this colour, as ToQRgb gives it, become 0, fully transparent, and
    // are skipped when drawn.
    if (transparentColour) {
        const QRgb transparent = ToQRgb(*transparentColour);
        for (int row = 0; row < source.height(); ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(source.scanLine(row));
            for (int column = 0; column < source.width(); ++column)
                if (pixels[column] == transparent)
                    pixels[column] = 0;
        }
    }
    return source;
}

bool RasterCanvas::picture(std::string_view fileBytes, int x, int y, std::optional<int> width,
                           std::optional<int> height, std::optional<int> transparentColour) {
    const QImage source = DecodedPicture(fileBytes, transparentColour);
    if (source.isNull())
        return false;
    const std::int64_t targetWidth = width.value_or(source.width());
    const std::int64_t targetHeight = height.value_or(source.height());
    // A zero width or height draws nothing yet counts as success.
    if (targetWidth == 0 || targetHeight == 0)
        return true;
    // Only the part that lands on the canvas is computed, by nearest-pixel sampling, so a huge
    // size costs no more than the canvas. A negative size mirrors the picture and extends it
    // left of (or above) the point.
    const std::int64_t spanX = targetWidth < 0 ? -targetWidth : targetWidth;
    const std::int64_t spanY = targetHeight < 0 ? -targetHeight : targetHeight;
    // A 10-pixel-wide picture at x = 50 with width -20 covers columns 30 to 49: column 30 samples
    // 0, mirrored to 9; column 49 samples 19 * 10 / 20 = 9, mirrored to 0.
    const std::int64_t left = targetWidth < 0 ? std::int64_t{x} + targetWidth : x;
    const std::int64_t top = targetHeight < 0 ? std::int64_t{y} + targetHeight : y;
    const std::int64_t firstX = std::max<std::int64_t>(left, 0);
    const std::int64_t endX = std::min<std::int64_t>(left + spanX, image_.width());
    const std::int64_t firstY = std::max<std::int64_t>(top, 0);
    const std::int64_t endY = std::min<std::int64_t>(top + spanY, image_.height());
    const std::int64_t sourceWidth = source.width();
    const std::int64_t sourceHeight = source.height();
    for (std::int64_t row = firstY; row < endY; ++row) {
        // Computed in 64 bits so that offset times source size cannot overflow for huge sizes; the
        // quotient stays below sourceHeight because row - top is below spanY.
        std::int64_t sourceRow = (row - top) * sourceHeight / spanY;
        if (targetHeight < 0)
            sourceRow = sourceHeight - 1 - sourceRow;
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(int(sourceRow)));
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(int(row)));
        for (std::int64_t column = firstX; column < endX; ++column) {
            std::int64_t sourceColumn = (column - left) * sourceWidth / spanX;
            if (targetWidth < 0)
                sourceColumn = sourceWidth - 1 - sourceColumn;
            const QRgb pixel = from[sourceColumn];
            const int alpha = qAlpha(pixel);
            // Opaque pixels are copied, fully transparent ones skipped, and the rest blended over
            // the canvas and written back opaque.
            if (alpha == 255) {
                to[column] = pixel;
            } else if (alpha > 0) {
                const QRgb under = to[column];
                const auto blend = [&](int top, int bottom) {
                    // The +127 rounds to nearest: a full channel at alpha 128 over black gives
                    // (255 * 128 + 127) / 255 = 128.
                    return (top * alpha + bottom * (255 - alpha) + 127) / 255;
                };
                to[column] =
                    qRgb(blend(qRed(pixel), qRed(under)), blend(qGreen(pixel), qGreen(under)),
                         blend(qBlue(pixel), qBlue(under)));
            }
        }
    }
    return true;
}

std::string RasterCanvas::pictureAsBmp() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "BMP");
    return bytes.toStdString();
}

std::string RasterCanvas::pictureAsPng() const {
    // The rows are passed in place with their stride in pixels, under the default Library method;
    // a null image has no pixels, so the result is empty.
    return EncodePng(PixelRows{reinterpret_cast<const std::uint32_t*>(image_.constBits()),
                               image_.width(), image_.height(), image_.bytesPerLine() / 4});
}

} // namespace mivaro
