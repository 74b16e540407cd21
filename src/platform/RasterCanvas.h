#pragma once

#include "raster/CanvasWithState.h"

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QFont;
class QPainter;
class QPolygon;

namespace mivaro {

// A picture file decoded to ARGB32, with the pixels of exactly the transparent colour cleared; a
// null image when the bytes are no picture. Every canvas places pictures from it.
QImage DecodedPicture(std::string_view fileBytes, std::optional<int> transparentColour);

// The font family drawn for a face name: the common Windows faces resolve to the installed
// metric-compatible fonts, whatever fontconfig would choose; other names pass unchanged.
QString ResolveFontFamily(const std::string& faceName);

// Pixel height of the em of a font of `points` points at 96 dots per inch, rounded as the
// Windows font height is; never below 1.
int FontPixelSize(int points);

// The Qt font of a FontSpec as the canvas draws it (face resolved, size in pixels at 96 dpi,
// the four styles); the angle is the drawing's business. Widgets that show a chosen font use it
// too, so they look like the canvas.
QFont QtFont(const FontSpec& font);

// The canvas as an in-memory RGB32 image, with the Windows drawing semantics the program relies
// on: lines omit their end point, one-pixel lines are exact and never anti-aliased, boxes
// exclude their right and bottom edge, polygons fill even-odd, text is drawn without
// anti-aliasing on a transparent background. Needs a QGuiApplication for text.
class RasterCanvas final : public CanvasWithState {
public:
    // The canvas starts cleared to the background colour.
    RasterCanvas(int width, int height, int backgroundColour = 0xFFFFFF);

    int width() const override { return width_; }
    int height() const override { return height_; }
    // The top-left content is kept; new area shows the background colour.
    void resize(int width, int height);

    void clear() override;
    int pixel(int x, int y) const override;

    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const int> xy) override;
    void text(int x, int y, std::string_view text) override;
    bool picture(std::string_view fileBytes, int x, int y, std::optional<int> width,
                 std::optional<int> height, std::optional<int> transparentColour) override;

    std::string pictureAsBmp() const override;
    std::string pictureAsPng() const override;
    std::optional<PixelBuffer> pixelBuffer() override;

    // Whoever may keep a copy of the image now shares its pixels: the next line looks them up
    // again, so it draws on pixels of the canvas's own.
    const QImage& image() const {
        linePixels_.forget();
        return image_;
    }

private:
    // One-pixel pen: the exact pixels of the line, end point excluded, clipped to the image.
    void thinLine(int x1, int y1, int x2, int y2);
    void wideLine(QPainter& painter, int x1, int y1, int x2, int y2);
    // The closed outline through the points, with the pen.
    void outline(const QPolygon& points);
    bool hasThinPen() const { return penWidth_ <= 1; }
    void preparePainter(QPainter& painter) const;
    QFont qtFont() const;

    // The pixels a text in the canvas's font paints, as offsets from its anchor.
    const std::vector<QPoint>& textPixels(std::string_view text);
    // The pixels of texts drawn before, by font and text: the axes draw the same labels at every
    // Redraw, and laying out and turning a text costs far more than painting its pixels.
    // Emptied when it would grow past its limit; a text larger than a quarter of it is not kept.
    static constexpr std::size_t MaxTextPixelBytes = 8 << 20;
    std::unordered_map<std::string, std::vector<QPoint>> textPixels_;
    std::size_t textPixelBytes_ = 0;
    std::vector<QPoint> largeTextPixels_;

    // The image's size and stride, kept beside it: every line and every coordinate mapping asks
    // for them, and the image answers each through a library call.
    void noteSize();

    // The raster's pixels as the one-pixel lines last found them, asked of the image only when
    // they may have moved: two library calls per line cost more than most lines' pixels. A copy
    // of the canvas starts without them, as its image shares the pixels until written.
    class KeptPixels {
    public:
        KeptPixels() = default;
        KeptPixels(const KeptPixels&) {}
        KeptPixels& operator=(const KeptPixels&) {
            forget();
            return *this;
        }
        std::uint32_t* of(QImage& image) {
            if (pixels_ == nullptr)
                pixels_ = reinterpret_cast<std::uint32_t*>(image.bits());
            return pixels_;
        }
        void forget() { pixels_ = nullptr; }

    private:
        std::uint32_t* pixels_ = nullptr;
    };

    QImage image_;
    mutable KeptPixels linePixels_;
    int width_ = 0;
    int height_ = 0;
    qsizetype bytesPerLine_ = 0;
};

} // namespace mivaro
