/*
 * Keeps the drawing properties that Canvas declares in plain fields, so a subclass only has to
 * implement the drawing. Each setter stores its value as given, without checks, and the matching
 * getter returns it unchanged. The font setters each change one field of font_ and keep the rest,
 * while setFont replaces the whole spec.
 */
#pragma once

#include "raster/Canvas.h"

namespace mivaro {

// The drawing properties as every canvas keeps them; implementations add the drawing itself.
class CanvasWithState : public Canvas {
public:
    void setBackgroundColour(int colour) override { backgroundColour_ = colour; }
    int backgroundColour() const override { return backgroundColour_; }
    void setPenColour(int colour) override { penColour_ = colour; }
    int penColour() const override { return penColour_; }
    // Any int is accepted here; FloodFill saves this width, sets it to 1 for its line calls and
    // then restores it.
    void setPenWidth(int width) override { penWidth_ = width; }
    int penWidth() const override { return penWidth_; }
    void setBrushColour(int colour) override { brushColour_ = colour; }
    int brushColour() const override { return brushColour_; }
    void setBrushType(BrushType type) override { brushType_ = type; }
    BrushType brushType() const override { return brushType_; }
    void setTextColour(int colour) override { textColour_ = colour; }
    int textColour() const override { return textColour_; }

    FontSpec font() const override { return font_; }
    void setFont(const FontSpec& font) override { font_ = font; }
    // Changes only the angle, so a face, size or style set earlier stays in place.
    void setFontAngle(int angle) override { font_.angle = angle; }
    void setFontBold(bool bold) override { font_.bold = bold; }
    void setFontItalic(bool italic) override { font_.italic = italic; }
    void setFontUnderline(bool underline) override { font_.underline = underline; }
    void setFontStrikeout(bool strikeout) override { font_.strikeout = strikeout; }
    void setFontSize(int size) override { font_.size = size; }
    void setFontFaceName(const std::string& faceName) override { font_.faceName = faceName; }

protected:
    // These defaults apply until a setter runs: pen colour 0 at width 1, background and brush
    // colour with all 24 bits set, and no brush.
    int backgroundColour_ = 0xFFFFFF;
    int penColour_ = 0;
    int penWidth_ = 1;
    int brushColour_ = 0xFFFFFF;
    BrushType brushType_ = BrushType::Empty;
    int textColour_ = 0;
    FontSpec font_;
};

} // namespace mivaro
