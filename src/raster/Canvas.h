#pragma once

#include "document/FontSpec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mivaro {

// get pixel's answer for a point outside the canvas; equal to no colour a document can hold.
constexpr int NoColour = -1;

// Direct access to a canvas raster, for loops that read and paint many pixels (flood fill).
// Each pixel is 0xFFRRGGBB; rows are `stride` pixels apart. Valid until the next call on the
// canvas that owns it.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    std::uint32_t* row(int y) const { return pixels + y * stride; }

    // Colours are red in the low byte; the raster keeps red in the high byte.
    static constexpr std::uint32_t FromColour(int colour) {
        const auto c = static_cast<std::uint32_t>(colour);
        return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
    static constexpr int ToColour(std::uint32_t pixel) {
        return static_cast<int>((pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16);
    }
};

enum class BrushType : int {
    Empty = 0, // no interior
    Solid = 1,
};

// The drawing board every drawing part paints on. Coordinates are integer pixels, x to the
// right and y downwards; colours are the document's integers (red in the low byte).
// Boxes (rectangle, ellipse) exclude their right and bottom edge; a line excludes its end point.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setBackgroundColour(int colour) = 0;
    virtual int backgroundColour() const = 0;
    virtual void setPenColour(int colour) = 0;
    virtual int penColour() const = 0;
    // Width 0 draws like width 1.
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void setBrushColour(int colour) = 0;
    virtual int brushColour() const = 0;
    virtual void setBrushType(BrushType type) = 0;
    virtual BrushType brushType() const = 0;
    virtual void setTextColour(int colour) = 0;
    virtual int textColour() const = 0;

    virtual FontSpec font() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // The angle is in tenths of a degree, counter-clockwise; the size is in points.
    virtual void setFontAngle(int angle) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontItalic(bool italic) = 0;
    virtual void setFontUnderline(bool underline) = 0;
    virtual void setFontStrikeout(bool strikeout) = 0;
    virtual void setFontSize(int size) = 0;
    virtual void setFontFaceName(const std::string& faceName) = 0;

    // Erases the whole canvas to the background colour.
    virtual void clear() = 0;
    // NoColour outside the canvas.
    virtual int pixel(int x, int y) const = 0;

    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // Closed, outlined with the pen and filled even-odd with the brush; xy holds x1, y1, x2, ...
    virtual void polygon(std::span<const int> xy) = 0;
    // UTF-8 text with its top-left corner at (x, y), turned by the font angle about that corner.
    virtual void text(int x, int y, std::string_view text) = 0;
    // Picture file bytes drawn with the top-left corner at (x, y); an absent width or height is
    // the picture's own. Pixels of exactly the transparent colour are left as they are.
    // False when the bytes are no picture the canvas can read.
    virtual bool picture(std::string_view fileBytes, int x, int y, std::optional<int> width,
                         std::optional<int> height, std::optional<int> transparentColour) = 0;

    // The whole canvas as the bytes of a Windows bitmap file; empty when it cannot be encoded.
    virtual std::string pictureAsBmp() const = 0;
    // The whole canvas as the bytes of a PNG file; empty when it cannot be encoded.
    virtual std::string pictureAsPng() const = 0;

    // The raster for direct pixel work, when the canvas keeps one in memory.
    virtual std::optional<PixelBuffer> pixelBuffer() { return std::nullopt; }
};

} // namespace mivaro
