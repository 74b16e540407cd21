// Curves and figures with their own label, colour and width: reading and writing the texts, and
// what a Draw makes of them compared with the same picture drawn the old way.
#include "entries/EntryStyle.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "expression/ExpressionCompiler.h"
#include "platform/RasterCanvas.h"
#include "raster/RecordingCanvas.h"
#include "render/Renderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mivaro {
namespace {

// Each rendered picture is this size, and Pixels reads exactly this area.
constexpr int Width = 240;
constexpr int Height = 180;
// The int keeps red in the low byte and blue in the high byte, as the hex text beside each
// constant shows.
constexpr int Red = 0x0000FF;   // "#FF0000"
constexpr int Blue = 0xFF0000;  // "#0000FF"
constexpr int Green = 0x00A000; // "#00A000"

DrawEntry Entry(std::string text, EntryType type) {
    // Only parametric entries get a domain and a step, which they need in order to draw; every
    // other type gets neither.
    const float span = type == EntryType::Parametric ? 0.05f : 0.0f;
    const char* domain = type == EntryType::Parametric ? "[0,7]" : "";
    return {std::move(text), type, FormulaForm::Normal, domain, span};
}

Document Scene(const std::vector<DrawEntry>& entries) {
    Document document = DefaultDocument();
    for (const DrawEntry& entry : entries)
        document.record.append(entry);
    return document;
}

// Pixels are read row by row, with y as the outer loop.
std::vector<int> Pixels(const RasterCanvas& canvas) {
    std::vector<int> pixels;
    pixels.reserve(static_cast<std::size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels.push_back(canvas.pixel(x, y));
    return pixels;
}

// The document is taken by value, and each call draws on a fresh canvas with a fresh state, so
// pictures never share pixels.
std::vector<int> Picture(Document document) {
    RasterCanvas canvas(Width, Height);
    ApplicationState state;
    Renderer renderer(canvas, document, state);
    renderer.Redraw();
    return Pixels(canvas);
}

// The same entry drawn the old way: the foreground colour and pen size set to the style's.
std::vector<int> OldWayPicture(DrawEntry entry, std::string oldText, std::optional<int> colour,
                               std::optional<int> width) {
    // The styled text is swapped for one without the style, and the style's colour and width go
    // into the document settings instead.
    entry.expression = std::move(oldText);
    Document document = Scene({entry});
    if (colour)
        document.settings.colours[ForegroundColour] = *colour;
    if (width)
        document.settings.sizes[PenSize] = *width;
    return Picture(document);
}

// The style that names what an entry without a style of its own draws with: the document's
// foreground colour and pen size.
std::string DefaultStyle() {
    const DocumentSettings settings = DefaultDocument().settings;
    return ColourHex(settings.colours[ForegroundColour]) + "," +
           std::to_string(settings.sizes[PenSize]);
}

int CountColour(const std::vector<int>& pixels, int colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// Each row gives a curve text together with the label, colour, width and unreadable flag its
// prefix must read as. The styled picture must then match the same curve drawn the old way.
// Unreadable rows expect no colour or width, so their old-way picture uses the document defaults.
TEST(EntryStyle, CurveTextsGiveLabelColourWidthBodyAndPixels) {
    const struct {
        const char* name;
        EntryType type;
        const char* text;
        const char* label;
        std::optional<int> colour;
        std::optional<int> width;
        bool unreadable;
        const char* body; // what compiles, drawn the old way for the pixels
    } rows[] = {
        {"colour and width", EntryType::Function, "f(x){#FF0000,2}=x^2/3", "f(x)", Red, 2, false,
         "x^2/3"},
        {"colour only, y is no label",
         EntryType::Function,
         "y{#0000FF}=sin(x)",
         "",
         Blue,
         {},
         false,
         "sin(x)"},
        {"width only", EntryType::Function, "{,3}=cos(x)", "", {}, 3, false, "cos(x)"},
        {"label only", EntryType::Function, "g(x)=x/2", "g(x)", {}, {}, false, "x/2"},
        {"blanks around label and style",
         EntryType::Function,
         " speed {#00A000} =x-1",
         "speed",
         Green,
         {},
         false,
         "x-1"},
        {"lower-case digits", EntryType::Function, "{#ff0000}=x", "", Red, {}, false, "x"},
        {"widest width", EntryType::Function, "{,100}=x+20", "", {}, 100, false, "x+20"},
        {"no equals sign", EntryType::Function, "x^2", "", {}, {}, false, "x^2"},
        {"x is no label", EntryType::Function, "x=x*2", "", {}, {}, false, "x*2"},
        {"not a colour", EntryType::Function, "f{red}=x", "f", {}, {}, true, "x"},
        {"width zero", EntryType::Function, "{#FF0000,0}=x", "", {}, {}, true, "x"},
        {"width too large", EntryType::Function, "{#FF0000,101}=x", "", {}, {}, true, "x"},
        {"three fields", EntryType::Function, "{#FF0000,2,3}=x", "", {}, {}, true, "x"},
        {"short colour", EntryType::Function, "{#FF00}=x", "", {}, {}, true, "x"},
        {"no closing brace", EntryType::Function, "f{#FF0000=x", "f", {}, {}, true, "x"},
        {"parametric x part",
         EntryType::Parametric,
         "c{#00A000}=3*cos(t);3*sin(t)",
         "c",
         Green,
         {},
         false,
         "3*cos(t);3*sin(t)"},
        {"parameter is no label",
         EntryType::Parametric,
         "t{,2}=2*cos(t);y=sin(t)",
         "",
         {},
         2,
         false,
         "2*cos(t);y=sin(t)"},
        {"style in the y part only",
         EntryType::Parametric,
         "cos(t);y{#FF0000}=sin(t)",
         "",
         {},
         {},
         false,
         "cos(t);y{#FF0000}=sin(t)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawEntry entry = Entry(row.text, row.type);
        // "t" is passed as the parameter name, which is why the parametric rows starting with t
        // read no label.
        const EntryPrefix prefix = EntryPrefixOf(entry, "t");
        EXPECT_EQ(prefix.label, row.label);
        EXPECT_EQ(prefix.style.colour, row.colour);
        EXPECT_EQ(prefix.style.width, row.width);
        EXPECT_EQ(prefix.styleUnreadable, row.unreadable);
        // The body is checked only for functions, since a parametric body holds both its parts.
        if (row.type == EntryType::Function) {
            EXPECT_EQ(ExpressionBody(row.text), std::string_view(row.body));
        }

        const std::vector<int> styled = Picture(Scene({entry}));
        // A row whose body equals its text had no prefix to strip, such as a style placed only in
        // the y part of a parametric entry.
        if (row.body != std::string_view(row.text)) {
            EXPECT_EQ(styled, OldWayPicture(entry, row.body, row.colour, row.width));
        } else {
            // Nothing to take away: the entry draws as with its colour and width named.
            DrawEntry named = entry;
            // Writing the default style out explicitly must give an identical picture, which shows
            // that an entry without a style draws with the foreground colour and pen size.
            named.expression = "{" + DefaultStyle() + "}=" + row.text;
            EXPECT_EQ(styled, Picture(Scene({named})));
            EXPECT_EQ(CountColour(styled, Red), 0) << "no style read";
        }
        // More than 20 pixels in the style's colour shows that the colour really reached the
        // canvas.
        if (row.colour) {
            EXPECT_GT(CountColour(styled, *row.colour), 20);
        }
    }
}

// A figure takes its style as trailing fields after its usual arguments, colour first and width
// second; an empty field leaves that part unset. The unreadable row is expected to draw like the
// old text with F, an unfilled box.
TEST(EntryStyle, FigureTrailingFieldsColourTheLineAndTheFill) {
    const struct {
        const char* name;
        const char* text;
        std::optional<int> colour;
        std::optional<int> width;
        bool unreadable;
        const char* oldText;
    } rows[] = {
        {"line with both", "LINE(M,0,0,3,2,#FF0000,2)", Red, 2, false, "LINE(M,0,0,3,2)"},
        {"filled box takes the colour",
         "BOX(S,10,10,50,40,T,#0000FF)",
         Blue,
         {},
         false,
         "BOX(S,10,10,50,40,T)"},
        {"ellipse width only", "ellipse(m,-2,-1,2,1,F,,3)", {}, 3, false, "ellipse(m,-2,-1,2,1,F)"},
        {"filled ellipse", "ELLIPSE(S,20,20,90,60,T,#00A000,1)", Green, 1, false,
         "ELLIPSE(S,20,20,90,60,T)"},
        {"empty trailing field", "LINE(S,0,0,99,99,)", {}, {}, false, "LINE(S,0,0,99,99)"},
        {"unreadable reads as it always did",
         "BOX(S,10,10,50,40,T,junk)",
         {},
         {},
         true,
         "BOX(S,10,10,50,40,F)"},
        {"no trailing fields", "LINE(S,0,0,99,99)", {}, {}, false, "LINE(S,0,0,99,99)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DrawEntry entry = Entry(row.text, EntryType::Figure);
        // SplitFigureText separates the head from the argument list, and ParseFigureStyle reads
        // only the trailing fields.
        const std::optional<FigureText> figure = SplitFigureText(row.text);
        ASSERT_TRUE(figure);
        const FigureStyle style = ParseFigureStyle(figure->head, figure->arguments);
        EXPECT_EQ(style.style.colour, row.colour);
        EXPECT_EQ(style.style.width, row.width);
        EXPECT_EQ(style.unreadable, row.unreadable);
        if (row.oldText != std::string_view(row.text)) {
            EXPECT_EQ(Picture(Scene({entry})),
                      OldWayPicture(entry, row.oldText, row.colour, row.width));
        } else {
            // Nothing to take away: the figure draws as with its colour and width named.
            DrawEntry named = entry;
            named.expression = std::string(row.text);
            // The style goes in before the last character, which in these rows is the closing
            // parenthesis.
            named.expression.insert(named.expression.size() - 1, "," + DefaultStyle());
            EXPECT_EQ(Picture(Scene({entry})), Picture(Scene({named})));
        }
    }
}

// The first entry's own colour and width must not carry over to the entries after it. The old way
// draws the first entry alone with those values in the settings, then draws the rest onto the same
// canvas with the settings left as they were.
TEST(EntryStyle, TheNextEntryWithoutAStyleDrawsAsBefore) {
    Document document = Scene({Entry("f{#FF0000,4}=x", EntryType::Function),
                               Entry("LINE(S,0,90,200,90)", EntryType::Figure),
                               Entry("x^2/4", EntryType::Function)});
    document.settings.drawAxis = {false, false};

    Document firstAlone = Scene({Entry("x", EntryType::Function)});
    // Both halves copy the axes-off settings, so all three pictures share them.
    firstAlone.settings = document.settings;
    firstAlone.settings.colours[ForegroundColour] = Red;
    firstAlone.settings.sizes[PenSize] = 4;
    Document rest = Scene(
        {Entry("LINE(S,0,90,200,90)", EntryType::Figure), Entry("x^2/4", EntryType::Function)});
    rest.settings = document.settings;

    RasterCanvas oldWay(Width, Height);
    ApplicationState state;
    Renderer(oldWay, firstAlone, state).Redraw();
    Renderer(oldWay, rest, state).DrawAll();
    EXPECT_EQ(Picture(document), Pixels(oldWay));
}

// The prefix writers touch only the label and style in front of the equals sign, and
// WithFigureStyle touches only the trailing fields; the rest of the text is kept.
TEST(EntryStyle, WritersReplaceOnlyThePrefixOrTheTrailingFields) {
    const EntryStyle none;
    const EntryStyle red{Red, std::nullopt};
    const EntryStyle both{Blue, 12};
    const EntryStyle width{std::nullopt, 3};
    const struct {
        const char* name;
        std::string written;
        const char* expected;
    } rows[] = {
        {"nothing to add keeps the text", WithEntryPrefix("x^2", "", none), "x^2"},
        {"label and style", WithEntryPrefix("x^2", "f(x)", both), "f(x){#0000FF,12}=x^2"},
        {"width alone", WithEntryPrefix("x^2", "", width), "{,3}=x^2"},
        {"old prefix replaced", WithEntryPrefix("g{#00A000}=x^2", "g", red), "g{#FF0000}=x^2"},
        {"y kept as typed", WithEntryPrefix("y=2*x", "y", none), "y=2*x"},
        {"style removed", WithEntryPrefix("{#FF0000}=x", "", none), "x"},
        {"label characters that would split", WithEntryPrefix("x", "a=b{c};", none), "abc=x"},
        {"parametric x part", WithParametricPrefix("cos(t);sin(t)", "c", red),
         "c{#FF0000}=cos(t);sin(t)"},
        {"parametric keeps the y part", WithParametricPrefix("x=cos(t);y=sin(t)", "x", width),
         "x{,3}=cos(t);y=sin(t)"},
        {"line gets fields", WithFigureStyle("LINE(M,0,0,1,1)", both),
         "LINE(M,0,0,1,1,#0000FF,12)"},
        {"box width only", WithFigureStyle("BOX(S,0,0,2,1,T)", width), "BOX(S,0,0,2,1,T,,3)"},
        {"fields removed", WithFigureStyle("box(s,0,0,2,1,t,#FF0000,2)", none), "box(s,0,0,2,1,t)"},
        {"short figure padded", WithFigureStyle("ELLIPSE(M,0,0)", red),
         "ELLIPSE(M,0,0,,,,#FF0000)"},
        {"other heads unchanged", WithFigureStyle("FILL(S,1,2,#FF0000)", red),
         "FILL(S,1,2,#FF0000)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.written, row.expected) << row.name;
}

// With a plain entry the foreground colour applies, while a style or a figure's colour field takes
// its place. ERASER gives the background colour, and IMAGE or an empty function gives no colour. A
// text entry's colour comes from its last field.
TEST(EntryStyle, EffectiveColourOfEveryKindOfEntry) {
    DocumentSettings settings = DefaultDocument().settings;
    settings.colours[ForegroundColour] = 0x123456;
    settings.colours[BackgroundColour] = 0xABCDEF;
    const struct {
        const char* text;
        EntryType type;
        std::optional<int> colour;
    } rows[] = {
        {"x", EntryType::Function, 0x123456},
        {"f{#FF0000}=x", EntryType::Function, Red},
        {"c{#0000FF}=cos(t);sin(t)", EntryType::Parametric, Blue},
        {"LINE(S,0,0,1,1,#00A000)", EntryType::Figure, Green},
        {"BOX(S,0,0,1,1,T)", EntryType::Figure, 0x123456},
        {"FILL(S,1,1,#0000FF)", EntryType::Figure, Blue},
        {"ERASER(S,1,1,2,2)", EntryType::Figure, 0xABCDEF},
        {"IMAGE(a.bmp,S,0,0,0,0,)", EntryType::Figure, std::nullopt},
        {"hi,S,0,0,Arial,9,F,F,F,F,#FF0000", EntryType::Text, Red},
        {"", EntryType::Function, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EffectiveEntryColour(Entry(row.text, row.type), settings), row.colour)
            << row.text;
}

// Only the first LEGEND draws a frame. It lists the labelled curves of the whole record, each once
// and in record order, with a sample line drawn in the curve's colour and width.
TEST(Legend, ListsLabelledCurvesOnceInRecordOrderAndLeavesThePenAsItWas) {
    Document document = Scene(
        {Entry("f{#FF0000,3}=x", EntryType::Function), Entry("x^2", EntryType::Function),
         Entry("y{#0000FF}=x/2", EntryType::Function), Entry("LEGEND(S,10,20)", EntryType::Figure),
         Entry("c=cos(t);sin(t)", EntryType::Parametric),
         Entry("LEGEND(S,100,100)", EntryType::Figure),
         Entry("LINE(S,0,0,5,5)", EntryType::Figure)});
    DocumentSettings& settings = document.settings;
    settings.drawAxis = {false, false};
    // These colours are all distinct, so the frame pen, the label text and the brush can each be
    // told apart from the others.
    settings.colours[AxisColour] = 0x010203;
    settings.colours[YLabelColour] = 0x040506;
    settings.colours[BackgroundColour] = 0xF0F0F0;
    settings.sizes[PenSize] = 2;
    settings.labelFont[1].size = 12;
    settings.labelFont[1].bold = true;
    test::RecordingCanvas canvas(Width, Height);
    ApplicationState state;
    Renderer(canvas, document, state).Redraw();

    ASSERT_EQ(canvas.rectangles.size(), 1u) << "a second LEGEND is skipped";
    const test::RecordingCanvas::Box& frame = canvas.rectangles[0];
    EXPECT_EQ(frame.x1, 10);
    EXPECT_EQ(frame.y1, 20);
    // The frame is drawn with an axis-colour pen and a solid brush in the background colour.
    EXPECT_EQ(frame.penColour, 0x010203);
    EXPECT_EQ(frame.brushType, BrushType::Solid);
    EXPECT_EQ(frame.brushColour, 0xF0F0F0);

    std::vector<std::string> labels;
    // Every label uses the y-label colour and the second label font.
    for (const auto& text : canvas.texts) {
        labels.push_back(text.text);
        EXPECT_EQ(text.colour, 0x040506);
        EXPECT_TRUE(text.font.bold);
        EXPECT_EQ(text.font.size, 12);
        EXPECT_GT(text.x, frame.x1);
        EXPECT_LT(text.y, frame.y2);
    }
    // "x^2" has no label and y is no label, so those two curves are absent; "c" comes after the
    // legend and is listed all the same.
    EXPECT_EQ(labels, (std::vector<std::string>{"f", "c"})) << "later entries are listed too";

    std::vector<test::RecordingCanvas::Line> samples;
    for (const auto& line : canvas.lines)
        if (line.x1 == 16 && line.x2 == 40 && line.y1 == line.y2)
            samples.push_back(line);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].colour, Red);
    EXPECT_EQ(samples[0].width, 3);
    // The unstyled "c" sample uses the foreground colour and the pen size 2.
    EXPECT_EQ(samples[1].colour, settings.colours[ForegroundColour]);
    EXPECT_EQ(samples[1].width, 2);
    EXPECT_LT(samples[0].y1, samples[1].y1);

    // The last line drawn belongs to the LINE entry after the legends, so width 2 there shows the
    // pen went back from the sample's width 3.
    const test::RecordingCanvas::Line& last = canvas.lines.back();
    EXPECT_EQ(last.width, 2) << "the entry after the legend draws with the pen as before";
}

// Random records of styled curves: every style's colour reaches the canvas, the styles read
// back as written, and styles that only repeat the foreground colour and pen size change no
// pixel.
TEST(EntryStyle, RandomStylesDrawTheirColoursAndRepeatTheOldPicture) {
    const char* const bodies[] = {"x", "x^2/4-3", "3*sin(x)", "2-x/3", "cos(x)*x/2", "1/x"};
    const int palette[] = {0x0000FF, 0xFF0000, 0x00A000, 0x00A0A0, 0xA000A0, 0x808000};
    // The fixed seed makes every round the same on each run.
    std::mt19937 random(23);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int count = 1 + static_cast<int>(random() % 5);
        std::vector<DrawEntry> styled;
        std::vector<DrawEntry> repeating;
        std::vector<DrawEntry> plain;
        std::vector<int> colours;
        const int penSize = DefaultDocument().settings.sizes[PenSize];
        const int foreground = DefaultDocument().settings.colours[ForegroundColour];
        for (int i = 0; i < count; ++i) {
            const std::string body = bodies[random() % std::size(bodies)];
            const std::string label = random() % 2 ? "f" + std::to_string(i) : "";
            // With at most five curves, i stays below the six colours of the palette.
            EntryStyle style{palette[i], std::nullopt};
            if (random() % 2)
                style.width = 1 + static_cast<int>(random() % 4);
            const bool parametric = random() % 4 == 0;
            const EntryType type = parametric ? EntryType::Parametric : EntryType::Function;
            // The parametric x part is shifted by i, and the body becomes the y part.
            const std::string text =
                parametric ? "2*cos(t)+" + std::to_string(i) + ";" + body : body;
            const auto write = [&](const EntryStyle& s) {
                return Entry(parametric ? WithParametricPrefix(text, label, s)
                                        : WithEntryPrefix(text, label, s),
                             type);
            };
            styled.push_back(write(style));
            EXPECT_EQ(EntryPrefixOf(styled.back(), "t").style, style);
            // This style names only the foreground colour and at most the pen size, so it must
            // draw exactly like the plain entry.
            EntryStyle same{foreground, std::nullopt};
            if (random() % 2)
                same.width = penSize;
            repeating.push_back(write(same));
            plain.push_back(Entry(text, type));
            colours.push_back(palette[i]);
        }
        // Each curve alone marks where it lies; wherever a later curve does not cover it, the
        // whole record shows its colour there.
        const std::vector<int> picture = Picture(Scene(styled));
        const std::vector<int> background = Picture(Scene({}));
        std::vector<std::vector<bool>> masks;
        for (const DrawEntry& entry : styled) {
            const std::vector<int> alone = Picture(Scene({entry}));
            std::vector<bool> mask(alone.size());
            for (std::size_t p = 0; p < alone.size(); ++p)
                mask[p] = alone[p] != background[p];
            masks.push_back(std::move(mask));
        }
        for (std::size_t i = 0; i < masks.size(); ++i) {
            int uncovered = 0;
            int coloured = 0;
            for (std::size_t p = 0; p < picture.size(); ++p) {
                bool covered = false;
                // A later curve draws over an earlier one, so a pixel counts for curve i only when
                // no later curve touches it.
                for (std::size_t later = i + 1; later < masks.size(); ++later)
                    covered = covered || masks[later][p];
                if (masks[i][p] && !covered) {
                    ++uncovered;
                    coloured += picture[p] == colours[i];
                }
            }
            // Every uncovered pixel of curve i must show that curve's own colour.
            EXPECT_EQ(coloured, uncovered) << "curve " << i;
        }
        EXPECT_EQ(Picture(Scene(repeating)), Picture(Scene(plain)));
    }
}

} // namespace
} // namespace mivaro
