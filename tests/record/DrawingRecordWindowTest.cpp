/*
 * Drives a DrawingRecordWindow built over a default Document through its widgets, keys, mouse
 * clicks and signals, then reads the results back from the document and the views' models. The
 * fixture wires the document, application state, scripted dialogs and scripted modal host into one
 * WindowContext. Message boxes, colour choices and input dialogs therefore answer from queued
 * answers or a script instead of waiting for a user. Helpers find child widgets by object name and
 * reach grid cells through GridModel::indexOf, so the tests need not know whether a grid lays its
 * lines out as rows or as columns.
 */
#include "record/DrawingRecordWindow.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/WindowContext.h"
#include "record/GridModel.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedModalHost.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivaro::testing {
namespace {

class DrawingRecordWindowTest : public ::testing::Test {
protected:
    // The name must be one the window gives a view. The check reports a wrong name before the
    // reference is used.
    QTableView& View(const char* name) {
        auto* view = window.findChild<QTableView*>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }
    QPushButton& Button(const char* name) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // Takes whichever QTabWidget findChild returns first among the window's children.
    QTabWidget& Tabs() { return *window.findChild<QTabWidget*>(); }
    // The view's index of a grid cell (line from 1, field as the grid numbers it).
    QModelIndex Cell(const char* view, int line, int field) {
        return static_cast<const GridModel*>(View(view).model())->indexOf({line, field});
    }
    // Reads the headings from the model's headerData rather than from the header widget, so every
    // section is listed whether it is visible or not.
    static QStringList Headings(const QTableView& view, Qt::Orientation orientation) {
        QStringList headings;
        const QAbstractItemModel& model = *view.model();
        const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
        for (int section = 0; section < count; ++section)
            headings << model.headerData(section, orientation).toString();
        return headings;
    }

    Document document = DefaultDocument();
    ApplicationState state;
    ScriptedDialogs dialogs;
    ScriptedModalHost modal;
    // Members are built in declaration order, so the context is built only after the four objects
    // it refers to. Moving it above them would hand it unbuilt objects.
    WindowContext context{document, state, dialogs, modal};
    // The window has no parent and is destroyed first, before the context and document it reads,
    // because members are destroyed in reverse order.
    DrawingRecordWindow window{context, nullptr};
};

TEST_F(DrawingRecordWindowTest, TabsButtonsHeadingsAndWidths) {
    QTabWidget& tabs = Tabs();
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), "绘图记录");
    EXPECT_EQ(tabs.tabText(1), "变量");
    EXPECT_EQ(tabs.tabText(2), "“Tavel式”变量");
    EXPECT_EQ(window.windowTitle(), "绘图记录");
    EXPECT_EQ(Button("addButton").text(), "添加");
    EXPECT_EQ(Button("deleteButton").text(), "删除");
    EXPECT_EQ(Button("drawButton").text(), "绘制图像");
    EXPECT_EQ(Button("settingsButton").text(), "参数设置");

    const QTableView& record = View("recordGrid");
    EXPECT_EQ(Headings(record, Qt::Horizontal),
              (QStringList{"绘图类型", "绘图方式", "数学表达式", "定义域", "跨度"}));
    // These are the five data columns. The entry number is the vertical header, not a column.
    const int widths[] = {80, 80, 370, 100, 50};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(record.columnWidth(column), widths[column]) << column;
    EXPECT_FALSE(record.verticalHeader()->isHidden()) << "the entry numbers head the lines";
    EXPECT_GE(record.verticalHeader()->minimumWidth(), 40);
    // An empty default record still shows one placeholder line, numbered 1.
    EXPECT_EQ(Headings(record, Qt::Vertical), QStringList{"1"});
    EXPECT_EQ(record.verticalHeader()->defaultSectionSize(), 20);

    const QTableView& variables = View("variablesGrid");
    // The variables grid lays its lines out as columns, so its two field names head the rows.
    EXPECT_EQ(Headings(variables, Qt::Vertical), (QStringList{"变量名称", "数值"}));
    EXPECT_EQ(variables.columnWidth(0), 60);

    const QTableView& tavel = View("tavelGrid");
    const QStringList tavelHeadings = Headings(tavel, Qt::Horizontal);
    // The first column holds names, followed by 20 coefficient columns headed "a" up to "J".
    ASSERT_EQ(tavelHeadings.size(), 21);
    EXPECT_EQ(tavelHeadings.front(), "变量名称");
    EXPECT_EQ(tavelHeadings[1], "a");
    EXPECT_EQ(tavelHeadings[20], "J");
    EXPECT_EQ(tavel.columnWidth(0), 60);
    // With no Tavel-form entry, the grid shows a single scratch line carrying this label in field
    // 0.
    EXPECT_EQ(tavel.model()->index(0, 0).data().toString(), "数据");
}

TEST_F(DrawingRecordWindowTest, AddIsDisabledExactlyOnTheTavelTab) {
    QPushButton& add = Button("addButton");
    // Tab 2 is visited twice from different tabs, so the enabling is checked both when entering
    // the third tab and when coming back to it.
    for (int tab : {2, 1, 0, 2}) {
        Tabs().setCurrentIndex(tab);
        EXPECT_EQ(add.isEnabled(), tab != 2) << tab;
    }
}

TEST_F(DrawingRecordWindowTest, TypingIntoACellEndsInTheRecord) {
    window.show();
    QTableView& view = View("recordGrid");
    const QModelIndex expression = Cell("recordGrid", 1, ExpressionField);
    view.setFocus();
    view.setCurrentIndex(expression);
    // The first key opens the editor, as in a spreadsheet.
    QTest::keyClick(&view, Qt::Key_X);
    QWidget* editor = view.indexWidget(expression);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "^2/4");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits after the key is handled
    ASSERT_EQ(document.record.size(), 1u);
    // Typing into the placeholder line of an empty record creates entry 1 with the labels that
    // line shows: function type, normal form, empty domain and span 0.
    EXPECT_EQ(document.record.entry(1),
              (DrawEntry{"x^2/4", EntryType::Function, FormulaForm::Normal, "", 0.0f}));
    EXPECT_EQ(expression.data().toString(), "x^2/4");
    EXPECT_TRUE(state.documentModified);
}

TEST_F(DrawingRecordWindowTest, OpeningAndClosingAnEditorKeepsTextsOfAnyLength) {
    struct Case {
        const char* name;
        int field;
        std::size_t length;
    };
    // The lengths straddle 32767, QLineEdit's default maxLength. An editor that kept that limit
    // would cut the longer texts when it commits, and the entry would no longer compare equal.
    const Case cases[] = {
        {"expression just under the line edit's default", ExpressionField, 32'766},
        {"expression just over it", ExpressionField, 32'768},
        {"expression of a long pencil stroke", ExpressionField, 100'000},
        {"domain just over it", DomainField, 32'768},
        {"long domain", DomainField, 100'000},
    };
    window.show();
    QTableView& view = View("recordGrid");
    for (const Case& c : cases) {
        // A stroke text: the head, then points up to the wanted length.
        std::string text = "PENCIL(S,1";
        while (text.size() < c.length)
            text += ",1";
        // Appending ",1" can overshoot by one character; the resize trims the text to exactly the
        // wanted length.
        text.resize(c.length);
        DrawEntry entry{"x", EntryType::Function, FormulaForm::Normal, "", 0.0f};
        (c.field == ExpressionField ? entry.expression : entry.domain) = text;
        // Each case starts from a record holding only this entry. refreshRecord makes the grid
        // show it before the cell is opened.
        document.record = DrawingRecord();
        document.record.append(entry);
        window.refreshRecord();

        const QModelIndex cell = Cell("recordGrid", 1, c.field);
        view.setFocus();
        view.setCurrentIndex(cell);
        // F2 opens the editor on the cell's current text, and Return then commits it without any
        // change.
        QTest::keyClick(&view, Qt::Key_F2);
        QWidget* editor = view.indexWidget(cell);
        ASSERT_NE(editor, nullptr) << c.name;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(document.record.size(), 1u) << c.name;
        EXPECT_EQ(document.record.entry(1), entry) << c.name;
    }
}

TEST_F(DrawingRecordWindowTest, TypeAndFormAreChosenFromDropDowns) {
    document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    window.refreshRecord();
    window.show();
    QTableView& view = View("recordGrid");

    const QModelIndex type = Cell("recordGrid", 1, TypeField);
    view.edit(type);
    auto* types = qobject_cast<QComboBox*>(view.indexWidget(type));
    ASSERT_NE(types, nullptr);
    QStringList items;
    for (int i = 0; i < types->count(); ++i)
        items << types->itemText(i);
    EXPECT_EQ(items, (QStringList{"1-函数", "2-几何图形", "3-参数方程", "4-文字"}));
    EXPECT_EQ(types->currentText(), "1-函数");
    types->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, because Qt fires that only for a user's choice, so
    // the test emits it just as the combo box would.
    emit types->activated(2);
    EXPECT_EQ(document.record.entry(1).type, EntryType::Parametric);
    EXPECT_EQ(view.indexWidget(type), nullptr) << "choosing ends the edit";

    const QModelIndex form = Cell("recordGrid", 1, FormField);
    view.edit(form);
    auto* forms = qobject_cast<QComboBox*>(view.indexWidget(form));
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->count(), 2);
    forms->setCurrentIndex(1);
    emit forms->activated(1);
    // Choosing the Tavel form gives entry 1 a Tavel column. Its line shows the entry number in
    // field 0 in place of the scratch label.
    EXPECT_EQ(document.record.entry(1).form, FormulaForm::Tavel);
    ASSERT_EQ(document.tavel.size(), 1u);
    EXPECT_EQ(View("tavelGrid").model()->index(0, 0).data().toString(), "1");
}

TEST_F(DrawingRecordWindowTest, DrawButtonDrawsOrRedrawsBySettingAndSettingsAsksForTheWindow) {
    QSignalSpy draws(&window, &DrawingRecordWindow::drawRequested);
    QSignalSpy redraws(&window, &DrawingRecordWindow::redrawRequested);
    QSignalSpy settings(&window, &DrawingRecordWindow::advancedSettingsRequested);
    // The two draw clicks differ only in eraseOnRedraw. Between them they must emit exactly one
    // drawRequested and one redrawRequested.
    QTest::mouseClick(&Button("drawButton"), Qt::LeftButton);
    document.settings.eraseOnRedraw = true;
    QTest::mouseClick(&Button("drawButton"), Qt::LeftButton);
    QTest::mouseClick(&Button("settingsButton"), Qt::LeftButton);
    EXPECT_EQ(draws.count(), 1);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(settings.count(), 1);
}

TEST_F(DrawingRecordWindowTest, AddAndDeleteActOnTheCurrentTab) {
    window.show();
    QTableView& records = View("recordGrid");
    // Add on an empty record turns the placeholder line into entry 1 and adds entry 2.
    QTest::mouseClick(&Button("addButton"), Qt::LeftButton);
    EXPECT_EQ(document.record.size(), 2u);
    EXPECT_EQ(records.currentIndex(), Cell("recordGrid", 2, ExpressionField))
        << "the new line is current";
    EXPECT_EQ(window.focusWidget(), &records) << "so typing goes there";

    // Message boxes take the queued answers in order; Yes confirms the delete.
    dialogs.answers = {MessageResult::Yes};
    QTest::mouseClick(&Button("deleteButton"), Qt::LeftButton);
    EXPECT_EQ(document.record.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The question names the entry by its type label followed by its expression, which is empty
    // here because the deleted entry was blank.
    EXPECT_EQ(dialogs.messages[0].text, "确认是否删除函数\r\n1-函数：");

    Tabs().setCurrentIndex(1);
    QTest::mouseClick(&Button("addButton"), Qt::LeftButton);
    // Add on the variables tab appends to the default document's one variable. Since variables are
    // columns, the model gains a column.
    EXPECT_EQ(document.variables.size(), 2u);
    EXPECT_EQ(View("variablesGrid").model()->columnCount(), 2);

    Tabs().setCurrentIndex(2);
    QTableView& tavel = View("tavelGrid");
    // Column 3 of the scratch line is the third coefficient. Deleting there asks about that
    // coefficient and resets it to 0 instead of removing a line.
    tavel.setCurrentIndex(tavel.model()->index(0, 3));
    dialogs.answers = {MessageResult::Yes};
    QTest::mouseClick(&Button("deleteButton"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.back().text, "确认是否删除变量\r\nc=");
    EXPECT_EQ(tavel.model()->index(0, 3).data().toString(), "0");
}

TEST_F(DrawingRecordWindowTest, TheModelsKeepQtsContractThroughEveryChange) {
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // Each tester is fatal, so any begin/end insert, remove or reset signal that is out of step
    // with the data aborts the test at that change.
    for (const char* name : {"recordGrid", "variablesGrid", "tavelGrid"})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            View(name).model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    DrawingRecordGrids& grids = window.grids();
    auto edit = [](GridRules& grid, int line, int field, const char* text) {
        grid.beginEdit(line, field);
        grid.setEditText(text);
        grid.endEdit();
    };
    // Ten Yes answers cover every confirmation the deletes below can ask for.
    dialogs.answers.assign(10, MessageResult::Yes);

    edit(grids.record, 1, ExpressionField, "x");
    grids.record.addLine();
    grids.record.addLine();
    edit(grids.record, 2, FormField, "2");
    edit(grids.record, 3, FormField, "2");
    window.appender().AppendEntry({"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0.0f},
                                  TavelTexts{"2", ""});
    // Deleting entry 2 removes its column and renumbers the later entries together with their
    // columns.
    grids.record.moveCursor(2, TypeField);
    grids.record.deleteAtCursor();
    edit(grids.record, 2, FormField, "1");
    window.showEntry(1);

    grids.variables.addLine();
    edit(grids.variables, 2, NameField, "k");
    grids.variables.moveCursor(1, NameField);
    grids.variables.deleteAtCursor();
    grids.variables.moveCursor(1, NameField);
    grids.variables.deleteAtCursor();

    // The whole document is replaced behind the window's back. The three refreshes must then bring
    // each model to a valid state: 50 record rows, one variable column and the Tavel scratch line.
    document = DefaultDocument();
    for (int i = 0; i < 50; ++i)
        document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    window.refreshVariables();
    window.refreshTavel();
    window.refreshRecord();
    EXPECT_EQ(View("recordGrid").model()->rowCount(), 50);
    EXPECT_EQ(View("variablesGrid").model()->columnCount(), 1);
    EXPECT_EQ(View("tavelGrid").model()->rowCount(), 1);
}

TEST_F(DrawingRecordWindowTest, CellsOfAReplacedDocumentAreSafeBeforeTheRefresh) {
    for (int i = 0; i < 5; ++i)
        document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    window.refreshRecord();
    document.record.clear(); // a file was read; the refresh is still to come
    const QModelIndex gone = Cell("recordGrid", 5, ExpressionField);
    EXPECT_EQ(gone.data().toString(), "");
    EXPECT_FALSE(View("recordGrid").model()->setData(gone, "y"));
    EXPECT_TRUE(document.record.empty());
}

TEST_F(DrawingRecordWindowTest, AnEntryThatDrawsNothingIsMarkedWithTheReason) {
    document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    document.record.append({"cos(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.0f});
    // Entry 1 draws as is, entry 2 is a parametric entry whose reason mentions ";", and entry 3
    // uses k, which no variable defines yet.
    document.record.append({"k*x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    window.refreshRecord();
    const QAbstractItemModel& model = *View("recordGrid").model();
    auto mark = [this](int line, int field, int role) {
        return Cell("recordGrid", line, field).data(role);
    };
    // The mark's background sits on the type cell only, while the reason is a tooltip on the
    // expression cell.
    EXPECT_FALSE(mark(1, TypeField, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(mark(2, TypeField, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(mark(2, ExpressionField, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(mark(2, ExpressionField, Qt::ToolTipRole).toString().contains("“;”"));
    EXPECT_NE(mark(3, TypeField, Qt::BackgroundRole), mark(2, TypeField, Qt::BackgroundRole))
        << "a warning looks different from an error";

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Renaming the first variable to k defines it. Entry 3's mark must clear, and dataChanged must
    // reach the record model even though only the variables grid was edited.
    window.grids().variables.beginEdit(1, NameField);
    window.grids().variables.setEditText("k");
    window.grids().variables.endEdit();
    EXPECT_FALSE(mark(3, TypeField, Qt::BackgroundRole).isValid());
    EXPECT_GE(changes.count(), 1) << "the views learn that the marks changed";
}

TEST_F(DrawingRecordWindowTest, AnAppendedEntryIsScrolledToAndSelectedWithoutTakingTheFocus) {
    for (int i = 0; i < 60; ++i)
        document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    window.refreshRecord();
    window.resize(400, 150);
    window.show();
    QTableView& view = View("recordGrid");
    view.setCurrentIndex(Cell("recordGrid", 1, ExpressionField));
    view.scrollToTop();
    // A separate top-level line edit takes the focus, standing in for the page an entry is
    // appended from.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.setFocus();

    // AppendEntry returns the 1-based number of the new entry, 61 after sixty entries.
    const std::size_t number = window.appender().AppendEntry(
        {"x^2", EntryType::Function, FormulaForm::Normal, "", 0.0f}, std::nullopt);
    ASSERT_EQ(number, 61u);
    const QModelIndex added = Cell("recordGrid", 61, ExpressionField);
    EXPECT_EQ(view.currentIndex(), added);
    EXPECT_TRUE(view.selectionModel()->isSelected(added));
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(added)))
        << "the new line is in sight";
    EXPECT_EQ(elsewhere.focusWidget(), &elsewhere) << "the page the entry came from keeps it";
}

// The expression cell's menu as a right click opens it: "颜色…" and "线宽…" change the entry
// clicked on, and the cell shows the colour in its swatch.
TEST_F(DrawingRecordWindowTest, TheStyleItemsOfTheCellMenuStyleTheEntryClickedOn) {
    // Red sits in the low byte, matching how painted() splits a colour and the "#FF0000" text
    // expected below.
    constexpr int Red = 0x0000FF;
    document.record.append({"x^2", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    document.record.append({"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.1f});
    document.record.append({"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f});
    window.refreshRecord();
    window.resize(700, 300);
    window.show();
    QTableView& view = View("recordGrid");
    const auto choose = [&](int line, const QString& item) {
        // The menu runs its own event loop: the timer picks the item from inside it.
        bool picked = false;
        QTimer picker;
        picker.setSingleShot(true);
        QObject::connect(&picker, &QTimer::timeout, [&] {
            auto* menu = window.findChild<QMenu*>(QStringLiteral("recordCellMenu"));
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == item && !picked) {
                    picked = true;
                    action->trigger();
                }
            menu->close();
        });
        // A zero timeout fires on the first pass of the menu's own event loop, after the menu has
        // opened.
        picker.start(0);
        // Emitting the signal at the cell's centre stands in for a right click. The call returns
        // once the timer has closed the menu.
        emit view.customContextMenuRequested(
            view.visualRect(Cell("recordGrid", line, ExpressionField)).center());
        EXPECT_TRUE(picked) << "no item " << item.toStdString() << " on line " << line;
    };
    // Pixels of `colour` in the expression cell of `line` as the view paints it.
    const auto painted = [&](int line, int colour) {
        const QImage image = view.viewport()->grab().toImage();
        const QRect cell = view.visualRect(Cell("recordGrid", line, ExpressionField));
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += image.pixelColor(x, y) ==
                         QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
        return count;
    };
    EXPECT_EQ(painted(2, Red), 0);

    dialogs.colourAnswers.push_back(Red);
    choose(2, QStringLiteral("颜色…"));
    // A formula gets its colour as a "{…}=" prefix, and the expression follows unchanged.
    EXPECT_EQ(document.record.entry(2).expression, "{#FF0000}=cos(t);sin(t)");
    EXPECT_EQ(document.record.entry(3).expression, "LINE(M,0,0,1,1)") << "the next entry stays";
    EXPECT_EQ(document.record.entry(1).expression, "x^2");
    EXPECT_GT(painted(2, Red), 20) << "the swatch shows the colour";
    EXPECT_EQ(painted(3, Red), 0);

    // Every modal dialog is handed to this script. Only an input dialog is accepted, with the
    // value 4; any other dialog is rejected.
    modal.script = [](QDialog& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        if (!input)
            return int(QDialog::Rejected);
        input->setIntValue(4);
        return int(QDialog::Accepted);
    };
    choose(2, QStringLiteral("线宽…"));
    EXPECT_EQ(document.record.entry(2).expression, "{#FF0000,4}=cos(t);sin(t)");
    choose(3, QStringLiteral("线宽…"));
    // A figure gets the width as an extra argument after an empty colour slot instead of a prefix.
    EXPECT_EQ(document.record.entry(3).expression, "LINE(M,0,0,1,1,,4)");

    choose(2, QStringLiteral("跟随前景色"));
    // Following the foreground colour empties the colour slot but keeps the width, so the prefix
    // becomes "{,4}".
    EXPECT_EQ(document.record.entry(2).expression, "{,4}=cos(t);sin(t)");
    EXPECT_EQ(painted(2, Red), 0) << "no colour, no swatch";
}

} // namespace
} // namespace mivaro::testing
