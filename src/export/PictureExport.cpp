/*
 * Turns a document into PNG, BMP, SVG or PDF bytes, or paints it fitted into a rectangle of a
 * caller's painter. Each export builds a Replay, which holds a copy of the document scaled for
 * export, and draws it on a canvas: a raster canvas for exact pixels, or a PainterCanvas over a
 * QImage, SVG generator, PDF writer or the caller's painter. A raster is kept beside the painter
 * only when the document has a fill. A user's cancel through the progress callback yields
 * Cancelled; allocation or painter failures yield Failed.
 */
#include "export/PictureExport.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "platform/PainterCanvas.h"
#include "platform/PngEncoder.h"
#include "platform/RasterCanvas.h"
#include "render/ExportScaling.h"
#include "render/Renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace mivaro {
namespace {

// Fills are computed on pixels, so only documents with one need the raster beside the painter.
bool HasFill(const Document& document) {
    // Record entries are numbered from 1.
    for (std::size_t number = 1; number <= document.record.size(); ++number) {
        const DrawEntry& entry = document.record.entry(number);
        if (entry.type != EntryType::Figure)
            continue;
        const std::optional<FigureText> figure = SplitFigureText(entry.expression);
        if (figure && figure->head == "FILL")
            return true;
    }
    return false;
}

// One replay: its own copies of the document (scaled) and the state, the progress watched so a
// cancel is known afterwards.
class Replay {
public:
    // The progress callback is held by reference, so the caller's callback must outlive the
    // Replay.
    Replay(const Document& document, const ApplicationState& state, const FileStore* files,
           int scale, bool breakAtPoles, const DrawProgress& progress)
        : document_(ScaledForExport(document, scale)), state_(state), files_(files),
          breakAtPoles_(breakAtPoles), progress_(progress) {}

    bool needsRaster() const { return HasFill(document_); }

    // False when cancelled.
    bool drawOn(Canvas& canvas) {
        Renderer renderer(canvas, document_, state_, RendererHooks{files_, {}, breakAtPoles_});
        bool cancelled = false;
        DrawProgress watched;
        // Without a callback `watched` stays empty; with one, each call is forwarded and a refusal
        // is remembered as a cancel.
        if (progress_)
            watched = [&](std::size_t done, std::size_t count) {
                cancelled = !progress_(done, count);
                return !cancelled;
            };
        renderer.Redraw(watched);
        return !cancelled;
    }

private:
    Document document_;
    ApplicationState state_;
    const FileStore* files_;
    bool breakAtPoles_;
    const DrawProgress& progress_;
};

// Smooth pixmap scaling is always off, so pictures keep hard pixel edges when the export scale
// enlarges them.
void PreparePainter(QPainter& painter, bool smooth) {
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

std::string ImageBytes(const QImage& image, ExportFormat format) {
    // The row stride is given in 32-bit pixels: bytesPerLine / 4.
    if (format == ExportFormat::Png)
        return EncodePng(PixelRows{reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                   image.width(), image.height(), image.bytesPerLine() / 4},
                         PngMethod::Banded);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives empty bytes, which Finished reports as Failed.
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

// A 32-bit picture to paint on. A large one is given memory in huge pages where the system
// offers them: curves run down its rows, each row in a page of its own with ordinary pages,
// and the misses of the address cache then cost more than the painting.
QImage BlankImage(int width, int height) {
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    constexpr std::size_t LeastBytes = std::size_t{16} << 20;
    // Example: 2000 x 2000 gives 16,000,000 bytes, below the 16 MiB threshold, so ordinary pages;
    // 3000 x 2000 gives 24,000,000.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
#ifdef MADV_HUGEPAGE
    if (bytes >= LeastBytes) {
        // aligned_alloc needs the size to be a multiple of the alignment: 24,000,000 bytes round
        // up to 12 huge pages, 25,165,824 bytes.
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (void* memory = std::aligned_alloc(HugePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE); // only advice: ordinary pages do as well
            // The cleanup function frees the block when the image releases its pixels.
            return QImage(
                static_cast<uchar*>(memory), width, height, qsizetype(width) * 4,
                QImage::Format_RGB32, [](void* pixels) { std::free(pixels); }, memory);
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

// A cancel wins over empty bytes, so a cancelled export is never reported as a failure.
ExportResult Finished(bool completed, std::string bytes) {
    if (!completed)
        return {ExportStatus::Cancelled, {}};
    if (bytes.empty())
        return {ExportStatus::Failed, {}};
    return {ExportStatus::Done, std::move(bytes)};
}

// Draws the replay through a painter on `device`; false when cancelled.
bool DrawThroughPainter(QPaintDevice& device, Replay& replay, int width, int height, int scale,
                        bool smooth, bool& failed) {
    QPainter painter;
    // On failure `failed` is set and true returned; callers check `failed` before looking at the
    // result.
    if (!painter.begin(&device)) {
        failed = true;
        return true;
    }
    PreparePainter(painter, smooth);
    const bool keepRaster = replay.needsRaster();
    PainterCanvas canvas(&painter, width, height, scale, keepRaster);
    if (keepRaster && !canvas.hasRaster()) {
        failed = true;
        return true;
    }
    const bool completed = replay.drawOn(canvas);
    // The canvas is finished before the painter ends.
    canvas.finish();
    painter.end();
    return completed;
}

// Qt gives the size in millimetres; the picture is measured in pixels.
QByteArray WithPixelSize(QByteArray svg, int width, int height) {
    // Only the first "<svg" tag is changed; without one, or without its ">", the bytes stay as
    // they are.
    const qsizetype start = svg.indexOf("<svg");
    const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
    if (end < 0)
        return svg;
    QString head = QString::fromUtf8(svg.mid(start, end - start));
    head.replace(QRegularExpression(QStringLiteral(" width=\"[^\"]*\"")),
                 QStringLiteral(" width=\"%1px\"").arg(width));
    head.replace(QRegularExpression(QStringLiteral(" height=\"[^\"]*\"")),
                 QStringLiteral(" height=\"%1px\"").arg(height));
    return svg.left(start) + head.toUtf8() + svg.mid(end);
}

} // namespace

std::optional<ExportFormat> ExportFormatOfPath(std::string_view path) {
    // The extension after the last dot, ASCII lower-cased: "a.PNG" gives Png; no dot or any other
    // extension gives nothing.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png")
        return ExportFormat::Png;
    if (extension == "bmp")
        return ExportFormat::Bmp;
    if (extension == "svg")
        return ExportFormat::Svg;
    if (extension == "pdf")
        return ExportFormat::Pdf;
    return std::nullopt;
}

ExportSize ExportedSize(const ExportRequest& request) {
    // The product is formed in long long, so a large side times the scale cannot overflow int
    // before the bound check.
    return {static_cast<long long>(request.canvasWidth) * request.scale,
            static_cast<long long>(request.canvasHeight) * request.scale};
}

ExportResult ExportPicture(const Document& document, const ApplicationState& state,
                           const FileStore* files, const ExportRequest& request,
                           const DrawProgress& progress) {
    if (request.scale < LeastExportScale || request.scale > MostExportScale)
        return {ExportStatus::BadScale, {}};
    const ExportSize size = ExportedSize(request);
    if (size.width < 1 || size.height < 1 || size.width > LargestExportSide ||
        size.height > LargestExportSide)
        return {ExportStatus::TooLarge, {}};
    // Narrowing to int comes after the check against LargestExportSide.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const int scale = request.scale;
    Replay replay(document, state, files, scale, request.breakAtPoles, progress);
    bool failed = false;

    switch (request.format) {
    case ExportFormat::Png:
    case ExportFormat::Bmp: {
        // Without smoothing: at scale 1 a RasterCanvas on the background colour, at other scales a
        // PainterCanvas with no painter that keeps its raster.
        if (!request.smooth) {
            // The exact pixels; at 1x the very canvas the screen draws on.
            std::unique_ptr<Canvas> canvas;
            try {
                if (scale == 1)
                    canvas = std::make_unique<RasterCanvas>(
                        width, height, document.settings.colours[BackgroundColour]);
                else
                    canvas = std::make_unique<PainterCanvas>(nullptr, width, height, scale, true);
            } catch (const std::bad_alloc&) {
                return {ExportStatus::Failed, {}};
            }
            // A canvas reporting NoColour at (0, 0) is taken as having failed to get its pixels.
            if (canvas->pixel(0, 0) == NoColour)
                return {ExportStatus::Failed, {}};
            const bool completed = replay.drawOn(*canvas);
            return Finished(completed, request.format == ExportFormat::Png
                                           ? canvas->pictureAsPng()
                                           : canvas->pictureAsBmp());
        }
        QImage image = BlankImage(width, height);
        if (image.isNull())
            return {ExportStatus::Failed, {}};
        const bool completed =
            DrawThroughPainter(image, replay, width, height, scale, true, failed);
        if (failed)
            return {ExportStatus::Failed, {}};
        // Bytes are encoded only for a completed drawing.
        return Finished(completed, completed ? ImageBytes(image, request.format) : std::string());
    }
    case ExportFormat::Svg: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        // 96 dots per inch, the same resolution as the PDF below.
        generator.setResolution(96);
        const bool completed =
            DrawThroughPainter(generator, replay, width, height, scale, true, failed);
        if (failed)
            return {ExportStatus::Failed, {}};
        return Finished(completed, WithPixelSize(bytes, width, height).toStdString());
    }
    case ExportFormat::Pdf: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Mivaro"));
        writer.setResolution(96);
        // The page is the picture at 96 dots per inch: a point is 4/3 of a pixel.
        const QPageSize page(QSizeF(width * 0.75, height * 0.75), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(
            QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        const bool completed =
            DrawThroughPainter(writer, replay, width, height, scale, true, failed);
        if (failed)
            return {ExportStatus::Failed, {}};
        return Finished(completed, bytes.toStdString());
    }
    }
    // Reached only by a format value outside the four handled above.
    return {ExportStatus::Failed, {}};
}

bool PaintFitted(QPainter& painter, const QRectF& target, const Document& document,
                 const ApplicationState& state, const FileStore* files, int canvasWidth,
                 int canvasHeight, int scale, const DrawProgress& progress, bool breakAtPoles) {
    // Out-of-range scales are clamped rather than refused.
    scale = std::clamp(scale, LeastExportScale, MostExportScale);
    // Nothing to draw is reported as completed.
    if (canvasWidth < 1 || canvasHeight < 1 || target.isEmpty())
        return true;
    const int width = canvasWidth * scale;
    const int height = canvasHeight * scale;
    // The smaller ratio keeps the aspect: a target of 400 x 300 and a picture of 800 x 800 give
    // 0.375, drawn at 300 x 300 in the middle of the target.
    const double fit = std::min(target.width() / width, target.height() / height);
    Replay replay(document, state, files, scale, breakAtPoles, progress);
    // save and restore give the caller's painter back its transform, clip and hints.
    painter.save();
    painter.translate(target.center());
    painter.scale(fit, fit);
    painter.translate(-width / 2.0, -height / 2.0);
    painter.setClipRect(QRectF(0, 0, width, height));
    PreparePainter(painter, true);
    const bool keepRaster = replay.needsRaster();
    PainterCanvas canvas(&painter, width, height, scale, keepRaster);
    // When a needed raster is missing, nothing is drawn and false is returned, the same result as
    // a cancel.
    bool completed = !keepRaster || canvas.hasRaster();
    if (completed)
        completed = replay.drawOn(canvas);
    canvas.finish();
    painter.restore();
    return completed;
}

} // namespace mivaro
