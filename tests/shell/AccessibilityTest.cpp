/*
 * Checks, using Qt's accessibility interfaces and simulated keys, that every window of the program
 * can be used by a screen reader and without a mouse. ForEveryWindow shows each main, tool,
 * settings, dialog and library window, one at a time, and hands it to a check. One test walks each
 * window's accessible tree for focusable controls with no name. Another drives Tab round each
 * window and checks that the stops come in reading order. Further tests work the tool buttons and
 * the drawing record by keys alone, and compare the canvas's accessible description with
 * CanvasDescription after a draw, a zoom and a resize. Unnamed and TabRound return messages or
 * stops instead of asserting, so each failure can carry the window's name.
 */
#include "ShellFixture.h"
#include "analysis/AnalysisWindow.h"
#include "library/LibraryWindows.h"
#include "platform/FontColourDialog.h"
#include "platform/PosixFileStore.h"
#include "record/DrawingRecordWindow.h"
#include "record/GridModel.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/CanvasDescription.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"
#include "shell/ExportDialog.h"
#include "shell/GuideWindow.h"
#include "shell/ToolWindows.h"
#include "support/ScriptedModalHost.h"
#include "tools/DesignWindow.h"
#include "tools/InPlaceTextBox.h"
#include "tools/ToolsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace mivaro::testing {
namespace {

// Roles whose name is their content: an empty cell or list line is still described by its
// column or list, so only the controls around them must be named.
bool NamedByContent(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Cell:
    case QAccessible::Row:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
        return true;
    default:
        return false;
    }
}

// Builds a message from the control's class and object name, the first ancestor that has an object
// name, and the role number in hexadecimal.
QString Describe(QAccessibleInterface& control) {
    QString where;
    if (QObject* object = control.object())
        where = QString::fromLatin1(object->metaObject()->className()) + " '" +
                object->objectName() + "'";
    // Only the nearest named ancestor is added: the walk breaks there, or ends at the top of the
    // tree.
    for (QAccessibleInterface* parent = control.parent(); parent && where.size() < 400;
         parent = parent->parent())
        if (QObject* object = parent->object(); object && !object->objectName().isEmpty()) {
            where += " in '" + object->objectName() + "'";
            break;
        }
    return where + " role " + QString::number(int(control.role()), 16);
}

void CollectUnnamed(QAccessibleInterface& control, QStringList& unnamed) {
    const QAccessible::State state = control.state();
    // An invisible control ends the descent, so nothing under it is reported, such as the controls
    // of hidden design pages.
    if (state.invisible)
        return;
    // A name made only of spaces counts as missing because of the trim. Cells, rows, items and
    // headers are exempt even when they are empty.
    if (state.focusable && !NamedByContent(control.role()) &&
        control.text(QAccessible::Name).trimmed().isEmpty())
        unnamed << Describe(control);
    for (int i = 0; i < control.childCount(); ++i)
        if (QAccessibleInterface* child = control.child(i))
            CollectUnnamed(*child, unnamed);
}

// Every focusable control of `window` and its visible children that a screen reader could
// not name.
QStringList Unnamed(QWidget& window) {
    QStringList unnamed;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    // Without an interface nothing could be walked, so a message is returned to make the window's
    // expectation fail instead of passing with an empty list.
    if (!root)
        return {"no accessible interface for " + window.objectName()};
    CollectUnnamed(*root, unnamed);
    return unnamed;
}

// One Tab stop: the widget that held the focus, and where it sits, kept for the reading-order
// comparison.
struct TabStop {
    QWidget* widget;
    QPoint place; // top left in the window
};

QString Describe(const TabStop& stop) {
    return QString::fromLatin1(stop.widget->metaObject()->className()) + " '" +
           stop.widget->objectName() + "' at " + QString::number(stop.place.x()) + "," +
           QString::number(stop.place.y());
}

// The controls Tab visits in `window`, once round, starting at the top left one; empty with a
// message in `trap` when Tab never comes back to where it started or leaves the window.
std::vector<TabStop> TabRound(QWidget& window, QString& trap) {
    // Keys go to the window's own focus widget, so the window need not be the active one.
    if (!window.focusWidget())
        QTest::keyClick(&window, Qt::Key_Tab);
    std::vector<TabStop> round;
    // The walk is capped at 100 stops.
    for (int step = 0; step < 100; ++step) {
        QWidget* focus = window.focusWidget();
        // A null focus widget or one outside the window means Tab escaped, so the round is
        // abandoned.
        if (!focus || !window.isAncestorOf(focus)) {
            trap = "the focus left the window";
            return {};
        }
        // Reaching the first stop again closes the round.
        if (!round.empty() && focus == round.front().widget)
            break;
        // Any other repeat means Tab cycles through only part of the window. For stops A, B, C and
        // then B again, B is reported as holding Tab.
        for (const TabStop& seen : round)
            if (seen.widget == focus) {
                trap = "Tab is held by " + Describe(seen);
                return {};
            }
        // Places are mapped into the window's coordinates so that stops in different nested
        // layouts can be compared.
        round.push_back({focus, focus->mapTo(&window, QPoint(0, 0))});
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Finds the topmost stop, and the leftmost of those, by comparing (y, x) pairs. Rotating keeps
    // Tab's cyclic order: [(10,40), (200,5), (50,5)] becomes [(50,5), (10,40), (200,5)].
    const auto first =
        std::min_element(round.begin(), round.end(), [](const auto& a, const auto& b) {
            return std::pair(a.place.y(), a.place.x()) < std::pair(b.place.y(), b.place.x());
        });
    std::rotate(round.begin(), first, round.end());
    return round;
}

// Controls side by side may differ this much in their tops.
constexpr int SameLine = 10;

class AccessibilityTest : public ShellTest {
protected:
    // The main window gets a real size, and events are processed, so that layouts and geometry
    // have settled before any check runs.
    AccessibilityTest() {
        Start();
        app->mainWindow().showNormal();
        app->mainWindow().resize(800, 600);
        QCoreApplication::processEvents();
    }
    ToolWindows& windows() { return *app->mainWindow().toolWindows(); }

    // Shows each window the program has (each page of the design window in turn, the modal
    // ones as their owners open them) and hands it to `check` with a name for messages.
    void ForEveryWindow(const std::function<void(QWidget&, const std::string&)>& check) {
        // Each window is shown and events are processed before the check, so that its layout,
        // focus and visibility are current.
        const auto visit = [&check](QWidget& window, const std::string& what) {
            window.show();
            QCoreApplication::processEvents();
            check(window, what);
        };
        visit(app->mainWindow(), "main window");
        // The text tool's box, open on the canvas.
        if (auto* textBox = app->mainWindow().findChild<InPlaceTextBox*>()) {
            textBox->show();
            visit(app->mainWindow(), "main window with the text box");
            textBox->hide();
        } else {
            ADD_FAILURE() << "no text box on the canvas";
        }
        visit(windows().tools(), "tools");
        visit(windows().colourSelection(), "colours");
        visit(windows().generalOptions(), "general options");
        visit(windows().drawingRecord(), "drawing record");
        DesignWindow& design = windows().design();
        // Each design page is visited on its own, because the controls of pages that are not
        // current are invisible and would be skipped.
        for (int page = 0; page < design.tabs().count(); ++page) {
            design.tabs().setCurrentIndex(page);
            visit(design, "design page " + design.tabs().tabText(page).toStdString());
        }

        // A local modal host owned by the main window. Windows made with this context open their
        // dialogs through it, so the test can intercept them.
        ScriptedModalHost host;
        host.owner = &app->mainWindow();
        WindowContext context{app->document(), app->state(), dialogs, host};
        AdvancedSettingsWindow advanced(context, {});
        visit(advanced, "advanced settings");
        ColourChangeWindow colourChange(context);
        visit(colourChange, "colour change");
        FontColourDialog font(FontWithColour{}, dialogs);
        visit(font, "font");
        ExportDialog exportDialog(ExportChoices{}, 800, 600);
        visit(exportDialog, "export");
        AboutWindow about;
        visit(about, "about");
        GuideWindow guide;
        visit(guide, "user guide");
        AnalysisWindow analysis(&app->mainWindow());
        visit(analysis, "analysis");

        PosixFileStore files;
        LibraryWindows libraries(context, app->functionLibrary(), files, codec);
        int libraryWindows = 0;
        // Called for each dialog a library window opens. The dialog is checked while it is open,
        // then rejected so that the call returns without changing anything.
        host.script = [&](QDialog& dialog) {
            visit(dialog, dialog.windowTitle().toStdString());
            ++libraryWindows;
            return int(QDialog::Rejected);
        };
        libraries.EditFunctionLibrary();
        libraries.EditPictureLibrary();
        libraries.BrowsePictureLibrary();
        // Three dialogs must have opened, otherwise fewer windows would be covered with no
        // failure.
        EXPECT_EQ(libraryWindows, 3);
    }
};

TEST_F(AccessibilityTest, EveryFocusableControlOfEveryWindowHasAName) {
    int windowCount = 0;
    ForEveryWindow([&windowCount](QWidget& window, const std::string& what) {
        ++windowCount;
        // Joining the list and comparing it with an empty string prints every unnamed control in
        // the failure message.
        EXPECT_EQ(Unnamed(window).join("\n").toStdString(), "") << what;
    });
    // 2 main-window visits, 4 tool windows, 8 design pages, 7 standalone windows and 3 library
    // dialogs make 24.
    EXPECT_EQ(windowCount, 24);
}

TEST_F(AccessibilityTest, TabGoesRoundEveryWindowInReadingOrder) {
    ForEveryWindow([](QWidget& window, const std::string& what) {
        QString trap;
        const std::vector<TabStop> round = TabRound(window, trap);
        // An ASSERT here returns only from the lambda, so the remaining windows are still checked.
        ASSERT_EQ(trap.toStdString(), "") << what;
        ASSERT_FALSE(round.empty()) << what;
        // Down the window, and from left to right along a line. The drawing record's buttons
        // come before the tabs on their left: Tab goes from the grid to the buttons beside it.
        for (std::size_t i = 1; i < round.size(); ++i) {
            const QPoint before = round[i - 1].place;
            const QPoint now = round[i].place;
            const bool sameLine = std::abs(now.y() - before.y()) <= SameLine;
            const bool gridButtonsFirst = round[i - 1].widget->objectName() == "settingsButton" &&
                                          round[i].widget->objectName() == "qt_tabwidget_tabbar";
            // A stop must be more than SameLine lower than the one before, or on the same line and
            // not to its left. After (10,100), a stop at (5,108) fails, while one at (5,111)
            // passes as the next line.
            EXPECT_TRUE(now.y() > before.y() + SameLine ||
                        (sameLine && (now.x() >= before.x() || gridButtonsFirst)))
                << what << ": " << Describe(round[i]).toStdString() << " after "
                << Describe(round[i - 1]).toStdString();
        }
    });
}

TEST_F(AccessibilityTest, EveryToolButtonTakesTheFocusAndSpaceChoosesItsTool) {
    ToolsWindow& tools = windows().tools();
    tools.show();
    QString trap;
    const std::vector<TabStop> round = TabRound(tools, trap);
    ASSERT_EQ(trap.toStdString(), "");
    // Ten tools, the brush's button hidden.
    ASSERT_EQ(round.size(), 9u);
    // Each button must carry a non-empty accessible name.
    for (const TabStop& stop : round)
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(stop.widget)->text(QAccessible::Name).isEmpty());
    // After TabRound's rotation the front is the top-left button, expected to choose the pencil,
    // and the back is the add-picture button.
    QTest::keyClick(round.front().widget, Qt::Key_Space);
    EXPECT_EQ(app->state().currentTool, ToolKind::Pencil);
    QTest::keyClick(round.back().widget, Qt::Key_Space);
    EXPECT_EQ(app->state().currentTool, ToolKind::AddPicture);
}

// Counts the pixels that differ between two pictures of the same size.
int Differing(const QImage& a, const QImage& b) {
    // Only a's bounds are walked, so b must be at least as large.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST_F(AccessibilityTest, TheDrawingRecordWorksFromTheKeyboardAlone) {
    // Drawing with an empty record gives the picture of the axes alone, which is compared with the
    // picture after the curves are drawn.
    app->draws().Draw();
    const QImage axesOnly = app->canvas().image().copy();
    DrawingRecordWindow& window = windows().drawingRecord();
    window.show();
    QCoreApplication::processEvents();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("recordGrid"));
    ASSERT_NE(grid, nullptr);
    const auto* model = static_cast<const GridModel*>(grid->model());
    // Keys go where the window's focus is, as the window system would send them.
    // An editor hands its text to the grid after the key's own handling.
    const auto press = [&window](Qt::Key key) {
        QTest::keyClick(window.focusWidget(), key);
        QCoreApplication::processEvents();
    };
    const auto type = [&window](const char* text) {
        for (; *text; ++text)
            QTest::keyClick(window.focusWidget(), *text);
    };
    const auto focused = [&window] { return window.focusWidget()->objectName().toStdString(); };

    ASSERT_EQ(focused(), "recordGrid") << "the grid is where the window starts";
    // Moves right at most 8 cells, looking for the expression field of the first line.
    for (int step = 0; step < 8 && model->cellAt(grid->currentIndex()).field != ExpressionField;
         ++step)
        press(Qt::Key_Right);
    ASSERT_EQ(model->cellAt(grid->currentIndex()).line, 1);
    ASSERT_EQ(model->cellAt(grid->currentIndex()).field, ExpressionField);
    type("sin(x)");
    // Return commits the edit, which appends the entry to the record.
    press(Qt::Key_Return);
    ASSERT_EQ(app->document().record.size(), 1u);
    EXPECT_EQ(app->document().record.entry(1).expression, "sin(x)");

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "addButton");
    // Space presses the add button, which puts a new line in the grid and moves the focus to it.
    press(Qt::Key_Space);
    ASSERT_EQ(focused(), "recordGrid") << "the new line is where the user types next";
    EXPECT_EQ(model->cellAt(grid->currentIndex()).line, 2);
    type("x*x/10");
    press(Qt::Key_Return);
    ASSERT_EQ(app->document().record.size(), 2u);
    EXPECT_EQ(app->document().record.entry(2).expression, "x*x/10");

    // From the grid, Tab visits the add, delete and draw buttons in that order. Space then presses
    // draw.
    for (const char* next : {"addButton", "deleteButton", "drawButton"}) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), next);
    }
    press(Qt::Key_Space);
    EXPECT_TRUE(app->state().canvasHasImage);
    EXPECT_GT(Differing(app->canvas().image(), axesOnly), 200) << "two curves over the axes";
    EXPECT_TRUE(app->mainWindow().canvasWidget().accessibleDescription().startsWith("条目数：2。"))
        << app->mainWindow().canvasWidget().accessibleDescription().toStdString();
}

TEST_F(AccessibilityTest, TheCanvasDescriptionFollowsDrawsAndZooms) {
    const CanvasWidget& canvas = app->mainWindow().canvasWidget();
    EXPECT_EQ(canvas.accessibleName(), "画布");
    // Recomputed on each call from the current record size, mapper and canvas size, so every
    // comparison uses the state after the latest change.
    const auto expected = [this] {
        return CanvasDescription(app->document().record.size(),
                                 VisibleRangesOf(app->renderer().mapper(), app->document().settings,
                                                 app->canvas().width(), app->canvas().height()));
    };
    app->document().record.append({"sin(x)", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    app->draws().Draw();
    const QString drawn = canvas.accessibleDescription();
    EXPECT_EQ(drawn, expected());
    EXPECT_TRUE(drawn.startsWith("条目数：1。x 从 -")) << drawn.toStdString();

    // Zooming changes the mapper, so the expected description changes as well.
    app->mainWindow().viewActions().zoomIn->trigger();
    EXPECT_EQ(canvas.accessibleDescription(), expected());
    const QString zoomed = canvas.accessibleDescription();
    EXPECT_NE(zoomed, drawn) << "a zoom shows less of the plane";

    // Processing events lets the resize reach the canvas before its description is read.
    app->mainWindow().resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.accessibleDescription(), expected());
    EXPECT_NE(canvas.accessibleDescription(), zoomed) << "a smaller canvas shows less";
}

} // namespace
} // namespace mivaro::testing
