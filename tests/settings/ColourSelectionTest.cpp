/*
 * Checks the colour mixer, ColourSelection, and the window built on it. The mixer works on one
 * target slot at a time and shows it as a swatch, three sliders and three number boxes. Every edit
 * goes straight into the document and marks it modified. Pickers set their own slot directly,
 * while showColour and refresh pull colours in without writing or marking anything. The window
 * forwards widget signals to these calls.
 */
#include "settings/ColourSelection.h"

#include "SettingsFixture.h"
#include "platform/ColourButton.h"
#include "settings/ColourSelectionWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

namespace mivaro::testing {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int Red = 0x0000FF;

class ColourSelectionTest : public SettingsTest {
protected:
    // Distinct foreground, background and axis colours let each test see which slot an edit
    // touched.
    ColourSelectionTest() { document.settings.colours = {0x102030, White, 0x405060, 0, 0}; }
    // Returns the three mixable slots in target order: foreground, background, axis.
    std::array<int, 3> Slots() const {
        const auto& c = document.settings.colours;
        return {c[ForegroundColour], c[BackgroundColour], c[AxisColour]};
    }
};

TEST_F(ColourSelectionTest, PartsAndColoursConvertBothWays) {
    EXPECT_EQ(ColourParts(0x405060), (std::array<int, 3>{0x60, 0x50, 0x40}));
    // Splitting and then composing must give back each colour, including black and white at the
    // edges.
    for (int colour : {0, Red, 0x00FF00, 0xFF0000, White, 0x123456})
        EXPECT_EQ(std::apply(ComposeColour, ColourParts(colour)), colour) << colour;
}

TEST_F(ColourSelectionTest, TheMixerShowsTheTargetColour) {
    ColourSelection selection(document, state);
    EXPECT_EQ(selection.target(), ForegroundColour);
    EXPECT_EQ(selection.swatch(), 0x102030);
    // Row 0 is the lowest byte, 0x30, and row 2 is the highest byte, 0x10, shown in decimal as 16.
    EXPECT_EQ(selection.slider(0), 0x30);
    EXPECT_EQ(selection.partText(2), "16");

    selection.selectTarget(BackgroundColour);
    EXPECT_EQ(selection.swatch(), White);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(selection.slider(row), 255);
        EXPECT_EQ(selection.partText(row), "255");
    }
    EXPECT_FALSE(state.documentModified) << "looking changes nothing";
}

TEST_F(ColourSelectionTest, NumberBoxesCorrectOutOfRangeNumbers) {
    struct Case {
        const char* typed;
        std::string shown;
        int part;
    };
    // Numbers above 255 or below 0 are rewritten in the box. A fraction or text stays as typed but
    // is used truncated, so 12.7 is used as 12 and abc as 0.
    for (const Case& c : {Case{"300", "255", 255}, Case{"-5", "0", 0}, Case{"12.7", "12.7", 12},
                          Case{"255", "255", 255}, Case{"abc", "abc", 0}}) {
        SCOPED_TRACE(c.typed);
        document.settings.colours[ForegroundColour] = 0x102030;
        state.documentModified = false;
        ColourSelection selection(document, state);
        selection.editPart(0, c.typed);
        EXPECT_EQ(selection.partText(0), c.shown);
        EXPECT_EQ(selection.slider(0), c.part);
        // Only the lowest byte changes, so 0x102030 with part 255 becomes 0x1020FF.
        EXPECT_EQ(document.settings.colours[ForegroundColour], 0x102000 + c.part);
        EXPECT_EQ(selection.picker(ForegroundColour), 0x102000 + c.part);
        EXPECT_EQ(selection.swatch(), 0x102000 + c.part);
        EXPECT_TRUE(state.documentModified);
    }
}

TEST_F(ColourSelectionTest, TheBackgroundTargetChangesOnlyTheBackground) {
    ColourSelection selection(document, state);
    selection.selectTarget(BackgroundColour);
    selection.moveSlider(1, 100);
    // Middle part 100 is 0x64, so white 0xFFFFFF becomes 0xFF64FF.
    const int mixed = 0xFF64FF;
    EXPECT_EQ(Slots(), (std::array<int, 3>{0x102030, mixed, 0x405060}));
    EXPECT_EQ(selection.picker(BackgroundColour), mixed);
    EXPECT_EQ(selection.picker(ForegroundColour), 0x102030);
    EXPECT_EQ(selection.partText(1), "100");
    EXPECT_TRUE(state.documentModified);
}

TEST_F(ColourSelectionTest, APickerSetsItsSlotAndOnlyTheAxisPickerClearsTheCanvasFlag) {
    for (int slot : {ForegroundColour, BackgroundColour, AxisColour}) {
        SCOPED_TRACE(slot);
        state.canvasHasImage = true;
        state.documentModified = false;
        ColourSelection selection(document, state);
        selection.choosePicker(slot, Red);
        EXPECT_EQ(document.settings.colours[std::size_t(slot)], Red);
        EXPECT_TRUE(state.documentModified);
        // Only an axis change clears the canvas flag; the other pickers leave it set.
        EXPECT_EQ(state.canvasHasImage, slot != AxisColour);
        // The document persists across the loop, so after the first pass the foreground is already
        // Red.
        EXPECT_EQ(selection.swatch(), slot == ForegroundColour ? Red : Slots()[0])
            << "the mixer follows its target";
    }
}

TEST_F(ColourSelectionTest, AColourChangedElsewhereShowsInItsPickerAndTheMixerOnItsTarget) {
    ColourSelection selection(document, state);
    selection.showColour(BackgroundColour, Red);
    EXPECT_EQ(selection.picker(BackgroundColour), Red);
    // Background is not the target, so only its picker changes.
    EXPECT_EQ(selection.swatch(), 0x102030) << "the mixer works on the foreground";

    selection.selectTarget(AxisColour);
    selection.showColour(AxisColour, Red);
    EXPECT_EQ(selection.swatch(), Red);
    // Red's lowest byte is 255.
    EXPECT_EQ(selection.slider(0), 255);
    EXPECT_EQ(selection.partText(0), "255");
    // showColour only displays a colour; writing the document is left to the caller.
    EXPECT_EQ(Slots(), (std::array<int, 3>{0x102030, White, 0x405060})) << "the document's job";
    EXPECT_FALSE(state.documentModified);
}

TEST_F(ColourSelectionTest, RefreshTakesTheDocumentColoursAndKeepsTheTarget) {
    ColourSelection selection(document, state);
    selection.selectTarget(AxisColour);
    document.settings.colours = {1, 2, Red, 0, 0};
    // refresh takes every slot from the document but keeps the chosen target, so the swatch shows
    // the new axis colour, Red.
    selection.refresh();
    EXPECT_EQ(selection.picker(ForegroundColour), 1);
    EXPECT_EQ(selection.picker(BackgroundColour), 2);
    EXPECT_EQ(selection.target(), AxisColour);
    EXPECT_EQ(selection.swatch(), Red);
    EXPECT_FALSE(state.documentModified);
}

TEST_F(ColourSelectionTest, TheWindowForwardsTheUsersEdits) {
    ColourSelectionWindow window(context, nullptr);
    EXPECT_EQ(window.windowTitle(), "颜色选择");
    const QList<ColourButton*> pickers = window.findChildren<ColourButton*>();
    const QList<QSlider*> sliders = window.findChildren<QSlider*>();
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    auto* target = window.findChild<QComboBox*>();
    ASSERT_EQ(pickers.size(), 3);
    ASSERT_EQ(sliders.size(), 3);
    ASSERT_EQ(boxes.size(), 3);
    ASSERT_NE(target, nullptr);
    // Pickers, sliders and boxes are found in layout order, so index 1 is the background picker.
    EXPECT_EQ(pickers[1]->colour(), White);

    Type(boxes[0], "300");
    EXPECT_EQ(boxes[0]->text(), "255");
    EXPECT_EQ(sliders[0]->value(), 255);
    // Typing 300 clamps to 255 in the lowest byte of 0x102030.
    EXPECT_EQ(document.settings.colours[ForegroundColour], 0x1020FF);
    EXPECT_EQ(pickers[0]->colour(), 0x1020FF);

    target->setCurrentIndex(BackgroundColour);
    // setCurrentIndex does not emit activated, which Qt sends only on a user choice, so the test
    // emits it to reach the window's handler.
    emit target->activated(BackgroundColour);
    // Box 1 now shows the background's middle part, which is 255 from white.
    EXPECT_EQ(boxes[1]->text(), "255");
    sliders[1]->setValue(100);
    EXPECT_EQ(boxes[1]->text(), "100");
    EXPECT_EQ(document.settings.colours[BackgroundColour], 0xFF64FF);

    state.canvasHasImage = true;
    dialogs.colourAnswers = {Red};
    pickers[2]->click();
    EXPECT_EQ(document.settings.colours[AxisColour], Red);
    // The axis picker takes the queued Red and clears the canvas flag.
    EXPECT_FALSE(state.canvasHasImage);

    window.showColour(BackgroundColour, 0x00FF00);
    EXPECT_EQ(pickers[1]->colour(), 0x00FF00);
    // Background is the target here, so the sliders follow it: 0x00FF00 gives 255 in row 1 and 0
    // in row 0.
    EXPECT_EQ(sliders[1]->value(), 255);
    EXPECT_EQ(boxes[0]->text(), "0");
}

TEST_F(ColourSelectionTest, TheWindowShownAgainTakesColoursChangedWhileItWasHidden) {
    ColourSelectionWindow window(context, nullptr);
    window.show();
    const QList<ColourButton*> pickers = window.findChildren<ColourButton*>();
    const QList<QSlider*> sliders = window.findChildren<QSlider*>();
    ASSERT_EQ(pickers.size(), 3);
    ASSERT_EQ(sliders.size(), 3);
    window.hide();

    // A colour picked on the canvas while the window is closed.
    document.settings.colours[ForegroundColour] = 0x00FF00;
    // Showing the window again must reload from the document, or the sliders would mix from the
    // stale colour.
    window.show();
    EXPECT_EQ(pickers[0]->colour(), 0x00FF00);
    EXPECT_EQ(sliders[1]->value(), 255);

    sliders[0]->setValue(16);
    // Setting row 0 to 16 changes only the lowest byte, so 0x00FF00 becomes 0x00FF10.
    EXPECT_EQ(document.settings.colours[ForegroundColour], 0x00FF10)
        << "the mix starts from the picked colour";
}

TEST_F(ColourSelectionTest, ThePartBoxesSayWhatTheyAreReadAs) {
    ColourSelectionWindow window(context, nullptr);
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 3);
    Type(boxes[1], "xyz");
    // Unreadable text is read as 0. The tooltip names that value and a border marks the box.
    EXPECT_EQ(boxes[1]->toolTip(), "读作 0");
    EXPECT_TRUE(boxes[1]->styleSheet().contains("border"));
    Type(boxes[1], "12px");
    // A number followed by other text is read as its leading number, 12.
    EXPECT_EQ(boxes[1]->toolTip(), "读作 12");
    Type(boxes[1], "255.0000001");
    EXPECT_EQ(boxes[1]->toolTip(), "使用 255") << "kept in the box, clamped when used";
    // A readable number that is only out of range keeps its text and gets a tooltip naming the
    // clamped value, with no border.
    EXPECT_EQ(boxes[1]->styleSheet(), "");
    Type(boxes[1], "40");
    // A plain in-range number clears the tooltip.
    EXPECT_EQ(boxes[1]->toolTip(), "");
}

} // namespace
} // namespace mivaro::testing
