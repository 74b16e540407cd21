/*
 * Checks the colour-change dialog, which edits the foreground and axis colours with two colour
 * buttons and a tick box that ties the axis to the foreground. ControlsOf finds the widgets by
 * type and by button caption, so each test drives the dialog the way a user would. Picks come from
 * the fixture's queued colour answers, and nothing reaches the document until OK is clicked.
 */
#include "SettingsFixture.h"
#include "platform/ColourButton.h"
#include "settings/ColourChangeWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

namespace mivaro::testing {
namespace {

// Colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr int Red = 0x0000FF;
constexpr int Blue = 0xFF0000;

class ColourChangeTest : public SettingsTest {
protected:
    struct Controls {
        QCheckBox* same;
        ColourButton* foreground;
        ColourButton* axis;
        QPushButton* ok;
        QPushButton* cancel;
    };
    // The two colour buttons are taken in child order, foreground first and then axis. The
    // expectations catch a layout that no longer yields two pickers or both captioned buttons.
    static Controls ControlsOf(ColourChangeWindow& window) {
        const QList<ColourButton*> pickers = window.findChildren<ColourButton*>();
        QPushButton *ok = nullptr, *cancel = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == "确定")
                ok = button;
            else if (button->text() == "取消")
                cancel = button;
        EXPECT_EQ(pickers.size(), 2);
        EXPECT_NE(ok, nullptr);
        EXPECT_NE(cancel, nullptr);
        return {window.findChild<QCheckBox*>(), pickers.value(0), pickers.value(1), ok, cancel};
    }
};

TEST_F(ColourChangeTest, OpensOnTheDocumentColoursWithTheCheckBoxForEqualOnes) {
    struct Case {
        const char* reason;
        int axis;
        bool same;
    };
    // The foreground starts at 0 here, so an axis of 0 counts as equal and the dialog opens ticked
    // with the axis picker disabled.
    for (const Case& c : {Case{"equal", 0, true}, Case{"different", Blue, false}}) {
        SCOPED_TRACE(c.reason);
        document.settings.colours[AxisColour] = c.axis;
        ColourChangeWindow window(context);
        const Controls controls = ControlsOf(window);
        EXPECT_EQ(window.windowTitle(), "修改颜色");
        EXPECT_EQ(controls.same->text(), "坐标轴颜色与前景色相同");
        EXPECT_EQ(controls.same->isChecked(), c.same);
        EXPECT_EQ(controls.axis->isEnabled(), !c.same);
        EXPECT_EQ(controls.foreground->colour(), 0);
        EXPECT_EQ(controls.axis->colour(), c.axis);
    }
}

TEST_F(ColourChangeTest, OkWritesTheColoursAndTheCheckBoxMakesTheAxisTheForeground) {
    struct Case {
        const char* reason;
        bool same;
        int axis;
    };
    for (const Case& c : {Case{"ticked", true, Red}, Case{"unticked", false, Blue}}) {
        SCOPED_TRACE(c.reason);
        document.settings.colours = {0, 0xFFFFFF, 0x00FF00, 0, 0};
        state.documentModified = false;
        ColourChangeWindow window(context);
        const Controls controls = ControlsOf(window);
        QSignalSpy finished(&window, &QDialog::finished);
        // Answers are used in click order: the foreground click takes Red and the axis click takes
        // Blue.
        dialogs.colourAnswers = {Red, Blue};
        controls.foreground->click();
        controls.axis->click();
        // Ticking after the axis pick shows that the tick overrides it, so the stored axis becomes
        // Red, not Blue.
        if (c.same)
            controls.same->click();
        EXPECT_EQ(controls.axis->isEnabled(), !c.same);
        EXPECT_EQ(document.settings.colours[ForegroundColour], 0) << "not before OK";

        controls.ok->click();
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.front().front().toInt(), QDialog::Accepted);
        // The background 0xFFFFFF and the last two slots pass through untouched.
        EXPECT_EQ(document.settings.colours, (std::array<int, 5>{Red, 0xFFFFFF, c.axis, 0, 0}));
        EXPECT_TRUE(state.documentModified) << "a changed colour is a change to save";
    }
}

TEST_F(ColourChangeTest, CancelChangesNothing) {
    ColourChangeWindow window(context);
    const Controls controls = ControlsOf(window);
    dialogs.colourAnswers = {Red};
    controls.foreground->click();
    controls.cancel->click();
    // Cancel must leave even the picked foreground unwritten.
    EXPECT_EQ(document, DefaultDocument());
    EXPECT_FALSE(state.documentModified);
}

} // namespace
} // namespace mivaro::testing
