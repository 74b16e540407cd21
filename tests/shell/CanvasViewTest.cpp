/*
 * Drives the main window's canvas with synthetic wheel, mouse and key events. It checks zoom, pan,
 * the status readout, redraw counts, the view menu items and shortcuts, and how tool windows are
 * placed, docked and remembered. The fixture sends events straight to the canvas with
 * QApplication::sendEvent, so they are handled at once. MathAt and Place convert between canvas
 * and math coordinates through the renderer's CoordinateMapper, which lets zoom tests check that
 * the math point under the pointer stays under it. Redraws are counted from
 * DrawController::finished only once CountRedraws has connected. Tests of remembered state close
 * the window, reset the app and call Start again.
 */
#include "ShellFixture.h"
#include "platform/ToolWindow.h"
#include "record/DrawingRecordWindow.h"
#include "render/CoordinateMapper.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"
#include "shell/ToolWindows.h"
#include "shell/ViewCommands.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

namespace mivaro::testing {
namespace {

class CanvasViewTest : public ShellTest {
protected:
    CanvasViewTest() {
        Start();
        window().showNormal();
        window().resize(600, 400);
        QCoreApplication::processEvents();
    }
    MainWindow& window() { return app->mainWindow(); }
    CanvasWidget& canvas() { return window().canvasWidget(); }
    const DocumentSettings& settings() { return app->document().settings; }

    // Angle deltas are in eighths of a degree, so 120 is one notch of a standard wheel. Only the
    // vertical delta is set.
    void Wheel(QPoint at, int angleDelta) {
        QWheelEvent event(at, canvas().mapToGlobal(at), {}, {0, angleDelta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas(), &event);
    }
    // `button` is the button that changed with this event, and `held` is the set of buttons down
    // after it.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas().mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
    void Key(QEvent::Type type, Qt::Key key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
    // The math point under a canvas point, as the renderer maps it now.
    ScreenPoint MathAt(QPoint at) {
        // The axis transform is removed before scaling to math units. Place applies the same steps
        // in reverse, so Place(MathAt(p)) lands back on p.
        const CoordinateMapper& mapper = app->renderer().mapper();
        const ScreenPoint point = mapper.RemoveAxisTransform({double(at.x()), double(at.y())});
        return {mapper.ScreenToMathX(point.x), mapper.ScreenToMathY(point.y)};
    }
    ScreenPoint Place(ScreenPoint math) {
        const CoordinateMapper& mapper = app->renderer().mapper();
        return mapper.ApplyAxisTransform(
            {mapper.MathToScreenX(math.x), mapper.MathToScreenY(math.y)});
    }
    int Redraws() const { return redraws_; }
    // Each call adds another connection, so calling it twice would count every redraw twice.
    void CountRedraws() {
        QObject::connect(&app->draws(), &DrawController::finished, [this] { ++redraws_; });
    }

private:
    int redraws_ = 0;
};

TEST_F(CanvasViewTest, TheWheelZoomsAboutThePointerAndRedraws) {
    // A non-default axis angle makes the zoom check go through the axis transform. The mapper is
    // refreshed because the settings were changed directly.
    app->document().settings.axisAngle = {20, 35};
    app->renderer().mapper().UpdateSampleRange();
    CountRedraws();
    const QPoint pointer(130, 70);
    // The move comes first so that the readout exists before the zoom.
    Mouse(QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
    const QString before = window().statusDetail().text();
    EXPECT_TRUE(before.startsWith("x = ")) << before.toStdString();
    const ScreenPoint math = MathAt(pointer);

    Wheel(pointer, 120);
    // The zoom steps seen here fit a factor of 1.25 per notch: 20×1.25=25, 25÷1.25=20 and
    // 20÷1.25=16.
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{25, 25}));
    ScreenPoint after = Place(math);
    // Within half a pixel, the math point that was under the pointer is still under it.
    EXPECT_LE(std::abs(after.x - pointer.x()), 0.5);
    EXPECT_LE(std::abs(after.y - pointer.y()), 0.5);
    EXPECT_TRUE(app->state().documentModified);
    EXPECT_EQ(Redraws(), 1);

    // A touchpad's small steps make a notch only together; then out again.
    Wheel(pointer, -40);
    Wheel(pointer, -40);
    EXPECT_EQ(Redraws(), 1);
    Wheel(pointer, -40);
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{20, 20}));
    after = Place(math);
    EXPECT_LE(std::abs(after.x - pointer.x()), 0.5);
    EXPECT_LE(std::abs(after.y - pointer.y()), 0.5);
    EXPECT_EQ(Redraws(), 2);

    // The readout is the second part's alone, and goes when the pointer leaves.
    EXPECT_TRUE(window().statusText().text().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas(), &leave);
    EXPECT_TRUE(window().statusDetail().text().isEmpty());
}

TEST_F(CanvasViewTest, TheReadoutShowsWhatOnePixelResolves) {
    // The canvas is 600 wide: its centre is x = 300; half a pixel of origin puts the centre of
    // an odd height on a pixel too.
    const int height = canvas().height();
    // For an even height such as 370, middle is int(185+0)=185. For an odd height such as 371,
    // middle is int(185.5+0.5)=186.
    app->document().settings.origin[1] = height % 2 == 0 ? 0.0 : 0.5;
    const int middle = int(height / 2.0 + settings().origin[1]);
    Mouse(QEvent::MouseMove, QPoint(325, middle - 70), Qt::NoButton, Qt::NoButton);
    // At the default unit of 20 px, 325 is 25 px right of 300, giving x=1.25, and 70 px up gives
    // y=3.5. The second point is 10 px left, giving -0.5, and 1 px down, giving -0.05.
    EXPECT_EQ(window().statusDetail().text(), QStringLiteral("x = 1.25, y = 3.5"));
    Mouse(QEvent::MouseMove, QPoint(290, middle + 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window().statusDetail().text(), QStringLiteral("x = -0.5, y = -0.05"));
}

TEST_F(CanvasViewTest, AMiddleDragShowsTheMovedPictureAndPansWhenItEnds) {
    app->draws().Redraw();
    const QImage drawn = app->canvas().image().copy();
    CountRedraws();

    Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {130, 80}, Qt::NoButton, Qt::MiddleButton);
    // The offset is the move minus the press: (130-100, 80-100).
    EXPECT_EQ(canvas().panOffset(), QPoint(30, -20));
    const QImage shown = canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The part of the drawn picture that stays on screen after the shift. It must appear on screen
    // moved by the pan offset.
    const QRect kept = QRect(0, 20, canvas().width() - 30, canvas().height() - 20);
    EXPECT_EQ(shown.copy(kept.translated(30, -20)), drawn.copy(kept));
    EXPECT_EQ(settings().origin, (std::array<double, 2>{0, 0})) << "nothing changes while dragging";
    EXPECT_EQ(Redraws(), 0);

    const QString dragged = window().statusDetail().text();
    // The picture moves with the pointer, so the same math point stays under it and the readout
    // stays the same.
    Mouse(QEvent::MouseMove, {140, 70}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(window().statusDetail().text(), dragged) << "the readout follows the dragged point";
    Mouse(QEvent::MouseButtonRelease, {140, 70}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(window().statusDetail().text(), dragged);
    // On release the whole drag, (140-100, 70-100), is added to the origin in one redraw.
    EXPECT_EQ(settings().origin, (std::array<double, 2>{40, -30}));
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{20, 20}));
    EXPECT_EQ(canvas().panOffset(), QPoint());
    EXPECT_EQ(Redraws(), 1);
    EXPECT_TRUE(app->state().documentModified);
}

TEST_F(CanvasViewTest, ALeftDragWithSpaceHeldPansAndNeverReachesTheTool) {
    window().toolWindows()->tools().toolButton(ToolKind::Fill).trigger();
    // With Space held on the canvas, the left button pans, and the fill tool gets no click. The
    // origin becomes (60-50, 55-50).
    Key(QEvent::KeyPress, Qt::Key_Space);
    Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {60, 55}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {60, 55}, Qt::LeftButton, Qt::NoButton);
    Key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(settings().origin, (std::array<double, 2>{10, 5}));
    EXPECT_EQ(app->document().record.size(), 0u);

    // With Space let go the click is the tool's again.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(app->document().record.size(), 1u);
}

TEST_F(CanvasViewTest, NotchesDuringADrawAreAppliedAsOneStepAfterIt) {
    // Thirty figure lines give the draw work to do while the notches wait in the event queue.
    for (int i = 0; i < 30; ++i)
        app->document().record.append(
            {"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f});
    app->draws().setInputInterval(0);
    CountRedraws();
    const QPoint pointer(200, 150);
    // The wheel events are posted, not sent, so none of them is handled before Draw runs. The math
    // point is therefore read from the view before the zoom.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::postEvent(
            &canvas(), new QWheelEvent(pointer, canvas().mapToGlobal(pointer), {}, {0, 120},
                                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    const ScreenPoint math = MathAt(pointer);
    app->draws().Draw();
    // Three notches taken together give 20×1.25³≈39.06, which becomes 39.
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{39, 39}));
    EXPECT_EQ(Redraws(), 2) << "the Draw, then one Redraw for all three notches";
    const ScreenPoint after = Place(math);
    EXPECT_LE(std::abs(after.x - pointer.x()), 0.5);
    EXPECT_LE(std::abs(after.y - pointer.y()), 0.5);
}

TEST_F(CanvasViewTest, TheViewItemsZoomAboutTheCentreAndReturnToTheOriginalSize) {
    const ViewActions& view = window().viewActions();
    view.zoomIn->trigger();
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{25, 25}));
    EXPECT_EQ(settings().origin, (std::array<double, 2>{0, 0}));
    view.zoomOut->trigger();
    view.zoomOut->trigger();
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{16, 16}));
    app->document().settings.origin = {12, -7};
    view.originalSize->trigger();
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{20, 20}));
    EXPECT_EQ(settings().origin, (std::array<double, 2>{0, 0}));

    // With a normal template, its view is the original one.
    Document normal = DefaultDocument();
    normal.settings.unitSize = {33, 44};
    normal.settings.origin = {5, 6};
    // Once a normal template exists, Original Size takes its unit size and origin instead of the
    // built-in ones.
    WriteDocumentFile(NormalTemplate(), normal, DocumentKind::Template);
    view.originalSize->trigger();
    EXPECT_EQ(settings().unitSize, (std::array<int, 2>{33, 44}));
    EXPECT_EQ(settings().origin, (std::array<double, 2>{5, 6}));

    EXPECT_EQ(view.zoomIn->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                   QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    EXPECT_EQ(view.originalSize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
}

TEST_F(CanvasViewTest, ShortcutsWorkFromToolWindowsButNotInAnEditedCell) {
    CountRedraws();
    DesignWindow& design = window().toolWindows()->design();
    design.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&design));
    QTest::keyClick(&design, Qt::Key_F5);
    EXPECT_EQ(Redraws(), 1);
    // Ctrl+R redraws from the design window as F5 does.
    QTest::keyClick(&design, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Redraws(), 2);

    DrawingRecordWindow& record = window().toolWindows()->drawingRecord();
    record.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&record));
    auto* grid = record.findChild<QTableView*>(QStringLiteral("recordGrid"));
    ASSERT_NE(grid, nullptr);
    // The line number is the row heading: the expression is the third column.
    const QModelIndex cell = grid->model()->index(0, 2);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("x*2");
    // While a cell editor has the focus, F5 goes to the editor and does not redraw.
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(Redraws(), 2) << "F5 stays in the cell";

    const std::string path = folder.file("cell.mvr");
    // The scripted save dialog answers with this path.
    dialogs.fileAnswers = {path};
    // Ctrl+S from the editor must end the edit first, so that the saved record holds the edited
    // expression.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(app->document().record.size(), 1u);
    EXPECT_EQ(app->document().record.entry(1).expression, "x*2");
    EXPECT_EQ(KindOf(path), 'D') << "saved after the edit ended";
}

TEST_F(CanvasViewTest, AFirstStartLeavesTheCanvasCentreAndBothArrowsInView) {
    ToolWindows& windows = *window().toolWindows();
    // On the smaller screen the design window, as wide as its eight captions, reaches into the
    // middle third from the left; the middle fifth stays clear.
    const struct {
        QSize screen;
        int centreShare;
    } screens[] = {{{1366, 768}, 5}, {{1920, 1080}, 3}};
    for (const auto& [screen, share] : screens) {
        SCOPED_TRACE(screen.width());
        window().setGeometry(QRect(QPoint(0, 0), screen));
        QCoreApplication::processEvents();
        windows.placeAround(window());
        const QRect canvasArea(canvas().mapToGlobal(QPoint(0, 0)), canvas().size());
        const QPoint centre = canvasArea.center();
        // The area at the centre is the canvas size divided by the share: a fifth on the smaller
        // screen, a third on the larger one.
        const QSize centreSize = canvasArea.size() / share;
        const QRect mustShow[] = {
            QRect(centre - QPoint(centreSize.width() / 2, centreSize.height() / 2), centreSize),
            // The x axis's arrow at the right edge, the y axis's at the top.
            QRect(canvasArea.right() - 30, centre.y() - 15, 31, 30),
            QRect(centre.x() - 15, canvasArea.top(), 30, 30),
        };
        // No tool window's frame may cover the centre area or either arrow area.
        for (ToolWindow* tool : windows.modalOrder())
            for (const QRect& area : mustShow)
                EXPECT_FALSE(tool->frameGeometry().intersects(area))
                    << tool->windowTitle().toStdString();
    }
}

TEST_F(CanvasViewTest, TheDesignWindowShowsAllEightTabCaptions) {
    auto* tabs = window().toolWindows()->design().findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    // Index 7 is the last of the eight tabs. Its rectangle lying inside the tab bar means its
    // caption is not cut off.
    const QRect last = tabs->tabBar()->tabRect(7);
    EXPECT_LE(last.right(), tabs->tabBar()->width());
    EXPECT_TRUE(tabs->tabBar()->rect().contains(last));
}

TEST_F(CanvasViewTest, DockingPutsTheWindowsAroundTheCanvasAndTheLayoutIsRemembered) {
    QAction* dock = window().viewActions().dockToolWindows;
    EXPECT_FALSE(dock->isChecked());
    ToolWindows& windows = *window().toolWindows();
    // The design window is hidden before docking to check that docking keeps it hidden.
    window().viewActions().design->trigger(); // hidden
    dock->trigger();
    EXPECT_TRUE(windows.isDocked());
    QCoreApplication::processEvents();
    const QList<QDockWidget*> docks = window().findChildren<QDockWidget*>();
    ASSERT_EQ(docks.size(), 5);
    EXPECT_NE(qobject_cast<QDockWidget*>(windows.tools().parentWidget()), nullptr);
    EXPECT_FALSE(windows.design().isVisible());
    EXPECT_TRUE(windows.drawingRecord().isVisible());
    EXPECT_LT(canvas().width(), window().width()) << "the canvas takes the space left";
    // The canvas's picture is resized to match the widget's smaller size.
    EXPECT_EQ(QSize(app->canvas().width(), app->canvas().height()), canvas().size());

    window().viewActions().design->trigger();
    EXPECT_TRUE(windows.design().isVisible());
    // Hidden again, so that the layout saved on close has the design window hidden.
    window().viewActions().design->trigger();

    // Closing keeps the layout for the next start.
    window().close();
    app.reset();
    Start();
    MainWindow& next = app->mainWindow();
    EXPECT_TRUE(next.viewActions().dockToolWindows->isChecked());
    EXPECT_TRUE(next.toolWindows()->isDocked());
    EXPECT_FALSE(next.viewActions().design->isChecked());
    EXPECT_TRUE(next.toolWindows()->design().isHidden());

    // Resetting the layout shows the design window again.
    next.viewActions().resetLayout->trigger();
    EXPECT_TRUE(next.viewActions().design->isChecked());
    EXPECT_FALSE(next.toolWindows()->design().isHidden());

    // Undocking removes every dock and turns the tool windows back into visible top-level windows.
    next.viewActions().dockToolWindows->trigger();
    EXPECT_FALSE(next.toolWindows()->isDocked());
    EXPECT_TRUE(next.findChildren<QDockWidget*>().isEmpty());
    EXPECT_TRUE(next.toolWindows()->tools().isWindow());
    EXPECT_TRUE(next.toolWindows()->tools().isVisible());
}

TEST_F(CanvasViewTest, FloatingPlacesAndSizesAreRememberedPerUser) {
    ToolWindows& windows = *window().toolWindows();
    windows.colourSelection().move(333, 222);
    // Hides the tools window, so the next start must remember that it is hidden as well as where
    // the colours window is.
    window().viewActions().tools->trigger();
    const QPoint moved = windows.colourSelection().pos();
    window().close();
    app.reset();
    Start();
    ToolWindows& next = *app->mainWindow().toolWindows();
    EXPECT_EQ(next.colourSelection().pos(), moved);
    EXPECT_TRUE(next.tools().isHidden());
    EXPECT_FALSE(app->mainWindow().viewActions().tools->isChecked());
}

} // namespace
} // namespace mivaro::testing
