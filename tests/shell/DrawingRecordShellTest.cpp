/*
 * Drives the drawing record window as a user would, through its grids and buttons, on a program
 * started from a normal template that holds the defaults. Edit commits one cell through the begin,
 * set and end edit sequence. Shown and AllShown flatten every cell of the record, variables and
 * tavel grids, so whole screens can be compared. Click presses a button found by its object name.
 * The tests cover a typed document that saves, reopens and renders the same as a command-line
 * render; the draw button and erasing; the settings window's modality; and a tool adding its entry
 * through the grid.
 */
#include "ShellFixture.h"
#include "app/cli/CliCommands.h"
#include "record/DrawingRecordWindow.h"
#include "record/GridModel.h"
#include "settings/AdvancedSettingsWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"
#include "shell/ToolWindows.h"
#include "support/CliRun.h"
#include "tools/ToolsWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace mivaro::testing {
namespace {

using Texts = std::vector<std::string>;

// The program started on a normal template with the built-in defaults, so New has one to read.
class DrawingRecordShellTest : public ShellTest {
protected:
    // The template is written before Start so that the program, and New later on, read these
    // defaults.
    DrawingRecordShellTest() {
        WriteDocumentFile(NormalTemplate(), DefaultDocument(), DocumentKind::Template);
        Start();
    }

    DrawingRecordWindow& Window() { return app->mainWindow().toolWindows()->drawingRecord(); }
    DrawingRecordGrids& Grids() { return Window().grids(); }
    // All three calls are needed to commit one cell, so tests change the record only through them,
    // as typing does.
    static void Edit(GridRules& grid, int line, int field, const std::string& text) {
        grid.beginEdit(line, field);
        grid.setEditText(text);
        grid.endEdit();
    }
    // Every cell of every grid, as the user sees them.
    static Texts Shown(const GridRules& grid) {
        Texts texts;
        // Lines count from 1 to lineCount inclusive and fields from 0, and the flattening goes
        // line by line.
        for (int line = 1; line <= grid.lineCount(); ++line)
            for (int field = 0; field < grid.fieldCount(); ++field)
                texts.push_back(grid.text(line, field));
        return texts;
    }
    std::vector<Texts> AllShown() {
        // Always in the order record, variables, tavel, so two results compare grid for grid.
        return {Shown(Grids().record), Shown(Grids().variables), Shown(Grids().tavel)};
    }
    void Click(const char* button) {
        auto* found = Window().findChild<QPushButton*>(QString::fromLatin1(button));
        // An ASSERT here returns only from Click, so a missing button fails the test without
        // stopping the caller's later steps.
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
};

TEST_F(DrawingRecordShellTest, EntriesTypedInTheGridsSaveReopenAndDrawTheSame) {
    RecordGridRules& record = Grids().record;
    Edit(record, 1, ExpressionField, "x^2/4");
    record.addLine();
    // The type is typed as its number, the same number the labels such as "1-函数" begin with.
    Edit(record, 2, TypeField, "3");
    Edit(record, 2, ExpressionField, "cos(t)*3;sin(t)*2");
    Edit(record, 2, DomainField, "[0,6.3]");
    Edit(record, 2, SpanField, "0.1");
    Edit(Grids().tavel, 1, 1, "0.5");
    record.addLine();
    Edit(record, 3, FormField, "2");
    Edit(record, 3, ExpressionField, "a3xE");
    record.addLine();
    Edit(record, 4, TypeField, "2");
    Edit(record, 4, ExpressionField, "BOX(M,-2,-1,2,1,F)");
    Edit(Grids().variables, 1, NameField, "k");
    Edit(Grids().variables, 1, ValueField, "2");
    record.addLine();
    Edit(record, 5, ExpressionField, "k*x");
    Edit(record, 5, DomainField, "[-3,3]");
    ASSERT_EQ(app->document().record.size(), 5u);
    EXPECT_TRUE(app->state().documentModified);

    const std::string path = folder.file("typed.mvr");
    dialogs.fileAnswers = {path};
    app->fileCommands().SaveAs();
    ASSERT_EQ(KindOf(path), 'D');
    // The cells and the document are captured after saving, so the reopened file can be compared
    // with exactly what was saved.
    const std::vector<Texts> shown = AllShown();
    const Document saved = app->document();

    app->fileCommands().New();
    // After New only one line remains, with the template's default labels and empty expression,
    // domain and span.
    EXPECT_EQ(Shown(Grids().record), (Texts{"1", "1-函数", "1-普通式", "", "", ""}));
    EXPECT_EQ(Shown(Grids().tavel)[0], "数据");

    dialogs.fileAnswers = {path};
    app->fileCommands().Open();
    EXPECT_EQ(app->document(), saved);
    EXPECT_EQ(AllShown(), shown);
    EXPECT_FALSE(app->state().documentModified);

    app->draws().Redraw();
    const QImage& canvas = app->canvas().image();
    const std::string picture = folder.file("typed.png");
    // The saved file is rendered through the command line at the canvas's own size. Both images
    // are converted to RGB32 before comparing, so only the pixels are compared and not the
    // formats.
    const CliRun run = RunCliInProcess(
        {"render", path, "--size",
         std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()), "--out", picture});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage rendered(QString::fromStdString(picture));
    EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32),
              canvas.convertToFormat(QImage::Format_RGB32));
}

TEST_F(DrawingRecordShellTest, DrawButtonDrawsOrRedrawsAndShowsTheDefaultsDrawWroteBack) {
    Edit(Grids().record, 1, TypeField, "3");
    Edit(Grids().record, 1, ExpressionField, "cos(t);sin(t)");
    auto* view = Window().findChild<QTableView*>(QStringLiteral("recordGrid"));
    ASSERT_NE(view, nullptr);
    // Counts dataChanged signals from the record view's model, to show that the grid repaints
    // after Draw writes back.
    QSignalSpy changes(view->model(), &QAbstractItemModel::dataChanged);

    Click("drawButton");
    EXPECT_TRUE(app->state().canvasHasImage);
    // Draw filled the empty domain and span of the parametric entry with (0,100) and 0.1.
    EXPECT_EQ(Grids().record.text(1, DomainField), "(0,100)");
    EXPECT_EQ(Grids().record.text(1, SpanField), "0.1");
    EXPECT_GE(changes.count(), 1) << "the grid repaints cells 4 and 5 at once";

    // Erasing on redraw: the canvas is cleared first.
    QImage& image = const_cast<QImage&>(app->canvas().image());
    image.setPixel(1, 1, qRgb(1, 2, 3));
    Click("drawButton");
    EXPECT_EQ(app->canvas().image().pixel(1, 1), qRgb(1, 2, 3)) << "Draw paints over the picture";
    // With eraseOnRedraw set, the next Draw clears the canvas first, so the marker is gone.
    app->document().settings.eraseOnRedraw = true;
    Click("drawButton");
    EXPECT_NE(app->canvas().image().pixel(1, 1), qRgb(1, 2, 3));
}

TEST_F(DrawingRecordShellTest, SettingsOpensTheAdvancedSettingsTheModalWay) {
    bool opened = false;
    bool recordEnabled = true;
    QWidget* owner = &app->mainWindow();
    // The zero-delay timer fires inside the modal event loop that Click starts. It records the
    // window's title, parent and the record window's state while the window is open, then rejects
    // it so Click can return. An ASSERT inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<AdvancedSettingsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        opened = settings->windowTitle() == "高级设置";
        owner = settings->parentWidget();
        recordEnabled = Window().isEnabled();
        settings->reject();
    });
    Click("settingsButton");
    EXPECT_TRUE(opened);
    // The settings window has no parent widget.
    EXPECT_EQ(owner, nullptr);
    EXPECT_FALSE(recordEnabled) << "the tool windows are disabled while it is open";
    // Closing the window enables the tool windows again.
    EXPECT_TRUE(Window().isEnabled());
}

TEST_F(DrawingRecordShellTest, TheToolsAddTheirEntriesThroughTheRecordGrid) {
    // The window is shown, sized and given its events before the click, so the canvas has a size
    // and the click position falls on it.
    app->mainWindow().showNormal();
    app->mainWindow().resize(600, 400);
    QCoreApplication::processEvents();
    ToolWindows& windows = *app->mainWindow().toolWindows();
    windows.tools().toolButton(ToolKind::Fill).trigger();
    QTest::mouseClick(&app->mainWindow().canvasWidget(), Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_EQ(app->document().record.size(), 1u);
    // The click point (40,30) becomes the FILL command's coordinates, and the entry goes into the
    // record as a figure line.
    EXPECT_EQ(Shown(Grids().record),
              (Texts{"1", "2-几何图形", "", "FILL(S,40,30,#000000)", "", ""}));
}

} // namespace
} // namespace mivaro::testing
