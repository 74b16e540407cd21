/*
 * Checks how figure, stroke, text and fill entries reach a canvas by drawing short records through
 * Renderer. RecordingCanvas keeps each call with its coordinates, pen and brush, while
 * RasterCanvas and MemoryCanvas keep pixels. EntryFixture owns the document and state, fixes the
 * colours and pen sizes, and replaces the whole record on each Draw, so cases in a loop never see
 * an earlier case's entries. Expected screen numbers follow from the default mapping these tests
 * show: the math origin at (288, 172), the middle of the 576 x 344 canvas, one math unit 20
 * pixels, and math y growing upward.
 */
#include "render/FigureDrawing.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/RasterCanvas.h"
#include "raster/MemoryCanvas.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

using test::MemoryCanvas;
using test::RecordingCanvas;

// Foreground and background differ so each expectation shows which colour an entry used, and the
// pencil and eraser widths differ for the same reason.
constexpr int Foreground = 0x123456;
constexpr int Background = 0xABCDEF;
constexpr int PencilWidth = 3;
constexpr int EraserWidth = 7;
// Where the guard box ends on a 576 x 344 canvas.
constexpr int GuardLeft = -(1 << 29);
constexpr int GuardRight = 576 + (1 << 29);

// Draws a record on a 576 x 344 canvas with the default settings and no axes, so that the
// canvas sees only what the entries draw.
template <typename CanvasType> struct EntryFixture : ::testing::Test {
    Document document = DefaultDocument();
    ApplicationState state;

    EntryFixture() {
        document.settings.drawAxis = {false, false};
        document.settings.colours[ForegroundColour] = Foreground;
        document.settings.colours[BackgroundColour] = Background;
        document.settings.sizes[PencilSize] = PencilWidth;
        document.settings.sizes[EraserSize] = EraserWidth;
    }

    void Draw(CanvasType& canvas, std::initializer_list<std::string> texts,
              EntryType type = EntryType::Figure) {
        // Clearing the record first makes every Draw show only the texts passed to it, since each
        // loop case in a test reuses the fixture.
        document.record = {};
        for (const std::string& text : texts) {
            DrawEntry entry;
            entry.expression = text;
            entry.type = type;
            document.record.append(entry);
        }
        // A fresh Renderer per Draw, and DrawAll without a progress callback draws every entry in
        // the record.
        Renderer renderer(canvas, document, state);
        renderer.DrawAll();
    }
    // Both axes get the same angle in degrees, so math points turn about the origin as a whole, as
    // BoxTurnsWithTheAxes and the ellipse tests need.
    void Rotate(double degrees) { document.settings.axisAngle = {degrees, degrees}; }
};

using FigureTest = EntryFixture<RecordingCanvas>;
using Line = RecordingCanvas::Line;
using Box = RecordingCanvas::Box;

// In math units (0,0) lands at (288, 172) and (1,1) at 288 + 20 = 308 and 172 - 20 = 152. Pixel
// coordinates are truncated toward zero, so 1.9 becomes 1 and -3.7 becomes -3. 1e308 units times
// 20 pixels overflows to infinity and draws nothing, while 1e400 cannot be read at all, counts as
// 0, and leaves a zero-length line at the origin.
TEST_F(FigureTest, Lines) {
    const struct {
        const char* reason;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"screen pixels", "LINE(S,0,0,10,0)", {{0, 0, 10, 0, Foreground, 1}}},
        {"math units", "LINE(M,0,0,1,1)", {{288, 172, 308, 152, Foreground, 1}}},
        {"lower case", "line(m,0,0,1,1)", {{288, 172, 308, 152, Foreground, 1}}},
        {"truncated toward zero", "LINE(S,1.9,2.9,-3.7,4)", {{1, 2, -3, 4, Foreground, 1}}},
        {"missing fields read 0", "LINE(S)", {{0, 0, 0, 0, Foreground, 1}}},
        {"far end cut at the guard box",
         "LINE(S,0,10,99999999999,10)",
         {{0, 10, GuardRight, 10, Foreground, 1}}},
        {"end mapped to infinity draws nothing", "LINE(M,0,0,1e308,0)", {}},
        {"end too large to read is 0",
         "LINE(M,0,0,1e400,0)",
         {{288, 172, 288, 172, Foreground, 1}}},
        {"no parenthesis", "LINE", {}},
        {"unknown head", "CIRCLE(S,0,0,1,1)", {}},
    };
    // A new canvas per case, so lines from earlier cases never enter the comparison.
    for (const auto& c : cases) {
        RecordingCanvas canvas(576, 344);
        Draw(canvas, {c.text});
        EXPECT_EQ(canvas.lines, c.lines) << c.reason;
    }
}

// Math boxes come back as four-corner polygons and pixel boxes as one rectangle call. Corners are
// floored: -14.41 units is 288 - 288.2 = -0.2 pixels, drawn at -1. Flag T fills with the
// foreground brush, and F leaves the box empty.
TEST_F(FigureTest, Boxes) {
    const struct {
        const char* reason;
        const char* text;
        std::vector<int> polygon; // empty: a rectangle is expected instead
        std::array<int, 4> rectangle;
        BrushType brush;
    } cases[] = {
        {"filled unit square",
         "BOX(M,0,0,1,1,T)",
         {288, 172, 288, 152, 308, 152, 308, 172},
         {},
         BrushType::Solid},
        {"lower-case flags",
         "box(m,0,0,2,1,t)",
         {288, 172, 288, 152, 328, 152, 328, 172},
         {},
         BrushType::Solid},
        {"corners rounded down",
         "BOX(M,-14.41,0,0,1,F)",
         {-1, 172, -1, 152, 288, 152, 288, 172},
         {},
         BrushType::Empty},
        {"screen pixels", "BOX(S,10,20,30,40,F)", {}, {10, 20, 30, 40}, BrushType::Empty},
        {"far corners pulled in to the guard box",
         "BOX(S,-99999999999,-5,99999999999,5,T)",
         {},
         {GuardLeft, -5, GuardRight, 5},
         BrushType::Solid},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas(576, 344);
        Draw(canvas, {c.text});
        if (c.polygon.empty()) {
            ASSERT_EQ(canvas.rectangles.size(), 1u) << c.reason;
            const Box& drawn = canvas.rectangles[0];
            EXPECT_EQ((std::array{drawn.x1, drawn.y1, drawn.x2, drawn.y2}), c.rectangle)
                << c.reason;
            EXPECT_EQ(drawn.brushType, c.brush) << c.reason;
        } else {
            ASSERT_EQ(canvas.polygons.size(), 1u) << c.reason;
            EXPECT_EQ(canvas.polygons[0].xy, c.polygon) << c.reason;
            EXPECT_EQ(canvas.polygons[0].brushType, c.brush) << c.reason;
            if (c.brush == BrushType::Solid) {
                EXPECT_EQ(canvas.polygons[0].brushColour, Foreground) << c.reason;
            }
        }
        // After each box the canvas holds a solid background brush again, whichever brush the box
        // itself used.
        EXPECT_EQ(canvas.brushType(), BrushType::Solid) << "background brush afterwards";
        EXPECT_EQ(canvas.brushColour(), Background);
    }
}

TEST_F(FigureTest, BoxTurnsWithTheAxes) {
    Rotate(90);
    RecordingCanvas canvas(576, 344);
    Draw(canvas, {"BOX(M,0,0,1,1,T)"});
    ASSERT_EQ(canvas.polygons.size(), 1u);
    // (1, 0) lies 20 pixels above the origin and (0, 1) 20 pixels left of it. The program's pi
    // leaves cos 90 a hair above 0, so a turned y that should be a whole number ends just
    // below it and is rounded down.
    EXPECT_EQ(canvas.polygons[0].xy, (std::vector<int>{288, 172, 268, 171, 268, 151, 288, 152}));
}

// With no rotation an ellipse stays a canvas ellipse: math (0,0)-(2,2) becomes the box 288,172 to
// 328,132. The filled one carries the foreground as its brush colour and the empty one the
// background.
TEST_F(FigureTest, EllipseWithoutTransformUsesTheCanvasEllipse) {
    RecordingCanvas canvas(576, 344);
    Draw(canvas, {"ELLIPSE(M,0,0,2,2,F)", "ellipse(s,1,2,3,4,t)"});
    EXPECT_TRUE(canvas.polygons.empty());
    EXPECT_EQ(canvas.ellipses,
              (std::vector<Box>{{288, 172, 328, 132, Foreground, BrushType::Empty, Background},
                                {1, 2, 3, 4, Foreground, BrushType::Solid, Foreground}}));
}

// At 30 degrees the mapping is no longer axis-aligned, so the ellipse becomes a polygon. Its
// centre (1,1) turns to (cos 30 - sin 30, sin 30 + cos 30) = (0.366, 1.366) units, which is 288 +
// 7.32 = 295.32 and 172 - 27.32 = 144.68 pixels, the centre the distance check below uses.
TEST_F(FigureTest, EllipseUnderRotationIsAPolygon) {
    Rotate(30);
    RecordingCanvas canvas(576, 344);
    Draw(canvas, {"ELLIPSE(M,0,0,2,2,F)"});
    EXPECT_TRUE(canvas.ellipses.empty());
    ASSERT_EQ(canvas.polygons.size(), 1u);
    const std::vector<int>& xy = canvas.polygons[0].xy;
    ASSERT_EQ(xy.size(), 2u * 17) << "max(8, floor(2 sqrt(40 + 40))) vertices";
    // The last vertex is at angle 2 pi: math (2, 1) turned by 30 degrees about the origin.
    EXPECT_EQ(xy[32], 312);
    EXPECT_EQ(xy[33], 134);
    // Every vertex lies on the circle of radius 20 about the turned centre (1, 1).
    for (std::size_t i = 0; i < xy.size(); i += 2)
        EXPECT_NEAR(std::hypot(xy[i] - 295.32, xy[i + 1] - 144.68), 20.0, 1.5) << "vertex " << i;
    EXPECT_EQ(canvas.polygons[0].brushType, BrushType::Empty);
}

// A zero-size ellipse still gets the 8-vertex minimum. A huge one stays within 2^17 + 8 vertices
// and keeps every x inside the guard box, so neither the count nor the coordinates grow with the
// ellipse.
TEST_F(FigureTest, SmallAndHugeTurnedEllipsesStayBounded) {
    Rotate(30);
    RecordingCanvas canvas(576, 344);
    Draw(canvas, {"ELLIPSE(M,0,0,0,0,T)", "ELLIPSE(M,-99999999999,0,99999999999,1,T)"});
    ASSERT_EQ(canvas.polygons.size(), 2u);
    EXPECT_EQ(canvas.polygons[0].xy.size(), 16u) << "at least 8 vertices";
    const std::vector<int>& huge = canvas.polygons[1].xy;
    EXPECT_LE(huge.size(), 2u * ((1 << 17) + 8));
    for (std::size_t i = 0; i < huge.size(); i += 2) {
        EXPECT_GE(huge[i], GuardLeft);
        EXPECT_LE(huge[i], GuardRight);
    }
}

// Pencil and eraser points pair up into consecutive segments drawn at the pencil or eraser width,
// and the eraser paints in the background colour. Fewer than two points draw nothing, and an x
// without its y is dropped.
TEST_F(FigureTest, StrokesSetTheirPenAndKeepIt) {
    const struct {
        const char* reason;
        const char* text;
        std::vector<Line> lines;
    } cases[] = {
        {"two segments",
         "PENCIL(S,10,10,20,10,20,20)",
         {{10, 10, 20, 10, Foreground, PencilWidth}, {20, 10, 20, 20, Foreground, PencilWidth}}},
        {"single point", "PENCIL(S,10,10)", {}},
        {"no points", "PENCIL()", {}},
        {"lone trailing x ignored", "PENCIL(S,1,2,3,4,5)", {{1, 2, 3, 4, Foreground, PencilWidth}}},
        {"math units", "pencil(m,0,0,1,1)", {{288, 172, 308, 152, Foreground, PencilWidth}}},
        {"eraser", "ERASER(S,1,1,5,5)", {{1, 1, 5, 5, Background, EraserWidth}}},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas(576, 344);
        Draw(canvas, {c.text});
        EXPECT_EQ(canvas.lines, c.lines) << c.reason;
    }

    // The single-point eraser draws no segment yet still sets the pen width, which the LINE after
    // it then draws with.
    RecordingCanvas canvas(576, 344);
    Draw(canvas, {"ERASER(S,1,1)", "LINE(S,0,0,5,0)"});
    EXPECT_EQ(canvas.lines, (std::vector<Line>{{0, 0, 5, 0, Foreground, EraserWidth}}))
        << "the next entry resets the pen colour, not its width";
}

// Text fields run: text, flag, x, y, face, size, four T/F flags and a #RRGGBB colour. The colour
// lands with red in the low byte, so #FF0000 becomes 0x0000FF. The first two flags go to the
// FontSpec in order and the third and fourth land swapped, so T,F,T,F gives true,false,false,true.
// Unlike a picture entry, a text entry reads lower-case m as math units.
TEST_F(FigureTest, TextEntryDrawsInItsFontAndColourThenRestoresTheFont) {
    RecordingCanvas canvas(576, 344);
    FontSpec before;
    before.angle = 300;
    before.faceName = "Courier New";
    // A font angle set on the canvas beforehand must survive into each entry's font, and the whole
    // earlier font must be back afterwards.
    canvas.setFont(before);
    Draw(canvas, {"Hello,S,10,20,Arial,12,T,F,T,F,#FF0000", "Hi,m,1,1,宋体,9,F,T,F,T,#0000FF", ""},
         EntryType::Text);
    ASSERT_EQ(canvas.texts.size(), 2u) << "the empty entry is skipped";
    const auto& hello = canvas.texts[0];
    EXPECT_EQ((std::array{hello.x, hello.y}), (std::array{10, 20}));
    EXPECT_EQ(hello.text, "Hello");
    EXPECT_EQ(hello.colour, 0x0000FF) << "red";
    const FontSpec expected{300, true, false, false, true, 12, "Arial"};
    EXPECT_EQ(hello.font, expected) << "the angle of the canvas font is kept";
    const auto& hi = canvas.texts[1];
    EXPECT_EQ((std::array{hi.x, hi.y}), (std::array{308, 152})) << "math position";
    EXPECT_EQ(hi.font, (FontSpec{300, false, true, true, false, 9, "宋体"}));
    EXPECT_EQ(canvas.font(), before);
    EXPECT_EQ(canvas.textColour(), 0xFF0000) << "the text colour is left";
}

using PixelTest = EntryFixture<RasterCanvas>;

// Lines leave out their end pixel, but a filled box covers its corner pixels too. So (1,1) math
// paints x from 288 through 308 and y from 152 through 172, and untouched pixels read 0xFFFFFF.
TEST_F(PixelTest, LineLeavesOutItsEndAndTheBoxFillsToItsCorners) {
    RasterCanvas canvas(576, 344);
    Draw(canvas, {"LINE(S,0,0,10,0)", "BOX(M,0,0,1,1,T)"});
    const auto colourAt = [&](int x, int y) { return canvas.pixel(x, y); };
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(colourAt(x, 0), Foreground) << x;
    EXPECT_EQ(colourAt(10, 0), 0xFFFFFF) << "end point excluded";

    for (const auto& [x, y] : {std::pair{288, 172}, {288, 152}, {308, 152}, {308, 172}, {298, 162}})
        EXPECT_EQ(colourAt(x, y), Foreground) << x << "," << y;
    for (const auto& [x, y] : {std::pair{287, 172}, {309, 172}, {298, 151}, {298, 173}})
        EXPECT_EQ(colourAt(x, y), 0xFFFFFF) << x << "," << y;
}

using FillTest = EntryFixture<MemoryCanvas>;

TEST_F(FillTest, FillEntriesPaintTheirColourAndLeaveThePen) {
    // True exposes pixelBuffer(), so the fill can work on the raster directly rather than through
    // pixel().
    MemoryCanvas canvas(576, 344, true);
    canvas.setBackgroundColour(Background);
    canvas.clear();
    // A vertical wall at x = 300 keeps the fill from the origin on its side.
    for (int y = 0; y < 344; ++y)
        canvas.setPixel(300, y, 0);
    // The math origin is pixel (288, 172), left of the wall, so the fill covers x 0 to 299 and
    // stops at the wall.
    Draw(canvas, {"FILL(M,0,0,#FF0000)"});
    EXPECT_EQ(canvas.pixel(0, 0), 0x0000FF);
    EXPECT_EQ(canvas.pixel(299, 343), 0x0000FF);
    EXPECT_EQ(canvas.pixel(301, 0), Background);
    EXPECT_EQ(canvas.penColour(), 0x0000FF);

    // The first green fill seeds right of the wall, the black one at x = -1 touches no pixel, and
    // the last green one lands on pixels already green.
    Draw(canvas, {"fill(s,400,10,#00FF00)", "FILL(S,-1,0,#000000)", "FILL(S,400,10,#00FF00)"});
    EXPECT_EQ(canvas.pixel(575, 0), 0x00FF00);
    EXPECT_EQ(canvas.pixel(0, 0), 0x0000FF) << "a seed outside the canvas fills nothing";
    EXPECT_EQ(canvas.penColour(), Foreground) << "a fill on its own colour changes nothing";
}

// After each entry the progress callback gets the number of entries done. The empty middle entry
// still counts, so the numbers run 1, 2, 3 with no gap, while only the two real lines are drawn.
TEST_F(FillTest, EmptyEntriesKeepTheirNumber) {
    MemoryCanvas canvas(40, 30, true);
    std::vector<std::size_t> done;
    document.record = {};
    for (const char* text : {"LINE(S,0,0,5,0)", "", "LINE(S,0,1,5,1)"}) {
        DrawEntry entry;
        entry.expression = text;
        entry.type = EntryType::Figure;
        document.record.append(entry);
    }
    Renderer renderer(canvas, document, state);
    renderer.DrawAll([&](std::size_t entries, std::size_t) {
        done.push_back(entries);
        return true;
    });
    EXPECT_EQ(done, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(canvas.lines, 2);
    // The line from (0,1) to (5,1) leaves out x = 5, so x = 4 is its last pixel.
    EXPECT_EQ(canvas.pixel(4, 1), Foreground);
}

} // namespace
} // namespace mivaro
