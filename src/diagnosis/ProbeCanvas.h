// A canvas that paints nothing and only notes whether a line would have put a pixel on it: how a
// diagnosis tells a curve that misses the canvas from one that shows.
#pragma once

#include "raster/Canvas.h"
#include "raster/LinePixels.h"

namespace mivaro {

// Every drawing call except line does nothing and every getter returns a fixed value, so plotting
// onto this canvas only changes the touched flag; picture always reports success.
class ProbeCanvas final : public Canvas {
public:
    ProbeCanvas(int width, int height) : width_(width), height_(height) {}

    // Once true it stays true: neither clear() nor any other member resets it, so each probe needs
    // a fresh canvas.
    bool touched() const { return touched_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setBackgroundColour(int) override {}
    int backgroundColour() const override { return 0; }
    void setPenColour(int) override {}
    int penColour() const override { return 0; }
    void setPenWidth(int) override {}
    int penWidth() const override { return 1; }
    void setBrushColour(int) override {}
    int brushColour() const override { return 0; }
    void setBrushType(BrushType) override {}
    BrushType brushType() const override { return BrushType::Empty; }
    void setTextColour(int) override {}
    int textColour() const override { return 0; }
    FontSpec font() const override { return {}; }
    void setFont(const FontSpec&) override {}
    void setFontAngle(int) override {}
    void setFontBold(bool) override {}
    void setFontItalic(bool) override {}
    void setFontUnderline(bool) override {}
    void setFontStrikeout(bool) override {}
    void setFontSize(int) override {}
    void setFontFaceName(const std::string&) override {}
    void clear() override {}
    // Nothing is ever painted, so no pixel has a colour to report.
    int pixel(int, int) const override { return NoColour; }
    // After the first hit the pixel walk is skipped, because the answer can no longer change. The
    // callback ignores the coordinates it is given and only records that ForEachLinePixel produced
    // at least one pixel for this canvas size.
    void line(int x1, int y1, int x2, int y2) override {
        if (!touched_)
            ForEachLinePixel(x1, y1, x2, y2, width_, height_,
                             [this](int, int) { touched_ = true; });
    }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void polygon(std::span<const int>) override {}
    void text(int, int, std::string_view) override {}
    bool picture(std::string_view, int, int, std::optional<int>, std::optional<int>,
                 std::optional<int>) override {
        return true;
    }
    std::string pictureAsBmp() const override { return {}; }
    std::string pictureAsPng() const override { return {}; }

private:
    int width_;
    int height_;
    // Starts false and becomes true only through line().
    bool touched_ = false;
};

} // namespace mivaro
