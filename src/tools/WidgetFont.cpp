/*
 * Builds a QFont from a canvas FontSpec using the face resolution and point-to-pixel size from the
 * raster canvas code, and copies its bold, italic, underline and strikeout flags.
 */
#include "tools/WidgetFont.h"

#include "platform/RasterCanvas.h"

namespace mivaro {

QFont WidgetFont(const FontSpec& spec) {
    QFont font(ResolveFontFamily(spec.faceName));
    font.setPixelSize(FontPixelSize(spec.size));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    return font;
}

} // namespace mivaro
