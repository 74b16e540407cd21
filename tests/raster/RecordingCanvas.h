/*
 * A test canvas that appends each drawing call to a public vector, together with the pen, brush,
 * font or text colour in force at that moment. Tests can then compare the calls against expected
 * records. pixel() always answers NoColour, picture() always reports success, and both picture
 * exports return empty strings. resize() changes only the reported size, and earlier records are
 * kept.
 */
#pragma once

#include "raster/CanvasWithState.h"

#include <string>
#include <vector>

namespace mivaro::test {

// A canvas that keeps the calls made on it (with the state they were made in) instead of
// painting, so drawing code can be checked call by call.
class RecordingCanvas final : public CanvasWithState {
public:
    // The defaulted operator== on each record lets tests compare whole vectors with EXPECT_EQ.
    struct Line {
        int x1, y1, x2, y2;
        int colour;
        int width;
        bool operator==(const Line&) const = default;
    };
    struct Polygon {
        std::vector<int> xy;
        int penColour;
        BrushType brushType;
        int brushColour;
        bool operator==(const Polygon&) const = default;
    };
    // A rectangle or an ellipse by its box.
    struct Box {
        int x1, y1, x2, y2;
        int penColour;
        BrushType brushType;
        int brushColour;
        bool operator==(const Box&) const = default;
    };
    struct Picture {
        std::string bytes;
        int x, y;
        std::optional<int> width, height, transparentColour;
        bool operator==(const Picture&) const = default;
    };
    // Unlike the other records, Text defines no operator==, so its fields must be checked one by
    // one.
    struct Text {
        int x, y;
        std::string text;
        FontSpec font;
        int colour;
    };

    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // Every call is logged, repeats included, and penWidth_ is also updated so that later lines
    // carry this width.
    void setPenWidth(int width) override {
        penWidth_ = width;
        penWidths.push_back(width);
    }

    // clear() is only counted, and the records made so far stay.
    void clear() override { ++clears; }
    int pixel(int, int) const override { return NoColour; }

    void line(int x1, int y1, int x2, int y2) override {
        lines.push_back({x1, y1, x2, y2, penColour_, penWidth_});
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        rectangles.push_back({x1, y1, x2, y2, penColour_, brushType_, brushColour_});
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        ellipses.push_back({x1, y1, x2, y2, penColour_, brushType_, brushColour_});
    }
    void polygon(std::span<const int> xy) override {
        // The coordinates are copied out of the span, because the caller's storage need not
        // outlive the call.
        polygons.push_back({{xy.begin(), xy.end()}, penColour_, brushType_, brushColour_});
    }
    void text(int x, int y, std::string_view text) override {
        // Text records textColour_, not the pen colour.
        texts.push_back({x, y, std::string(text), font_, textColour_});
    }
    bool picture(std::string_view bytes, int x, int y, std::optional<int> width,
                 std::optional<int> height, std::optional<int> transparentColour) override {
        pictures.push_back({std::string(bytes), x, y, width, height, transparentColour});
        return true;
    }
    std::string pictureAsBmp() const override { return {}; }
    std::string pictureAsPng() const override { return {}; }

    // Each vector holds its calls in the order they were made.
    std::vector<Line> lines;
    std::vector<Polygon> polygons;
    std::vector<Box> rectangles;
    std::vector<Box> ellipses;
    std::vector<Picture> pictures;
    std::vector<Text> texts;
    std::vector<int> penWidths;
    int clears = 0;

private:
    int width_;
    int height_;
};

} // namespace mivaro::test
