/*
 * Drives the main window of a started application through its menus, tool windows, canvas and help
 * actions, and checks what each of them changes in the document, on the canvas and in the status
 * bar. Each test gets a fresh application from the ShellTest fixture, whose scripted dialogs
 * record message boxes instead of showing them. A modal window blocks inside trigger(), so tests
 * that open one first queue a zero-delay QTimer. That timer fires inside the modal loop, inspects
 * QApplication::activeModalWidget() and closes the window, which lets trigger() return. Settle
 * pins the window at 600 by 400 before tests that read pixels or click at fixed coordinates.
 */
#include "shell/MainWindow.h"

#include "ShellFixture.h"
#include "record/DrawingRecordWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"
#include "shell/GuideWindow.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/FunctionPage.h"
#include "tools/TextTool.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

namespace mivaro::testing {
namespace {

class MainWindowTest : public ShellTest {
protected:
    // Starting in the constructor means every test of this fixture runs against a live
    // application, which window() then reaches.
    MainWindowTest() { Start(); }
    MainWindow& window() { return app->mainWindow(); }
    // A fixed size, so that no late resize of the maximised window moves the picture.
    void Settle() {
        // showNormal leaves the maximised state first, otherwise the resize would not take;
        // processEvents lets the layout and canvas follow the new size before the test draws or
        // clicks.
        window().showNormal();
        window().resize(600, 400);
        QCoreApplication::processEvents();
    }
    // Appends count copies of one figure entry straight to the record, bypassing the design pages,
    // so Draw has something to paint.
    void AddEntries(int count) {
        for (int i = 0; i < count; ++i)
            app->document().record.append(
                {"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f});
    }
};

// Flattens a menu's actions to their texts, writing a separator as "-", so that a whole menu
// compares as a single list.
QStringList MenuTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(MainWindowTest, TheMenuBarHoldsEveryMenuAndItem) {
    const QList<QAction*> menus = window().menuBar()->actions();
    // ASSERT stops here on a wrong count, because the loop below indexes expected by each menu's
    // position.
    ASSERT_EQ(menus.size(), 7);
    // Each list starts with the menu's own title and then gives its items in order.
    const std::vector<QStringList> expected = {
        {"文件(&F)", "新建(&N)", "打开(&O)...", "保存(&S)", "另存为(&A)...", "保存为模板(&T)...",
         "保存图像(&I)...", "导出图像(&X)…", "打印(&P)…", "-", "退出(&E)"},
        {"编辑(&E)", "撤销(&U)", "重做(&R)"},
        {"绘图(&D)", "绘图(&D)", "重新绘制(&L)", "清除(&C)"},
        {"视图(&V)", "工具窗口", "颜色选择窗口", "常规选项窗口", "设计窗口", "绘图记录窗口", "-",
         "放大", "缩小", "原始大小", "-", "重置窗口布局", "停靠工具窗口", "-", "在间断处断开曲线",
         "语言", "跟踪曲线"},
        {"编辑库(&U)", "编辑函数库(&E)", "-", "编辑图片库(&T)"},
        {"分析(&A)", "零点", "极值", "与…的交点", "积分…"},
        {"帮助(&H)", "使用指南(&U)", "-", "关于(&A)..."},
    };
    for (qsizetype i = 0; i < menus.size(); ++i)
        EXPECT_EQ(QStringList{menus[i]->text()} + MenuTexts(menus[i]->menu()->actions()),
                  expected[std::size_t(i)]);
}

TEST_F(MainWindowTest, ViewItemsAndCloseBoxesShowAndHideTheToolWindows) {
    ToolWindows& windows = *window().toolWindows();
    const ViewActions& view = window().viewActions();
    struct Pair {
        QAction* item;
        QWidget* window;
    };
    for (const Pair& p : {Pair{view.tools, &windows.tools()},
                          Pair{view.colourSelection, &windows.colourSelection()},
                          Pair{view.generalOptions, &windows.generalOptions()},
                          Pair{view.design, &windows.design()},
                          Pair{view.drawingRecord, &windows.drawingRecord()}}) {
        SCOPED_TRACE(p.item->text().toStdString());
        // Each tool window starts shown and checked, so the first trigger hides it and the second
        // brings it back.
        p.item->trigger();
        EXPECT_FALSE(p.item->isChecked());
        EXPECT_FALSE(p.window->isVisible());
        p.item->trigger();
        EXPECT_TRUE(p.item->isChecked());
        EXPECT_TRUE(p.window->isVisible());

        // A QPointer becomes null if its widget is deleted, so it tells whether closing destroyed
        // the window rather than only hiding it.
        const QPointer<QWidget> alive(p.window);
        // close() returns false, yet the window must end up hidden and its View item unchecked, so
        // the close box acts as a hide that keeps the window alive.
        EXPECT_FALSE(p.window->close());
        QCoreApplication::processEvents();
        ASSERT_TRUE(alive);
        EXPECT_FALSE(p.window->isVisible());
        EXPECT_FALSE(p.item->isChecked());
        // Triggering the now unchecked item shows the window again, so the item and the window
        // stayed in step after the close.
        p.item->trigger();
        EXPECT_TRUE(p.window->isVisible());
    }
}

// Records the order in which the watched windows become disabled and enabled.
class EnabledLog final : public QObject {
public:
    QStringList entries;

protected:
    // Logs only EnabledChange events, as "-" plus the title when the widget has just been disabled
    // and "+" when it has been enabled; returning false passes every event on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* widget = static_cast<QWidget*>(watched);
            entries << (widget->isEnabled() ? "+" : "-") + widget->windowTitle();
        }
        return false;
    }
};

TEST_F(MainWindowTest, AModalWindowDisablesTheToolWindowsInOrderWhileOpen) {
    EnabledLog log;
    // Filters go on every window in modalOrder, so the log shows which windows the About window
    // touches and in what sequence.
    for (ToolWindow* tool : window().toolWindows()->modalOrder())
        tool->installEventFilter(&log);

    QStringList seenWhileOpen;
    // Runs inside the About window's modal loop, which the trigger below starts; it copies the log
    // at that moment, then clicks the window's button to end the loop.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        // The About window has no parent widget, which makes it a top-level window rather than a
        // child of the main window.
        EXPECT_EQ(about->parentWidget(), nullptr);
        seenWhileOpen = log.entries;
        QPushButton* close = about->findChild<QPushButton*>();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("关闭"));
        close->click();
    });
    window().actions().about->trigger();

    // The expected log disables every window in modalOrder and then enables them again in the same
    // order, not in reverse.
    const QStringList order = {"工具", "颜色选择", "常规选项", "设计", "绘图记录"};
    QStringList disabled, enabled;
    for (const QString& title : order) {
        disabled << "-" + title;
        enabled << "+" + title;
    }
    // While the About window was open, only the disabling half had happened.
    EXPECT_EQ(seenWhileOpen, disabled);
    EXPECT_EQ(log.entries, disabled + enabled);
}

TEST_F(MainWindowTest, TheLibraryItemsOpenTheirWindowsModallyOwnedByTheMainWindow) {
    const MainWindowActions& actions = window().actions();
    for (QAction* item : {actions.editFunctionLibrary, actions.editPictureLibrary}) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->isEnabled());
        QString caption;
        bool toolWindowsDisabled = false;
        // Fires inside the library window's modal loop: it records the caption and whether the
        // tool windows were disabled, then presses the button named closeButton.
        QTimer::singleShot(0, [&] {
            QWidget* open = QApplication::activeModalWidget();
            ASSERT_NE(open, nullptr);
            caption = open->windowTitle();
            // Unlike the About window, each library window takes the main window as its parent.
            EXPECT_EQ(open->parentWidget(), &window());
            toolWindowsDisabled = true;
            // The && keeps toolWindowsDisabled true only if no window in modalOrder is enabled.
            for (ToolWindow* tool : window().toolWindows()->modalOrder())
                toolWindowsDisabled = toolWindowsDisabled && !tool->isEnabled();
            QPushButton* close = open->findChild<QPushButton*>(QStringLiteral("closeButton"));
            ASSERT_NE(close, nullptr);
            close->click();
        });
        item->trigger();
        EXPECT_TRUE(toolWindowsDisabled);
        // Once the library window has closed, the design window is enabled again.
        EXPECT_TRUE(window().toolWindows()->design().isEnabled());
        EXPECT_EQ(caption, item == actions.editFunctionLibrary ? "函数处理" : "图片库编辑");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, TheCanvasFillsTheClientAreaAndKeepsItsPictureWhenGrowing) {
    // The window is sized here instead of through Settle, because this test grows it itself.
    window().showNormal();
    window().resize(800, 600);
    QCoreApplication::processEvents();
    CanvasWidget& canvasWidget = window().canvasWidget();
    // The canvas image and its widget have the same size, span the window's full width and fill
    // exactly the space between the menu bar and the status bar; the +1 turns QRect's inclusive
    // bottom into the next row.
    EXPECT_EQ(QSize(app->canvas().width(), app->canvas().height()), canvasWidget.size());
    EXPECT_EQ(canvasWidget.width(), window().width());
    EXPECT_EQ(canvasWidget.geometry().top(), window().menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(canvasWidget.geometry().bottom() + 1, window().statusBar()->geometry().top());

    // The line from (10,10) to (20,10) passes through (15,10), which must still hold the pen
    // colour after the canvas grows to 1000 by 700, so growing keeps the old picture instead of
    // clearing it.
    app->canvas().setPenColour(0x0000FF);
    app->canvas().line(10, 10, 20, 10);
    window().resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(QSize(app->canvas().width(), app->canvas().height()), canvasWidget.size());
    EXPECT_EQ(canvasWidget.width(), 1000);
    EXPECT_EQ(app->canvas().pixel(15, 10), 0x0000FF);
    // The status bar's detail part keeps a width of 200 at the new size.
    EXPECT_EQ(window().statusDetail().width(), 200);
}

TEST_F(MainWindowTest, DrawPaintsTheAxesAndTheRecord) {
    Settle();
    AddEntries(1);
    window().actions().draw->trigger();
    EXPECT_TRUE(app->state().canvasHasImage);
    // The x axis runs through the canvas centre, so the point 30 pixels right of centre is 0 after
    // Draw and 0xFFFFFF after Clear.
    const int centreX = app->canvas().width() / 2;
    const int centreY = app->canvas().height() / 2;
    EXPECT_EQ(app->canvas().pixel(centreX + 30, centreY), 0) << "the x axis";
    EXPECT_TRUE(dialogs.messages.empty());

    window().actions().clear->trigger();
    EXPECT_FALSE(app->state().canvasHasImage);
    EXPECT_EQ(app->canvas().pixel(centreX + 30, centreY), 0xFFFFFF);
}

TEST_F(MainWindowTest, DrawOverATransformedPictureAsksAboutColoursAndDrawsEitherWay) {
    AddEntries(1);
    // Both answers are tried: Yes must open the colour change window before drawing and No must
    // draw without it; either way exactly one question is asked and the Draw clears
    // transformChanged.
    for (MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
        // Setting both flags by hand reproduces a picture on the canvas followed by a change of
        // transform, the case in which Draw asks.
        app->state().canvasHasImage = true;
        app->state().transformChanged = true;
        // A fresh ScriptedDialogs empties the recorded messages before this round's single answer
        // is queued.
        dialogs = ScriptedDialogs();
        dialogs.answers = {answer};
        bool colourChangeOpened = false;
        if (answer == MessageResult::Yes)
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                colourChangeOpened = qobject_cast<ColourChangeWindow*>(modal) != nullptr;
                if (modal)
                    modal->close();
            });
        window().actions().draw->trigger();
        EXPECT_EQ(colourChangeOpened, answer == MessageResult::Yes);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "画布上有图像，是否要更改颜色后绘制。");
        EXPECT_EQ(dialogs.messages[0].caption, "询问");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
        EXPECT_FALSE(app->state().transformChanged) << "drawn";
    }

    // Redraw with transformChanged still set asks nothing, yet it clears the flag as well.
    app->state().transformChanged = true;
    dialogs = ScriptedDialogs();
    window().actions().redraw->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << "Redraw starts from a clear canvas";
    EXPECT_FALSE(app->state().transformChanged);
}

TEST_F(MainWindowTest, EscCancelsARunningDrawAndOtherInputWaits) {
    // Fifty entries and an input interval of 0 keep the Draw running while it takes in pending
    // input, so the events posted below arrive in the middle of it.
    AddEntries(50);
    app->draws().setInputInterval(0);
    CanvasWidget& canvas = window().canvasWidget();
    // Delivered by the first look at input inside the Draw.
    QCoreApplication::postEvent(&canvas,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    // Alt+F is posted to the menu bar; the test later expects no active popup, so the menu does
    // not open during the Draw.
    QCoreApplication::postEvent(window().menuBar(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier));
    // Escape is posted last, after the plain key and the menu shortcut.
    QCoreApplication::postEvent(&canvas,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    bool closedDuringDraw = false;
    // Asking the main window to close during the Draw must be refused: close() returns false and
    // the window stays visible.
    QTimer::singleShot(0, [&] { closedDuringDraw = window().close(); });
    app->draws().Draw();
    // Once Draw returns, the status line reports the cancellation and the controller is no longer
    // drawing.
    EXPECT_EQ(window().statusText().text(), QStringLiteral("绘图已取消。"));
    EXPECT_FALSE(app->draws().isDrawing());
    EXPECT_FALSE(closedDuringDraw);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowTest, TheProgressCountsTheEntryBeingDrawn) {
    // Entries long enough to be asked about while they are drawn.
    for (int i = 0; i < 5; ++i)
        app->document().record.append(
            {"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "(0,100)", 0.001f});
    app->draws().setInputInterval(0);
    QStringList shown;
    QTimer watch;
    watch.setInterval(0);
    // The zero-interval timer samples the status text each time the event loop runs during the
    // Draw, and logs a non-empty text only when it differs from the last one logged.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString text = window().statusText().text();
        if (!text.isEmpty() && (shown.isEmpty() || shown.back() != text))
            shown << text;
    });
    watch.start();
    app->draws().Draw();
    watch.stop();
    // Five entries must give the counts 1/5 to 5/5 in order with no other text between them, so
    // each entry's number shows while that entry is drawn.
    QStringList expected;
    for (int entry = 1; entry <= 5; ++entry)
        expected << QStringLiteral("正在绘图（%1/5），按 Esc 键取消……").arg(entry);
    EXPECT_EQ(shown, expected);
}

TEST_F(MainWindowTest, TheToolbarTurnsTheDesignWindowFromTheFunctionToolAtStart) {
    ToolWindows& windows = *window().toolWindows();
    // At start the add-function tool is current, its button is checked and the design window is on
    // its function page.
    EXPECT_EQ(app->state().currentTool, ToolKind::AddFunction);
    EXPECT_TRUE(windows.tools().toolButton(ToolKind::AddFunction).isChecked());
    EXPECT_EQ(windows.design().currentPage(), DesignPage::Function);

    windows.tools().toolButton(ToolKind::Fill).trigger();
    EXPECT_EQ(app->state().currentTool, ToolKind::Fill);
    // Choosing Fill turns the design window to its stroke sizes page.
    EXPECT_EQ(windows.design().currentPage(), DesignPage::StrokeSizes);
}

TEST_F(MainWindowTest, CanvasClicksReachTheToolsAndTheirEntriesTheRecord) {
    Settle();
    CanvasWidget& canvas = window().canvasWidget();
    ToolWindows& windows = *window().toolWindows();
    windows.tools().toolButton(ToolKind::Fill).trigger();
    // A Fill click at (40,30) records one FILL entry holding the click point and #000000, and it
    // fills the white canvas so that even the corner (0,0) turns black.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_EQ(app->document().record.size(), 1u);
    EXPECT_EQ(app->document().record.entry(1).expression, "FILL(S,40,30,#000000)");
    EXPECT_EQ(app->canvas().pixel(0, 0), 0) << "the white canvas is filled black";
    EXPECT_TRUE(app->state().documentModified);

    // With direct entry on, a double click with the text tool places a line edit on the canvas at
    // (48,58), two pixels up and left of the click at (50,60).
    windows.design().textTool().setDirectEntry(true);
    windows.tools().toolButton(ToolKind::InsertText).trigger();
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, QPoint(50, 60));
    auto* box = canvas.findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->pos(), QPoint(48, 58));
}

TEST_F(MainWindowTest, TheFunctionPageListsTheLibraryAgainAfterItsWindowClosesWithClose) {
    auto* list = window().toolWindows()->design().functionPage().findChild<QComboBox*>(
        QStringLiteral("libraryFunction"));
    ASSERT_NE(list, nullptr);
    // With no library file yet in the run directory, the function library starts with only its
    // sample entry.
    ASSERT_EQ(list->count(), 1) << "a first start lists exactly the sample";
    EXPECT_EQ(list->itemText(0), "正比例函数");
    // Inside the library window's loop, newButton adds an entry and closeButton closes the window;
    // the list must then hold the new entry second, so it was filled again after the close.
    QTimer::singleShot(0, [] {
        QWidget* open = QApplication::activeModalWidget();
        ASSERT_NE(open, nullptr);
        open->findChild<QPushButton*>(QStringLiteral("newButton"))->click();
        open->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    window().actions().editFunctionLibrary->trigger();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "新函数");
}

TEST_F(MainWindowTest, TheEntryPagesAddThroughTheRecordWindowWithTheirTavelColumns) {
    DesignWindow& design = window().toolWindows()->design();
    // The function goes in with the coefficient text "2,a,3" and must be recorded as "a3xE" in the
    // Tavel form with the range "-".
    design.function().editCoefficients("2,a,3");
    design.function().add(); // "正比例函数", in the Tavel form
    ParametricPageRules& parametric = design.parametric();
    // In the Tavel form the parametric page joins the x and y texts with ";" into one expression,
    // and its constants text "5" lands in slot 10 of its column.
    parametric.chooseForm(ParametricPageRules::Tavel);
    parametric.editX("x9xE");
    parametric.editY("x8xE");
    parametric.editConstants("5");
    parametric.add();

    const Document& document = app->document();
    ASSERT_EQ(document.record.size(), 2u);
    EXPECT_EQ(document.record.entry(1),
              (DrawEntry{"a3xE", EntryType::Function, FormulaForm::Tavel, "-", 0.0f}));
    EXPECT_EQ(document.record.entry(2).expression, "x9xE;x8xE");
    // Each entry added in the Tavel form gets its own column, which at() reaches from 1 like the
    // record, and which names the entry it belongs to.
    ASSERT_EQ(document.tavel.size(), 2u);
    const TavelColumn& function = document.tavel.at(1);
    EXPECT_EQ(function.entryNumber, 1);
    EXPECT_EQ(function.coefficients[0], 2.0);
    EXPECT_EQ(function.coefficients[1], 0.0) << "a letter reads 0";
    EXPECT_EQ(function.coefficients[2], 3.0);
    const TavelColumn& curve = document.tavel.at(2);
    EXPECT_EQ(curve.entryNumber, 2);
    EXPECT_EQ(curve.coefficients[0], 0.0);
    EXPECT_EQ(curve.coefficients[10], 5.0) << "the constants start at slot A";
}

TEST_F(MainWindowTest, APictureIsDraggedOntoTheCanvasAndRecorded) {
    Settle();
    const std::string path = folder.file("tile.png");
    // A 4 by 4 red PNG is saved in the test folder and handed to the picture page through the
    // scripted file dialog.
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.save(QString::fromStdString(path));
    ToolWindows& windows = *window().toolWindows();
    dialogs.fileAnswers = {path};
    windows.design().picture().browseFiles();
    windows.tools().toolButton(ToolKind::AddPicture).trigger();

    CanvasWidget& canvas = window().canvasWidget();
    QWidget* box = canvas.findChild<QWidget*>(QStringLiteral("PlacementBox"));
    ASSERT_NE(box, nullptr);
    // Dragging from (60,40) to (20,70) shows a box spanning both corners, normalised to the
    // top-left corner (20,40) with size 40 by 30, whichever way the drag runs.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(&canvas, QPoint(20, 70));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), QRect(20, 40, 40, 30));
    // Releasing hides the box and records an IMAGE entry with the path, left, top, width and
    // height; (40,55) lies inside that rectangle and already shows the picture's red, stored as
    // 0x0000FF.
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(20, 70));
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(app->document().record.size(), 1u);
    EXPECT_EQ(app->document().record.entry(1).expression, "IMAGE(" + path + ",S,20,40,40,30,)");
    EXPECT_EQ(app->canvas().pixel(40, 55), 0x0000FF) << "drawn at once";
    EXPECT_TRUE(app->state().documentModified);
}

TEST_F(MainWindowTest, ExitEndsTheEventLoop) {
    // Exit is triggered once exec() has started the event loop; exec() returning 0 shows that Exit
    // ended the loop normally.
    QTimer::singleShot(0, [&] { window().actions().exit->trigger(); });
    // Only a safety net: a loop that Exit failed to end is stopped with another code.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Receives the URLs the program asks the desktop to open.
class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // setUrlHandler names this slot by a string, so it has to stay a slot under Q_OBJECT; the .moc
    // include at the end of the file builds its meta-object.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(MainWindowTest, HelpOpensTheUserGuideInTheBrowser) {
    UrlCatcher catcher;
    // Sending file URLs to the catcher lets the test see which URL help asks for, without
    // launching anything.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    window().actions().help->trigger();
    // The handler is removed before the checks so that nothing later sends URLs to the catcher
    // after it is destroyed.
    QDesktopServices::unsetUrlHandler("file");
    // No guide file has been written here, yet help still asks for help/index.html under the run
    // directory.
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(
                                QString::fromStdString(RunDirectory() + "/help/index.html"))});
}

// F1 always answers: when no browser takes the guide, it shows in a window of the program's own.
TEST_F(MainWindowTest, HelpWithoutABrowserShowsTheGuideInAWindowOfItsOwn) {
    // The offscreen platform has no browser to hand the page to.
    const std::string page = RunDirectory() + "/help/index.html";
    // The page is written into the run directory so that the program's own window has something to
    // show.
    std::filesystem::create_directories(RunDirectory() + "/help");
    std::ofstream(page) << "<html><body><h1>使用指南</h1><p>第一章</p></body></html>";
    window().actions().help->trigger();
    auto* guide = window().findChild<GuideWindow*>(QStringLiteral("guideWindow"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->browser().source(), QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_TRUE(guide->browser().toPlainText().contains("第一章"));
    EXPECT_TRUE(dialogs.messages.empty());

    // Closing hides the guide; the next trigger must show it again without adding a second
    // GuideWindow child.
    guide->close();
    window().actions().help->trigger();
    EXPECT_EQ(window().findChildren<GuideWindow*>().size(), 1) << "one window, shown again";
    EXPECT_TRUE(guide->isVisible());
}

// A desktop's opener that ends with an error (xdg-open without a browser) counts as failed;
// one that ends well, or still runs a browser, does not.
TEST(GuideLaunchTest, AnOpenerThatEndsWithAnErrorFails) {
    // xdg-open without a browser may ask on its input, finds nothing there and ends with 3.
    TemporaryFolder folder;
    const std::string asking = folder.file("asking-opener");
    std::ofstream(asking) << "#!/bin/sh\nread answer\nexit 3\n";
    // owner_all makes the script executable, so it can be run as the opener.
    std::filesystem::permissions(asking, std::filesystem::perms::owner_all);
    // false ends with 1, true with 0, the missing path cannot start, and the script ends with 3;
    // only true's clean end counts as success.
    for (const auto& [program, fails] : {std::pair<std::string, bool>{"false", true},
                                         {"true", false},
                                         {"/nonexistent/xdg-open", true},
                                         {asking, true}}) {
        SCOPED_TRACE(program);
        bool failed = false;
        // ProgramGuideLaunch takes the opener's path and returns a launcher, which is called here
        // with a page path and a callback to run on failure.
        ProgramGuideLaunch(QString::fromStdString(program))("/tmp/guide.html",
                                                            [&failed] { failed = true; });
        // The opener's process belongs to the application until it has ended and said so.
        for (QProcess* process : QCoreApplication::instance()->findChildren<QProcess*>())
            process->waitForFinished(20000);
        // Delivering the deferred deletions now destroys any QProcess queued for deletion, so the
        // check below can expect no QProcess left under the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(failed, fails);
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    }
}

TEST_F(MainWindowTest, HelpOpensTheGuideInTheInterfacesLanguageOrElseTheChineseOne) {
    const std::string chinese = RunDirectory() + "/help/index.html";
    const std::string english = RunDirectory() + "/help/en/index.html";
    const QLocale before;
    // The old default locale is kept and restored before the checks; meanwhile an English
    // interface locale is the default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    // The first request comes before help/en exists and falls back to help/index.html; the second
    // comes after help/en/index.html is written and opens the English page.
    window().actions().help->trigger();
    std::filesystem::create_directories(RunDirectory() + "/help/en");
    std::ofstream(english) << "<html></html>";
    window().actions().help->trigger();
    QDesktopServices::unsetUrlHandler("file");
    QLocale::setDefault(before);
    EXPECT_EQ(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(chinese)),
                                         QUrl::fromLocalFile(QString::fromStdString(english))}));
}

} // namespace
} // namespace mivaro::testing

#include "MainWindowTest.moc"
