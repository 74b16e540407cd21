/*
 * Exercises the text tool through the shared tools fixture: the Add path that writes the page
 * text, the font dialog, the conversion of the position boxes between math and screen coordinates,
 * and the in-place box opened by a double click and committed with Enter. Each written text is
 * checked twice, once as the entry handed to the recording appender and once as pixels of its
 * colour on the 60 x 40 raster canvas. The drawn pixels must lie inside the last rectangle sent to
 * the repaint recorder. Dialog answers are scripted ahead and taken in order.
 */
#include "ToolsFixture.h"
#include "document/NumberText.h"

#include <cmath>

namespace mivaro::testing {
namespace {

using TextToolTest = ToolsTest;

// Colours hold red in the low byte and blue in the high one, so Red is written #FF0000 and Blue
// #0000FF in the entries.
constexpr int Red = 0x0000FF;
constexpr int Blue = 0xFF0000;

// Builds one scripted dialog answer; the fields it does not set keep their defaults.
FontWithColour Choice(const char* face, int size, bool bold, int colour) {
    FontWithColour choice;
    choice.font.faceName = face;
    choice.font.size = size;
    choice.font.bold = bold;
    choice.colour = colour;
    return choice;
}

// The rectangle around every pixel of `colour`.
PixelRect PixelsOf(const RasterCanvas& canvas, int colour) {
    // Starts empty and grows by one-pixel rectangles whose right and bottom edges are exclusive;
    // an empty result means no pixel had the colour.
    PixelRect area;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) == colour)
                area = area.united({x, y, x + 1, y + 1});
    return area;
}

TEST_F(TextToolTest, AddWritesThePageTextAndRecordsItWithTheDialogsFont) {
    dialogs.fontAnswers = {Choice("宋体", 9, false, Red)};
    text.chooseFont();
    text.editPageText("ab");
    text.editX("1");
    text.editY("2");
    text.add();
    ASSERT_EQ(appender.entries.size(), 1u);
    // The entry lists text, coordinate kind, x, y, face, size, the bold flag and three more flags,
    // then the colour.
    EXPECT_EQ(appender.entries[0], (DrawEntry{"ab,M,1,2,宋体,9,F,F,F,F,#FF0000", EntryType::Text,
                                              FormulaForm::None, "", 0.0f}));

    // Switching would convert the boxes, but both are typed over at once, so the entry carries 5
    // and 6 as typed.
    text.chooseCoordinates(TextTool::Screen);
    text.editX("5");
    text.editY("6");
    text.add();
    EXPECT_EQ(appender.entries.at(1).expression, "ab,S,5,6,宋体,9,F,F,F,F,#FF0000");
    const PixelRect drawn = PixelsOf(canvas, Red);
    ASSERT_FALSE(drawn.empty()) << "written on the canvas at once";
    EXPECT_GE(drawn.left, 5);
    EXPECT_GE(drawn.top, 6);
    // Uniting the drawn area with the last repaint area leaves that area unchanged only if every
    // drawn pixel lies inside it.
    EXPECT_EQ(drawn.united(repaint.areas.back()), repaint.areas.back())
        << "the view shows every changed pixel again";
    EXPECT_EQ(canvas.font().faceName, "宋体") << "the canvas keeps the dialog's font";
    EXPECT_EQ(canvas.textColour(), Red);
    EXPECT_TRUE(state.documentModified);
}

TEST_F(TextToolTest, TheFontDialogKeepsItsLastValuesAndCancelChangesNothing) {
    // Set before the dialog runs, to show that taking a font keeps the canvas's angle.
    canvas.setFontAngle(300);
    const FontWithColour chosen = Choice("Arial", 14, true, Blue);
    // The second call gets no answer, which stands for cancel.
    dialogs.fontAnswers = {chosen, std::nullopt};
    text.chooseFont();
    text.chooseFont();

    ASSERT_EQ(dialogs.fontRequests.size(), 2u);
    EXPECT_EQ(dialogs.fontRequests[0], FontWithColour{}) << "the defaults before the first use";
    // The second dialog opens with the first one's answer.
    EXPECT_EQ(dialogs.fontRequests[1], chosen);
    // The cancel left the choice, the canvas font and the box as the first answer set them.
    EXPECT_EQ(text.fontChoice(), chosen);
    FontSpec expected = chosen.font;
    expected.angle = 300;
    EXPECT_EQ(canvas.font(), expected) << "the canvas takes the font but keeps its angle";
    EXPECT_EQ(text.box().font, chosen.font);
    EXPECT_EQ(text.box().colour, Blue);
}

TEST_F(TextToolTest, ThePositionBoxesRoundTripThroughTheCoordinateDropDown) {
    struct Case {
        const char* name;
        double xAngle;
        double yAngle;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"no transform", 0, 0, "1.5", "-2"},
        {"rotation", 30, 30, "1.5", "-2"},
        {"skew", 0, 30, "-0.25", "3"},
        {"not numbers count as 0", 0, 0, "*", "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.settings.axisAngle = {c.xAngle, c.yAngle};
        text.chooseCoordinates(TextTool::Math);
        text.editX(c.x);
        text.editY(c.y);
        text.chooseCoordinates(TextTool::Screen);
        const std::string screenX = text.x();
        // Choosing the kind already shown converts nothing, so repeated calls cannot make the
        // values drift.
        text.chooseCoordinates(TextTool::Screen); // unchanged: nothing is converted
        EXPECT_EQ(text.x(), screenX);
        text.chooseCoordinates(TextTool::Math);
        // Compares the numbers the boxes begin with, so "*" and a converted 0 both read as 0 and
        // the text formatting does not matter.
        EXPECT_NEAR(LeadingNumber(text.x()), LeadingNumber(c.x), 1e-9);
        EXPECT_NEAR(LeadingNumber(text.y()), LeadingNumber(c.y), 1e-9);
    }

    document.settings.axisAngle = {0, 0};
    text.editX("1");
    text.editY("1");
    text.chooseCoordinates(TextTool::Screen);
    // With no axis angles, math (1, 1) lands at screen (50, 0).
    EXPECT_EQ(text.x(), "50") << "math (1, 1) on the 60 x 40 canvas";
    EXPECT_EQ(text.y(), "0");
}

TEST_F(TextToolTest, ADoubleClickFillsThePositionBoxesWithAnyToolAndOpensTheBoxOnlyForText) {
    struct Case {
        const char* name;
        ToolKind tool;
        bool directEntry;
        bool opens;
    };
    const Case cases[] = {
        {"text tool with direct entry", ToolKind::InsertText, true, true},
        {"text tool without direct entry", ToolKind::InsertText, false, false},
        {"another tool with direct entry", ToolKind::Pencil, true, false},
        {"the function tool", ToolKind::AddFunction, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the box each round makes the visibility check depend only on the current case.
        text.commitBox(); // closes a box left open by the case before
        text.setDirectEntry(c.directEntry);
        text.chooseCoordinates(TextTool::Math);
        state.currentTool = c.tool;
        tools.doubleClicked({12, 34});
        // Screen point (12, 34) converts to math (-0.9, -0.7) on this canvas with the default
        // settings.
        EXPECT_EQ(text.x(), "-0.9");
        EXPECT_EQ(text.y(), "-0.7");
        // The box opens only for the text tool with direct entry checked, while the position boxes
        // fill in every case.
        EXPECT_EQ(text.box().visible, c.opens);

        text.chooseCoordinates(TextTool::Screen);
        tools.doubleClicked({12, 34});
        EXPECT_EQ(text.x(), "12");
        EXPECT_EQ(text.y(), "34");
    }
}

TEST_F(TextToolTest, TheInPlaceBoxOpensAtTheClickAndWidensWithItsTextButNeverShrinks) {
    FontSpec font;
    font.faceName = "Arial";
    font.size = 12;
    canvas.setFont(font);
    text.editPageText("left over");
    text.setDirectEntry(true);
    // Calls the tool directly, passing the text tool as the current kind.
    text.doubleClicked({20, 15}, ToolKind::InsertText);

    EXPECT_TRUE(text.box().visible);
    // The corner is the click less two in each direction: (20, 15) gives (18, 13).
    EXPECT_EQ(text.box().left, 18) << "two pixels up and left of the click";
    EXPECT_EQ(text.box().top, 13);
    EXPECT_EQ(text.box().width, 144);
    // The height is the font size plus 7: size 12 gives 19.
    EXPECT_EQ(text.box().height, 12 + 7);
    EXPECT_EQ(text.box().font, font) << "the canvas's current font";
    // Opening empties the box, and the page text "left over" is emptied with it.
    EXPECT_EQ(text.pageText(), "") << "the page mirrors the emptied box";

    struct Step {
        const char* typed;
        int width;
    };
    // Width is the larger of the current width and characters times size times 2/3 plus 10. For 26
    // letters at size 12 that is 208 + 10 = 218. "abc" gives only 34, so 144 stays, and "ab" keeps
    // 218. The sixteen Chinese characters count as 32, which gives 266.
    const Step steps[] = {
        {"abc", 144},
        {"abcdefghijklmnopqrstuvwxyz", 26 * 12 * 2 / 3 + 10},
        {"ab", 26 * 12 * 2 / 3 + 10},
        {"中文中文中文中文中文中文中文中文", 32 * 12 * 2 / 3 + 10},
    };
    for (const Step& step : steps) {
        text.editBoxText(step.typed);
        EXPECT_EQ(text.box().width, step.width) << step.typed;
        EXPECT_EQ(text.pageText(), step.typed);
    }

    // A new opening resets the width to 144 and empties the box.
    text.doubleClicked({40, 30}, ToolKind::InsertText);
    EXPECT_EQ(text.box().width, 144) << "each opening starts narrow";
    EXPECT_EQ(text.box().text, "");
}

TEST_F(TextToolTest, EnterWritesTheBoxTextOnTheCanvasAndRecordsIt) {
    dialogs.fontAnswers = {Choice("Arial", 10, true, Blue)};
    text.chooseFont();
    text.setDirectEntry(true);
    text.chooseCoordinates(TextTool::Screen);
    state.currentTool = ToolKind::InsertText;
    tools.pressed({5, 5});
    // With screen coordinates chosen, the double click puts 5 and 5 into the position boxes that
    // the committed entry uses.
    tools.doubleClicked({5, 5});
    text.editBoxText("Hi");
    // Cleared here so the check below proves the commit itself marks the document.
    state.documentModified = false;
    text.commitBox();

    EXPECT_FALSE(text.box().visible);
    ASSERT_EQ(appender.entries.size(), 1u);
    // Bold is now T, and the colour Blue is written #0000FF.
    EXPECT_EQ(appender.entries[0], (DrawEntry{"Hi,S,5,5,Arial,10,T,F,F,F,#0000FF", EntryType::Text,
                                              FormulaForm::None, "", 0.0f}));
    const PixelRect drawn = PixelsOf(canvas, Blue);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.left, 5);
    EXPECT_EQ(drawn.united(repaint.areas.back()), repaint.areas.back());
    EXPECT_TRUE(state.documentModified);

    // The first commit hid the box, so this one appends nothing.
    text.commitBox();
    EXPECT_EQ(appender.entries.size(), 1u) << "a hidden box commits nothing";
}

TEST_F(TextToolTest, AddDoesNothingWhileDirectEntryIsChecked) {
    text.setDirectEntry(true);
    text.editPageText("x");
    // With direct entry checked, text goes through the in-place box, so Add appends nothing.
    text.add();
    EXPECT_TRUE(appender.entries.empty());
}

} // namespace
} // namespace mivaro::testing
