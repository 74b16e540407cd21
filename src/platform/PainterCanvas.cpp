#include "platform/PainterCanvas.h"

#include "platform/ColourConversion.h"
#include "raster/MaskTracing.h"
#include "raster/PixelRect.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace mivaro {
namespace {

// Beyond this many corners (a region along many aliased curves, whose edge is all steps) a fill
// goes into the output as a picture of its pixels: the outline would be far larger than the
// picture, and slow to show.
constexpr std::size_t MostOutlineCorners = 20000;

// From this many corners a curve painted straight into a picture is worth a second thread.
constexpr std::size_t ParallelStrokePoints = 256;

int ScaledSize(int size, int scale) {
    const std::int64_t scaled = std::int64_t{size} * scale;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

PainterCanvas::PainterCanvas(QPainter* painter, int width, int height, int sizeScale,
                             bool keepRaster)
    : painter_(painter), width_(std::max(width, 0)), height_(std::max(height, 0)),
      sizeScale_(std::max(sizeScale, 1)) {
    if (painter_)
        base_ = painter_->worldTransform();
    if (keepRaster) {
        try {
            raster_ = std::make_unique<RasterCanvas>(width_, height_, backgroundColour_);
        } catch (const std::bad_alloc&) {
            raster_.reset();
        }
        if (raster_ && raster_->image().isNull())
            raster_.reset();
    }
}

PainterCanvas::~PainterCanvas() = default;

void PainterCanvas::syncRaster() {
    raster_->setBackgroundColour(backgroundColour_);
    raster_->setPenColour(penColour_);
    raster_->setPenWidth(scaledPenWidth());
    raster_->setBrushColour(brushColour_);
    raster_->setBrushType(brushType_);
    raster_->setTextColour(textColour_);
}

int PainterCanvas::scaledPenWidth() const {
    return ScaledSize(std::max(penWidth_, 1), sizeScale_);
}

FontSpec PainterCanvas::scaledFont() const {
    FontSpec font = font_;
    font.size = ScaledSize(font.size, sizeScale_);
    return font;
}

QPen PainterCanvas::currentPen() const {
    return QPen(ToQColor(penColour_), scaledPenWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PainterCanvas::prepare(const QPen& pen, const QBrush& brush, const QTransform& local) {
    if (painter_->pen() != pen)
        painter_->setPen(pen);
    if (painter_->brush() != brush)
        painter_->setBrush(brush);
    local_ = local;
    const QTransform transform = local * base_;
    if (painter_->worldTransform() != transform)
        painter_->setWorldTransform(transform);
}

void PainterCanvas::flushPath() {
    if (path_.empty())
        return;
    const bool toImage = painter_->device() && painter_->device()->devType() == QInternal::Image;
    const std::optional<PixelBuffer> pixels =
        toImage && pathPen_.widthF() >= 2 ? directPixels() : std::nullopt;
    // For files: only where a traced fill meets the line must it stay within the quarter pixel
    // the fill reaches beyond its pixels; elsewhere three quarters, next to the half pixel the
    // points were already rounded by: a PDF page's fixed compression spends most of the export's
    // time on the corners, and a third of them go. Qt's raster engine strokes the thinned chain
    // no faster (its time goes into covering pixels, not corners), so a picture it paints keeps
    // every corner; the direct stroker measures each pixel against every segment near it, so
    // fewer are faster there, and a quarter pixel of a large picture is out of sight.
    if (!toImage || pixels)
        ThinPolyline(path_, !toImage && !raster_ ? 3 : 1);
    const double offset = pathPen_.widthF() <= 1 ? 0.5 : 0.0;
    prepare(pathPen_, Qt::NoBrush, QTransform::fromTranslate(offset, offset));
    const auto corner = [&](std::size_t i) { return QPointF(path_[i].x, path_[i].y); };
    if (pixels) {
        strokePoints_.clear();
        for (const PolylinePoint& point : path_)
            strokePoints_.push_back({point.x + offset, point.y + offset});
        strokeDirect(*pixels);
    } else if (toImage) {
        // Qt's raster engine strokes a long wide path in time that grows faster than its length;
        // in short pieces, which meet with the same round ends as the corners, it takes a tenth.
        constexpr std::size_t Piece = 32;
        QPolygonF piece;
        for (std::size_t first = 0; first + 1 < path_.size(); first += Piece) {
            piece.clear();
            for (std::size_t i = first; i < std::min(path_.size(), first + Piece + 1); ++i)
                piece.append(corner(i));
            painter_->drawPolyline(piece);
        }
    } else {
        QPainterPath path;
        path.reserve(static_cast<int>(path_.size()));
        path.moveTo(corner(0));
        for (std::size_t i = 1; i < path_.size(); ++i)
            path.lineTo(corner(i));
        painter_->drawPath(path);
    }
    path_.clear();
}

void PainterCanvas::strokeDirect(const PixelBuffer& pixels) {
    const double width = pathPen_.widthF();
    const std::uint32_t rgb = PixelBuffer::FromColour(pathColour_);
    std::thread helper;
    int split = 0;
    if (strokePoints_.size() >= ParallelStrokePoints && std::thread::hardware_concurrency() > 1) {
        // The two halves of the curve's rows at once: the pieces and their coverage are the same
        // either way, so the picture is too.
        const auto [low, high] = std::minmax_element(
            strokePoints_.begin(), strokePoints_.end(),
            [](const StrokePoint& a, const StrokePoint& b) { return a.y < b.y; });
        split = static_cast<int>(std::clamp((low->y + high->y) / 2, 0.0, double(pixels.height)));
        try {
            helper = std::thread([&] {
                try {
                    helperStroker_.stroke(pixels, strokePoints_, width, rgb, split);
                } catch (const std::bad_alloc&) {
                    // That half of the curve is missing, as when a painter runs out of memory.
                }
            });
        } catch (const std::system_error&) {
            split = 0;
        }
    }
    const int end = helper.joinable() ? split : std::numeric_limits<int>::max();
    try {
        stroker_.stroke(pixels, strokePoints_, width, rgb, 0, end);
    } catch (...) {
        if (helper.joinable())
            helper.join();
        throw;
    }
    if (helper.joinable())
        helper.join();
}

std::optional<PixelBuffer> PainterCanvas::directPixels() const {
    auto* image = static_cast<QImage*>(painter_->device());
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0 ||
        !base_.isIdentity() || painter_->hasClipping() ||
        !painter_->testRenderHint(QPainter::Antialiasing) ||
        painter_->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_->opacity() != 1.0)
        return std::nullopt;
    // The painter draws at once and keeps nothing back, so writing between its calls is safe.
    return PixelBuffer{reinterpret_cast<std::uint32_t*>(image->bits()), image->width(),
                       image->height(), image->bytesPerLine() / 4};
}

void PainterCanvas::finish() {
    if (painter_)
        flushPath();
}

void PainterCanvas::clear() {
    if (raster_) {
        syncRaster();
        raster_->clear();
    }
    if (!painter_)
        return;
    // What was drawn is covered; the path being joined need not be drawn at all.
    path_.clear();
    prepare(painter_->pen(), painter_->brush(), QTransform());
    painter_->fillRect(QRectF(0, 0, width_, height_), ToQColor(backgroundColour_));
}

int PainterCanvas::pixel(int x, int y) const {
    return raster_ ? raster_->pixel(x, y) : NoColour;
}

std::optional<PixelBuffer> PainterCanvas::pixelBuffer() {
    if (!raster_)
        return std::nullopt;
    // A fill is about to paint the raster: what the painter holds back must come first.
    if (painter_)
        flushPath();
    return raster_->pixelBuffer();
}

std::string PainterCanvas::pictureAsBmp() const {
    return raster_ ? raster_->pictureAsBmp() : std::string();
}

std::string PainterCanvas::pictureAsPng() const {
    return raster_ ? raster_->pictureAsPng() : std::string();
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    if (raster_) {
        syncRaster();
        raster_->line(x1, y1, x2, y2);
    }
    if (!painter_ || (x1 == x2 && y1 == y2))
        return;
    const PolylinePoint from{x1, y1};
    const PolylinePoint to{x2, y2};
    // A line that does not go on from the last one's end starts a path of its own: a curve, a
    // stroke or a tick is one element of the output.
    if (path_.empty() || penColour_ != pathColour_ || scaledPenWidth() != pathPen_.width() ||
        path_.back() != from) {
        flushPath();
        pathPen_ = currentPen();
        pathColour_ = penColour_;
        path_.push_back(from);
    }
    // A step on in the same direction moves the last corner instead of adding one.
    if (path_.size() >= 2) {
        const PolylinePoint& start = path_[path_.size() - 2];
        const double wasX = double(from.x) - start.x;
        const double wasY = double(from.y) - start.y;
        const double stepX = double(to.x) - from.x;
        const double stepY = double(to.y) - from.y;
        if (wasX * stepY - wasY * stepX == 0.0 && wasX * stepX + wasY * stepY > 0.0) {
            path_.back() = to;
            return;
        }
    }
    path_.push_back(to);
}

void PainterCanvas::drawOutline(const QPainterPath& outline) {
    const double offset = penOffset();
    prepare(currentPen(), Qt::NoBrush, QTransform::fromTranslate(offset, offset));
    painter_->drawPath(outline);
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (raster_) {
        syncRaster();
        raster_->rectangle(x1, y1, x2, y2);
    }
    if (!painter_)
        return;
    flushPath();
    if (!OrderCorners(x1, y1, x2, y2))
        return;
    if (brushType_ == BrushType::Solid) {
        prepare(painter_->pen(), painter_->brush(), QTransform());
        painter_->fillRect(QRectF(x1, y1, double(x2) - x1, double(y2) - y1),
                           ToQColor(brushColour_));
    }
    QPainterPath outline;
    outline.addPolygon(QPolygonF({QPointF(x1, y1), QPointF(x2 - 1.0, y1),
                                  QPointF(x2 - 1.0, y2 - 1.0), QPointF(x1, y2 - 1.0)}));
    outline.closeSubpath();
    drawOutline(outline);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (raster_) {
        syncRaster();
        raster_->ellipse(x1, y1, x2, y2);
    }
    if (!painter_)
        return;
    flushPath();
    if (!OrderCorners(x1, y1, x2, y2))
        return;
    const QRectF box(x1, y1, double(x2) - x1, double(y2) - y1);
    if (brushType_ == BrushType::Solid) {
        prepare(Qt::NoPen, ToQColor(brushColour_), QTransform());
        painter_->drawEllipse(box);
    }
    // The outline runs through the centres of the box's edge pixels, as on the raster.
    prepare(currentPen(), Qt::NoBrush, QTransform());
    painter_->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PainterCanvas::polygon(std::span<const int> xy) {
    if (raster_) {
        syncRaster();
        raster_->polygon(xy);
    }
    if (!painter_)
        return;
    flushPath();
    const std::size_t count = xy.size() / 2;
    if (count == 0)
        return;
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        points.append(QPointF(xy[2 * i], xy[2 * i + 1]));
    if (brushType_ == BrushType::Solid && count >= 3) {
        prepare(Qt::NoPen, ToQColor(brushColour_), QTransform());
        painter_->drawPolygon(points, Qt::OddEvenFill);
    }
    QPainterPath outline;
    outline.addPolygon(points);
    outline.closeSubpath();
    drawOutline(outline);
}

void PainterCanvas::text(int x, int y, std::string_view text) {
    if (raster_) {
        syncRaster();
        raster_->setFont(scaledFont());
        raster_->text(x, y, text);
    }
    if (!painter_ || text.empty())
        return;
    flushPath();
    QFont font = QtFont(scaledFont());
    font.setKerning(false); // as on the raster, so the text is as wide
    const QFontMetricsF metrics(font);
    const QColor colour = ToQColor(textColour_);
    QPointF origin(0, metrics.ascent());
    if (font_.angle == 0 && local_.type() <= QTransform::TxTranslate) {
        // Upright text needs no transform or pen of its own: under the state the lines around it
        // set (the pen only lends its colour), a vector file keeps a tick and its label in one
        // group instead of starting a new one for each.
        const QPen& pen = painter_->pen();
        prepare(pen.style() == Qt::SolidLine && pen.color() == colour ? pen : QPen(colour),
                painter_->brush(), local_);
        origin += QPointF(x - local_.dx(), y - local_.dy());
    } else {
        prepare(QPen(colour), painter_->brush(),
                QTransform().translate(x, y).rotate(-font_.angle / 10.0));
    }
    if (painter_->font() != font)
        painter_->setFont(font);
    painter_->drawText(origin, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool PainterCanvas::picture(std::string_view fileBytes, int x, int y, std::optional<int> width,
                            std::optional<int> height, std::optional<int> transparentColour) {
    const QImage source = DecodedPicture(fileBytes, transparentColour);
    if (source.isNull())
        return false;
    // A picture drawn at its own size grows with the output, so it keeps its place and look.
    const int targetWidth = width.value_or(ScaledSize(source.width(), sizeScale_));
    const int targetHeight = height.value_or(ScaledSize(source.height(), sizeScale_));
    if (raster_) {
        syncRaster();
        raster_->picture(fileBytes, x, y, targetWidth, targetHeight, transparentColour);
    }
    if (!painter_ || targetWidth == 0 || targetHeight == 0)
        return true;
    flushPath();
    const double left = targetWidth < 0 ? double(x) + targetWidth : x;
    const double top = targetHeight < 0 ? double(y) + targetHeight : y;
    const QRectF target(left, top, std::abs(double(targetWidth)), std::abs(double(targetHeight)));
    // Only the part on the canvas is drawn: a huge size should not reach the output.
    const QRectF visible = target.intersected(QRectF(0, 0, width_, height_));
    if (visible.isEmpty())
        return true;
    const QImage mirrored = source.mirrored(targetWidth < 0, targetHeight < 0);
    const double sx = mirrored.width() / target.width();
    const double sy = mirrored.height() / target.height();
    const QRectF from((visible.left() - target.left()) * sx, (visible.top() - target.top()) * sy,
                      visible.width() * sx, visible.height() * sy);
    prepare(painter_->pen(), painter_->brush(), QTransform());
    painter_->drawImage(visible, mirrored, from);
    return true;
}

void PainterCanvas::filled(int colour, const std::vector<FillSpan>& spans) {
    if (!painter_ || spans.empty())
        return;
    flushPath();
    const bool toImage = painter_->device() && painter_->device()->devType() == QInternal::Image;
    if (const std::optional<PixelBuffer> pixels = toImage ? directPixels() : std::nullopt) {
        // On a picture of the output size the region is its very pixels: no outline to trace
        // and stroke, and no seam, since the fill's pixels are whole and the line's beside them.
        const std::uint32_t rgb = PixelBuffer::FromColour(colour);
        for (const FillSpan& span : spans) {
            if (span.y < 0 || span.y >= pixels->height)
                continue;
            const int left = std::max(span.left, 0);
            const int right = std::min(span.right, pixels->width);
            if (left < right)
                std::fill(pixels->row(span.y) + left, pixels->row(span.y) + right, rgb);
        }
        return;
    }
    const QColor fill = ToQColor(colour);
    if (const std::optional<MaskOutline> outline = TraceFillOutline(spans, MostOutlineCorners)) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const std::vector<MaskCorner>& loop : *outline) {
            QPolygonF corners;
            corners.reserve(static_cast<qsizetype>(loop.size()));
            for (const MaskCorner& corner : loop)
                corners.append(QPointF(corner.x, corner.y));
            path.addPolygon(corners);
            path.closeSubpath();
        }
        // Smoothed, the edge of the region and the edge of the line beside it would each be
        // half covered and let the background show through between them: a quarter pixel more
        // of the fill colour closes that seam and stays under the line.
        const QPen edge = painter_->testRenderHint(QPainter::Antialiasing)
                              ? QPen(fill, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                              : QPen(Qt::NoPen);
        prepare(edge, fill, QTransform());
        painter_->drawPath(path);
        return;
    }
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const FillSpan& span : spans) {
        left = std::min(left, span.left);
        right = std::max(right, span.right);
        top = std::min(top, span.y);
        bottom = std::max(bottom, span.y + 1);
    }
    // Drawn a byte a pixel, black where filled, then kept a bit a pixel: an SVG file holds the
    // picture as a PNG, which Qt's writer compresses eight times faster from one bit a pixel.
    QImage drawn(right - left, bottom - top, QImage::Format_Indexed8);
    if (drawn.isNull())
        return;
    drawn.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    drawn.fill(0);
    for (const FillSpan& span : spans) {
        uchar* row = drawn.scanLine(span.y - top);
        std::fill(row + (span.left - left), row + (span.right - left), uchar{1});
    }
    QImage mask = drawn.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (mask.isNull() || mask.colorCount() != 2)
        return;
    // Clear or the fill colour. The clear pixels have the fill colour too, so a viewer that
    // smooths the picture's edge blends towards that colour, never towards black.
    const bool firstIsBlack = qGray(mask.color(0)) < 128;
    mask.setColor(firstIsBlack ? 0 : 1, fill.rgb());
    mask.setColor(firstIsBlack ? 1 : 0, fill.rgb() & RGB_MASK);
    prepare(painter_->pen(), painter_->brush(), QTransform());
    painter_->drawImage(QPointF(left, top), mask);
}

} // namespace mivaro
