/*
 * Checks the settings windows as the running program connects them. The advanced settings window
 * opens modally, and a rotation confirmed there reaches the renderer's sample range and the
 * general options window. Colour choices made in the colour windows reach the document and the
 * colour selection pickers. The fixture starts the application, pins the main window at 600 by 400
 * and records one figure entry so that a Draw paints something. WhenOpen queues a zero-delay timer
 * that acts on the expected modal window from inside its loop, and Rotate uses it to fill in and
 * confirm the advanced window, opened from general options or from the application.
 */
#include "ShellFixture.h"
#include "platform/ColourButton.h"
#include "render/Renderer.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace mivaro::testing {
namespace {

// The colour value these tests choose and compare against in the settings, the pickers and the
// scripted colour dialog.
constexpr int Red = 0x0000FF;

// The settings windows as the running program wires them: modal windows opened through the
// main window, their results reaching the other windows and the Draw.
class SettingsWindowsTest : public ShellTest {
protected:
    SettingsWindowsTest() {
        Start();
        // A fixed size, so the canvas (and with it the sample range) stays as it is.
        app->mainWindow().showNormal();
        app->mainWindow().resize(600, 400);
        QCoreApplication::processEvents();
        app->document().record.append(
            {"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f});
    }
    ToolWindows& windows() { return *app->mainWindow().toolWindows(); }

    // Acts on the modal window of type `Dialog` once it is open; closes any other.
    template <typename Dialog> static void WhenOpen(std::function<void(Dialog&)> act) {
        // act is captured by value because the timer fires after WhenOpen has returned.
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<Dialog*>(modal)) {
                act(*dialog);
                return;
            }
            // Any other modal window counts as a failure and is closed, so that the blocked call
            // which opened it still returns.
            ADD_FAILURE() << "not the expected modal window";
            if (modal)
                modal->close();
        });
    }

    // Opens "高级设置" and confirms a rotation of the axes by `degrees`.
    void Rotate(const char* degrees, bool fromGeneralOptions = false) {
        WhenOpen<AdvancedSettingsWindow>([degrees, this](AdvancedSettingsWindow& window) {
            // Read inside the modal loop, so it tells whether the tool windows were disabled while
            // the advanced window was open.
            toolWindowsEnabledWhileOpen = windows().tools().isEnabled();
            window.findChild<QRadioButton*>("rotation")->click();
            // Only angle 0 is edited, yet the tests expect both axisAngle values to take the typed
            // degrees.
            window.settings().editAngle(0, degrees);
            // An axis size of 3 is typed as well, so the tests can see whether the general options
            // window takes the value.
            window.findChild<QLineEdit*>("axisSize")->setText("3");
            window.findChild<QPushButton*>("ok")->click();
        });
        if (fromGeneralOptions)
            windows().generalOptions().findChild<QPushButton*>("advanced")->click();
        else
            app->OpenAdvancedSettings();
    }

    // Starts true, so a Rotate whose window never opened fails the check that the tool windows
    // were disabled.
    bool toolWindowsEnabledWhileOpen = true;
};

TEST_F(SettingsWindowsTest, AdvancedOpensModallyAndItsOkReachesTheRendererAndGeneralOptions) {
    const SampleRange before = app->renderer().mapper().sampleRange();
    Rotate("30", true);
    EXPECT_FALSE(toolWindowsEnabledWhileOpen);
    EXPECT_TRUE(windows().tools().isEnabled());
    EXPECT_EQ(app->document().settings.axisAngle, (std::array<double, 2>{30, 30}));
    EXPECT_TRUE(app->state().transformChanged);
    EXPECT_TRUE(app->state().documentModified);

    // A copy of the mapper recomputes its sample range; matching the live range shows the renderer
    // had already updated it after OK.
    CoordinateMapper fresh = app->renderer().mapper();
    fresh.UpdateSampleRange();
    EXPECT_EQ(app->renderer().mapper().sampleRange(), fresh.sampleRange());
    EXPECT_NE(app->renderer().mapper().sampleRange(), before) << "a rotation widens the band";

    auto* axisSizeBox = windows().generalOptions().findChild<QLineEdit*>("axisSize");
    EXPECT_EQ(axisSizeBox->text(), "3");
    // A hidden general options window keeps its box until it is refreshed.
    app->mainWindow().viewActions().generalOptions->trigger();
    // The document's axis size is changed to 8 directly, behind the hidden window, before a second
    // rotation types 3 again.
    app->document().settings.sizes[AxisSize] = 8;
    Rotate("45");
    EXPECT_EQ(axisSizeBox->text(), "3");
}

TEST_F(SettingsWindowsTest, ADrawOverAPictureAfterARotationOffersTheColourChange) {
    // The first Draw puts a picture on the blank canvas; the rotation then sets transformChanged,
    // so the next Draw asks.
    app->draws().Draw();
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing to overpaint yet";
    Rotate("30");

    dialogs.answers = {MessageResult::Yes};
    dialogs.colourAnswers = {Red};
    // The first colour button takes the scripted Red, the checkbox is made checked, and the 确定
    // button confirms; afterwards both the foreground and the axis colour must be Red.
    WhenOpen<ColourChangeWindow>([](ColourChangeWindow& window) {
        window.findChildren<ColourButton*>().at(0)->click();
        QCheckBox* same = window.findChild<QCheckBox*>();
        if (!same->isChecked())
            same->click();
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == "确定")
                button->click();
    });
    app->draws().Draw();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "画布上有图像，是否要更改颜色后绘制。");
    EXPECT_EQ(app->document().settings.colours[ForegroundColour], Red);
    EXPECT_EQ(app->document().settings.colours[AxisColour], Red);
    const QList<ColourButton*> pickers = windows().colourSelection().findChildren<ColourButton*>();
    EXPECT_EQ(pickers.at(ForegroundColour)->colour(), Red);
    EXPECT_EQ(pickers.at(AxisColour)->colour(), Red);
    EXPECT_FALSE(app->state().transformChanged);

    // Redraw starts from a clear canvas and never asks.
    Rotate("60");
    app->draws().Redraw();
    // Still only the one earlier message, so Redraw added none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(SettingsWindowsTest, ANewAxisColourSuppressesTheNextQuestion) {
    app->draws().Draw();
    Rotate("30");
    dialogs.colourAnswers = {Red};
    // Picking a new axis colour in the colour selection window after the rotation means the next
    // Draw asks no question.
    windows().colourSelection().findChildren<ColourButton*>().at(AxisColour)->click();
    app->draws().Draw();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(app->document().settings.colours[AxisColour], Red);
}

TEST_F(SettingsWindowsTest, OpenShowsTheNewDocumentInBothWindows) {
    Document opened = Sample();
    opened.settings.sizes[PenSize] = 6;
    opened.settings.colours[BackgroundColour] = Red;
    dialogs.fileAnswers = {WriteFile("a.mvr", opened)};
    // Cleared before Open, so the check afterwards shows that opening and refreshing both windows
    // leave the document unmodified.
    app->state().documentModified = false;
    // The file dialog answers with a.mvr; the general options pen size box and the background
    // picker must then show that file's values.
    app->fileCommands().Open();
    EXPECT_EQ(windows().generalOptions().findChild<QLineEdit*>("penSize")->text(), "6");
    EXPECT_EQ(
        windows().colourSelection().findChildren<ColourButton*>().at(BackgroundColour)->colour(),
        Red);
    EXPECT_FALSE(app->state().documentModified);
}

TEST_F(SettingsWindowsTest, AColourPickedOnTheCanvasShowsInItsSlotsPicker) {
    CanvasWidget& canvas = app->mainWindow().canvasWidget();
    app->document().settings.colours[ForegroundColour] = Red;
    windows().tools().toolButton(ToolKind::Fill).trigger();
    // A red Fill at (40,30) paints a red area; the foreground is then reset to 0, so only the pick
    // can bring red back.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(40, 30));
    app->document().settings.colours[ForegroundColour] = 0;

    windows().design().hide(); // a pick then goes to the foreground
    windows().tools().toolButton(ToolKind::PickColour).trigger();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(40, 30));

    EXPECT_EQ(app->document().settings.colours[ForegroundColour], Red);
    const QList<ColourButton*> pickers = windows().colourSelection().findChildren<ColourButton*>();
    // The colour selection window holds three pickers: the first shows the picked foreground and
    // the second keeps white.
    ASSERT_EQ(pickers.size(), 3);
    EXPECT_EQ(pickers[0]->colour(), Red);
    EXPECT_EQ(pickers[1]->colour(), 0xFFFFFF) << "the background picker keeps its colour";
}

} // namespace
} // namespace mivaro::testing
