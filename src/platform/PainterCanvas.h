#pragma once

#include "platform/RasterCanvas.h"
#include "raster/CanvasWithState.h"
#include "raster/FloodFill.h"
#include "raster/PolylineStroking.h"
#include "raster/PolylineThinning.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace mivaro {

// The canvas as drawing commands for a QPainter (a vector file, a printer, a smooth picture),
// so one replay of the drawing record gives the same drawing in any of them. Lines that join
// end to start with the same pen become one path, so a curve is one element of a vector file,
// thinned of the corners the pixel grid adds (ThinPolyline).
// Coordinates are the canvas pixels; the document is expected already scaled to the output
// (ScaledForExport), while pen widths, font sizes and a picture's own size are multiplied by
// `sizeScale` here.
//
// Fills are defined on pixels, so the canvas can keep the exact raster of the same drawing
// beside the painter: fills are computed on it and reach the painter as the traced outline of
// the pixels they painted (a picture of them when the outline would be huge; on a smooth
// picture, which has the raster's size, the pixels themselves). Without the raster a fill draws
// nothing. Without a painter only the raster is drawn: the pixel-exact picture at the output
// size.
class PainterCanvas final : public CanvasWithState, public FillObserver {
public:
    // The painter, when given, must stay active while the canvas draws. A raster that cannot be
    // made (too large for memory) leaves hasRaster() false.
    PainterCanvas(QPainter* painter, int width, int height, int sizeScale, bool keepRaster);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    void clear() override;
    // From the kept raster; NoColour without one.
    int pixel(int x, int y) const override;

    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const int> xy) override;
    void text(int x, int y, std::string_view text) override;
    bool picture(std::string_view fileBytes, int x, int y, std::optional<int> width,
                 std::optional<int> height, std::optional<int> transparentColour) override;

    // Of the kept raster; empty without one.
    std::string pictureAsBmp() const override;
    std::string pictureAsPng() const override;
    std::optional<PixelBuffer> pixelBuffer() override;

    void filled(int colour, const std::vector<FillSpan>& spans) override;

    // Draws the path still being joined; call it before the painter ends.
    void finish();

    bool hasRaster() const { return raster_ != nullptr; }

private:
    // The raster takes the state as this canvas keeps it, sizes scaled; the font only for text,
    // the one drawing that uses it.
    void syncRaster();
    int scaledPenWidth() const;
    QPen currentPen() const;
    // Half a pixel for a one-pixel pen, whose pixels lie right of and below its line.
    double penOffset() const { return scaledPenWidth() <= 1 ? 0.5 : 0.0; }
    void drawOutline(const QPainterPath& outline);
    // Sets the painter up for the next shape, `local` on top of the painter's transform as the
    // canvas found it, and touches only what differs: each change of state is a group of an SVG
    // file and a block of a PDF page.
    void prepare(const QPen& pen, const QBrush& brush, const QTransform& local);
    void flushPath();
    // The pixels of the picture being painted, when a smooth line may be painted straight into
    // them (PolylineStroker) rather than through the painter: a plain 32-bit picture, drawn
    // smooth, opaque, unclipped and untransformed. Only for a painter on a QImage.
    std::optional<PixelBuffer> directPixels() const;
    // Paints strokePoints_ with the path's pen into those pixels; a long curve on two cores.
    void strokeDirect(const PixelBuffer& pixels);
    FontSpec scaledFont() const;

    QPainter* painter_;
    int width_;
    int height_;
    int sizeScale_;
    std::unique_ptr<RasterCanvas> raster_;
    QTransform base_;
    QTransform local_; // the one `prepare` set last

    // The polyline being joined, in whole pixels (empty when none), and the pen it will be
    // drawn with.
    std::vector<PolylinePoint> path_;
    QPen pathPen_;
    int pathColour_ = 0;
    PolylineStroker stroker_;
    PolylineStroker helperStroker_; // for the second thread
    std::vector<StrokePoint> strokePoints_;
};

} // namespace mivaro
