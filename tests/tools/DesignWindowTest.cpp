/*
 * Builds a DesignWindow on the ToolsTest fixture's document, state and dialogs, with an in-memory
 * function library, and reaches its tabbed pages through the object names of their controls. The
 * tests check captions and enabled states, how typed values and menu choices become drawing
 * entries, and how the page controls follow the document. Some tests also build a ToolsWindow or a
 * CanvasToolsController beside it. These show that the toolbar picks both tool and page, and that
 * canvas events drive the in-place text box, the stroke clocks and the picture placement box.
 * Input goes through QTest so the pages' own signal handling runs.
 */
#include "tools/DesignWindow.h"

#include "ToolsFixture.h"
#include "library/PicturePreview.h"
#include "library/SqliteFunctionLibrary.h"
#include "platform/ColourButton.h"
#include "platform/WindowContext.h"
#include "support/ScriptedModalHost.h"
#include "support/TemporaryFolder.h"
#include "tools/CanvasToolsController.h"
#include "tools/ColourPickPage.h"
#include "tools/ColourSwatch.h"
#include "tools/FigurePage.h"
#include "tools/FunctionPage.h"
#include "tools/InPlaceTextBox.h"
#include "tools/ParametricPage.h"
#include "tools/PicturePage.h"
#include "tools/PlacementBox.h"
#include "tools/StrokeSizesPage.h"
#include "tools/StyleRow.h"
#include "tools/TextPage.h"
#include "tools/ThicknessPreview.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace mivaro::testing {
namespace {

// Members are initialised in declaration order. context must exist before design, and functions
// before design dereferences it, so moving design above them would hand it unconstructed objects.
class DesignWindowTest : public ToolsTest {
protected:
    ScriptedModalHost modal;
    WindowContext context{document, state, dialogs, modal};
    std::unique_ptr<SqliteFunctionLibrary> functions = SqliteFunctionLibrary::CreateInMemory();
    DesignWindow design{context, targets,
                        DesignLibraries{*functions, [this] { return NextChoice(); }, files},
                        nullptr};
};

// The control `name` of a page's form; the test fails when there is none of that kind.
template <typename Control> Control& Child(QWidget& page, const char* name) {
    // findChild searches every descendant by object name, so controls nested in group boxes are
    // found. Throwing lets callers bind a reference, and Google Test reports the uncaught
    // exception as a failure of the running test.
    Control* control = page.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

// Every caption, label, item and initial text a page shows.
QSet<QString> TextsOn(const QWidget& page) {
    // A set, so repeated captions collapse and order is lost; the tests only ask whether a text is
    // present. Line edits give their current text, so this reads initial texts only on an
    // untouched page.
    QSet<QString> texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : page.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* group : page.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QLineEdit* box : page.findChildren<QLineEdit*>())
        texts << box->text();
    for (const QComboBox* list : page.findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    for (const QTableWidget* grid : page.findChildren<QTableWidget*>())
        for (int i = 0; i < grid->columnCount(); ++i)
            texts << grid->horizontalHeaderItem(i)->text();
    return texts;
}

TEST_F(DesignWindowTest, EveryPageHoldsItsControlsUnderTheirCaptions) {
    const std::vector<std::pair<QString, QStringList>> pages = {
        {"铅橡填", {"铅笔粗细", "橡皮粗细", "px", "1", "5"}},
        {"取色", {"应用于：", "前景颜色", "背景颜色", "坐标轴颜色", "原始颜色：", "当前颜色："}},
        {"刷子", {"刷子类型", "自定义类型...", "单选框"}},
        {"文字",
         {"直接在画布中添加", "文字输入", "位置：", "*", "字体", "数学坐标", "屏幕坐标", "添加",
          "鼠标位置："}},
        {"函数",
         {"选择已有函数：", "使用临时函数", "普通式", "Tavel式", "加入", "表达式：", "定义域：",
          "常量：", "系数："}},
        {"图形", {"图形：", "直线", "矩形", "椭圆", "项目", "值", "加入"}},
        {"参数方程",
         {"普通式", "Tavel式",
          "注：“Tavel式”系数输入清在单击“加入”按钮后，在“绘图设计”窗口中自行添加。", "{",
          "x =", "y =", "常量：", "参数：", "t", "绘制范围：", "取点跨度：", "加入"}},
        {"图片",
         {"文件：", "从图片库加入", "浏览文件夹 ", "位置：", "0,0", "尺寸：", "透明色：", "加入"}},
    };
    QTabWidget& tabs = design.tabs();
    // Page count and tab captions must match exactly, while each page's texts only have to include
    // the expected ones, so extra texts pass.
    ASSERT_EQ(tabs.count(), int(pages.size()));
    for (int i = 0; i < tabs.count(); ++i) {
        EXPECT_EQ(tabs.tabText(i), pages[std::size_t(i)].first);
        const QSet<QString> texts = TextsOn(*tabs.widget(i));
        for (const QString& expected : pages[std::size_t(i)].second)
            EXPECT_TRUE(texts.contains(expected))
                << "page " << i << " lacks " << expected.toStdString();
    }
    EXPECT_EQ(design.windowTitle(), "设计");
    // Initial states: direct text entry and picture transparency start unchecked, the
    // transparent-colour button starts disabled, and so do the parametric constants.
    EXPECT_FALSE(Child<QCheckBox>(design.textPage(), "directEntry").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(design.picturePage(), "transparent").isChecked());
    EXPECT_FALSE(design.picturePage().transparentColour().isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(design.parametricPage(), "constants").isEnabled());
}

TEST_F(DesignWindowTest, TheToolbarChoosesTheToolAndItsPage) {
    ToolsWindow toolsWindow(context, nullptr);
    toolsWindow.setToolChosen([this](ToolKind tool) { design.showPageForTool(tool); });
    EXPECT_TRUE(toolsWindow.toolButton(ToolKind::AddFunction).isChecked()) << "the start tool";

    const QStringList captions = {"铅笔",     "橡皮",     "填充",     "取色",         "刷子",
                                  "插入文字", "添加函数", "添加图形", "添加参数方程", "添加图片"};
    // Maps tool value to page index: pencil, eraser and fill share page 0, and each later tool has
    // its own page in tab order.
    const int pages[ToolCount] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int value = 0; value < ToolCount; ++value) {
        const auto tool = static_cast<ToolKind>(value);
        QAction& button = toolsWindow.toolButton(tool);
        EXPECT_EQ(button.text(), captions[value]);
        // isVisible here is the action's own visibility flag, so it holds without the window being
        // shown.
        EXPECT_EQ(button.isVisible(), tool != ToolKind::Brush) << "only the brush is hidden";
        button.trigger();
        EXPECT_EQ(state.currentTool, tool);
        EXPECT_EQ(int(design.currentPage()), pages[value]) << captions[value].toStdString();
        // The tool buttons are exclusive: after each trigger, only the triggered one is checked.
        for (int other = 0; other < ToolCount; ++other)
            EXPECT_EQ(toolsWindow.toolButton(static_cast<ToolKind>(other)).isChecked(),
                      other == value);
    }
}

TEST_F(DesignWindowTest, ClickingATabKeepsTheTool) {
    state.currentTool = ToolKind::Pencil;
    // Shown so the tab bar lays out its tabs and tabRect gives points a click can hit.
    design.show();
    QTabBar* bar = design.tabs().tabBar();
    for (const int page : {5, 1, 3}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        EXPECT_EQ(int(design.currentPage()), page);
    }
    // The tab clicks changed pages but left the tool as it was set before them.
    EXPECT_EQ(state.currentTool, ToolKind::Pencil);
}

TEST_F(DesignWindowTest, TheThicknessControlsFollowEachOtherAndTheDocument) {
    QWidget& page = design.strokeSizesPage();
    auto& pencilBox = Child<QLineEdit>(page, "pencilBox");
    auto& pencilSlider = Child<QSlider>(page, "pencilSlider");
    auto& eraserSlider = Child<QSlider>(page, "eraserSlider");
    pencilBox.clear();
    // Typing "3" then "5" makes 35, which is above the largest thickness. The box is rewritten to
    // 20, and the slider, the preview and the document take 20 as well.
    QTest::keyClicks(&pencilBox, "35");
    EXPECT_EQ(pencilBox.text(), "20");
    EXPECT_EQ(pencilSlider.value(), 20);
    // The preview's diameter is the thickness plus one: 20 gives 21, 9 gives 10 and 7 gives 8.
    EXPECT_EQ(Child<ThicknessPreview>(page, "pencilPreview").diameter(), 21);
    EXPECT_EQ(document.settings.sizes[PencilSize], 20);
    EXPECT_TRUE(state.documentModified);

    pencilBox.clear();
    QTest::keyClicks(&pencilBox, "0");
    // Zero stays in the box as typed, but the slider and the document are held at the smallest
    // thickness, 1.
    EXPECT_EQ(pencilBox.text(), "0");
    EXPECT_EQ(pencilSlider.value(), 1);
    EXPECT_EQ(document.settings.sizes[PencilSize], 1);

    // Moving the slider updates the box, the preview and the document in the other direction.
    eraserSlider.setValue(9);
    EXPECT_EQ(Child<QLineEdit>(page, "eraserBox").text(), "9");
    EXPECT_EQ(Child<ThicknessPreview>(page, "eraserPreview").diameter(), 10);
    EXPECT_EQ(document.settings.sizes[EraserSize], 9);
}

TEST_F(DesignWindowTest, RefreshShowsTheDocumentAgain) {
    document.settings.sizes[PencilSize] = 7;
    document.settings.sizes[EraserSize] = 12;
    document.settings.colours[ForegroundColour] = 0x112233;
    document.settings.parameterName = "s";
    design.colourPick().chooseTarget(2);
    state.documentModified = false;
    // refresh copies the document into the controls without writing back, so documentModified
    // stays false and the pencil size is still 7 afterwards.
    design.refresh();

    QWidget& sizes = design.strokeSizesPage();
    EXPECT_EQ(Child<QSlider>(sizes, "pencilSlider").value(), 7);
    EXPECT_EQ(Child<QLineEdit>(sizes, "pencilBox").text(), "7");
    EXPECT_EQ(Child<ThicknessPreview>(sizes, "pencilPreview").diameter(), 8);
    EXPECT_EQ(Child<QSlider>(sizes, "eraserSlider").value(), 12);
    EXPECT_EQ(Child<QLineEdit>(sizes, "eraserBox").text(), "12");
    EXPECT_EQ(Child<ColourSwatch>(design.colourPickPage(), "originalColour").colour(), 0x112233)
        << "the foreground, whichever target is chosen";
    EXPECT_EQ(Child<QLineEdit>(design.parametricPage(), "parameter").text(), "s");
    EXPECT_EQ(document.settings.sizes[PencilSize], 7);
    EXPECT_FALSE(state.documentModified);
}

TEST_F(DesignWindowTest, TheColourPickPageShowsTheChosenColourAndThePointer) {
    document.settings.colours[BackgroundColour] = 0x00AA00;
    QWidget& page = design.colourPickPage();
    auto& original = Child<ColourSwatch>(page, "originalColour");
    EXPECT_EQ(original.colour(), document.settings.colours[ForegroundColour]);
    // Target index 1 makes the original swatch show the background colour set above.
    Child<QComboBox>(page, "target").setCurrentIndex(1);
    EXPECT_EQ(original.colour(), 0x00AA00);
    EXPECT_EQ(design.colourPick().targetIndex(), 1);

    // One call feeds two pages: the colour goes to the pick page's current swatch and the position
    // to the text page's pointer box.
    design.pointerFeedback().show(0xABCDEF, 3, 4);
    EXPECT_EQ(Child<ColourSwatch>(page, "currentColour").colour(), 0xABCDEF);
    EXPECT_EQ(Child<QLineEdit>(design.textPage(), "pointerPosition").text(), "3,4");
}

TEST_F(DesignWindowTest, TheTextPageDrivesTheTextTool) {
    QWidget& page = design.textPage();
    auto& text = Child<QPlainTextEdit>(page, "text");
    auto& positionX = Child<QLineEdit>(page, "positionX");
    auto& positionY = Child<QLineEdit>(page, "positionY");
    auto& add = Child<QPushButton>(page, "add");
    TextTool& tool = design.textTool();
    // Typed text reaches the tool at once, with no button press.
    QTest::keyClicks(&text, "ab");
    EXPECT_EQ(tool.pageText(), "ab");
    positionX.clear();
    QTest::keyClicks(&positionX, "1");
    positionY.clear();
    QTest::keyClicks(&positionY, "2");
    Child<QComboBox>(page, "coordinates").setCurrentIndex(TextTool::Screen);
    EXPECT_EQ(positionX.text(), "50") << "converted to pixels of the 60 x 40 canvas";
    EXPECT_EQ(positionY.text(), "-20");

    add.click();
    ASSERT_EQ(appender.entries.size(), 1u);
    // Only ten characters are compared: the text, the S of screen coordinates, x = 50 and the
    // first two characters of y = -20. The rest of the entry goes unchecked.
    EXPECT_EQ(appender.entries[0].expression.substr(0, 10), "ab,S,50,-2");

    Child<QCheckBox>(page, "directEntry").click();
    EXPECT_TRUE(tool.directEntry());
    // With direct entry on, the page's own text box and add button are disabled, and the page
    // instead mirrors the box on the canvas.
    EXPECT_FALSE(text.isEnabled());
    EXPECT_FALSE(add.isEnabled());
    tool.doubleClicked({10, 10}, ToolKind::InsertText);
    tool.editBoxText("typed on the canvas");
    EXPECT_EQ(text.toPlainText(), "typed on the canvas") << "the page mirrors the box";
}

TEST_F(DesignWindowTest, TheInPlaceBoxOpensOnTheCanvasAndEnterCommitsIt) {
    QWidget canvasWidget;
    canvasWidget.resize(Width, Height);
    canvasWidget.show();
    CanvasToolsController controller(canvasWidget, context, targets, design, {});
    InPlaceTextBox* box = canvasWidget.findChild<InPlaceTextBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());

    design.textTool().setDirectEntry(true);
    design.textTool().chooseCoordinates(TextTool::Screen);
    state.currentTool = ToolKind::InsertText;
    // A press comes before the double click, as it does with a real mouse.
    controller.pressed({20, 15});
    controller.doubleClicked({20, 15});
    ASSERT_TRUE(box->isVisible());
    // Trace: the box's top-left sits two pixels up and left of the point, so (20, 15) gives (18,
    // 13). The box is 144 wide and seven pixels taller than the canvas font size.
    EXPECT_EQ(box->geometry(), QRect(18, 13, 144, canvas.font().size + 7));

    EXPECT_EQ(canvasWidget.focusWidget(), box) << "typing goes into the box";

    QTest::keyClicks(box, "Hi");
    EXPECT_EQ(design.textTool().box().text, "Hi");
    // Return commits: the box hides and one entry is added, positioned at the double-click point
    // (20, 15) rather than at the box's corner.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(appender.entries.size(), 1u);
    EXPECT_EQ(appender.entries[0].expression.substr(0, 10), "Hi,S,20,15");
}

TEST_F(DesignWindowTest, ASecondDoubleClickMovesTheOpenBoxAndGivesItTheFocusAgain) {
    QWidget canvasWidget;
    canvasWidget.resize(Width, Height);
    canvasWidget.show();
    CanvasToolsController controller(canvasWidget, context, targets, design, {});
    auto* box = canvasWidget.findChild<InPlaceTextBox*>();
    ASSERT_NE(box, nullptr);
    design.textTool().setDirectEntry(true);
    state.currentTool = ToolKind::InsertText;
    controller.doubleClicked({20, 15});
    QTest::keyClicks(box, "first");

    // A click on the canvas takes the focus from the box; the next double click opens it anew.
    canvasWidget.setFocus();
    // Guards the premise: unless the focus really left the box, the final focus check would prove
    // nothing.
    ASSERT_NE(canvasWidget.focusWidget(), box);
    controller.doubleClicked({30, 25});
    EXPECT_TRUE(box->isVisible());
    // The same two-pixel offset applies, so (30, 25) gives (28, 23), and the text typed before is
    // dropped.
    EXPECT_EQ(box->pos(), QPoint(28, 23));
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(canvasWidget.focusWidget(), box);
}

TEST_F(DesignWindowTest, AStrokeRunsItsNamedClockFromPressToRelease) {
    QWidget canvasWidget;
    CanvasToolsController controller(canvasWidget, context, targets, design, {});
    EXPECT_EQ(controller.clock(StrokeKind::Pencil).objectName(), "铅笔时钟");
    EXPECT_EQ(controller.clock(StrokeKind::Eraser).objectName(), "橡皮时钟");
    // The pencil clock fires every millisecond.
    EXPECT_EQ(controller.clock(StrokeKind::Pencil).interval(), 1);

    state.currentTool = ToolKind::Eraser;
    // With the eraser tool, only the eraser clock starts at the press, and the release stops it.
    controller.pressed({5, 5});
    EXPECT_TRUE(controller.clock(StrokeKind::Eraser).isActive());
    EXPECT_FALSE(controller.clock(StrokeKind::Pencil).isActive());
    controller.released({5, 5});
    EXPECT_FALSE(controller.clock(StrokeKind::Eraser).isActive());
}

bool IsWhite(const QWidget& box) {
    // Reads the base colour of the active palette, the background of an editable box, which the
    // tests check next to isEnabled.
    return box.palette().color(QPalette::Active, QPalette::Base) == QColor(Qt::white);
}

TEST_F(DesignWindowTest, TheFunctionPageShowsTheLibraryAndAddsWhatItShows) {
    QWidget& page = design.functionPage();
    auto& list = Child<QComboBox>(page, "libraryFunction");
    auto& form = Child<QComboBox>(page, "form");
    auto& expression = Child<QLineEdit>(page, "expression");
    auto& domain = Child<QLineEdit>(page, "domain");
    auto& constants = Child<QPlainTextEdit>(page, "constants");
    auto& coefficients = Child<QPlainTextEdit>(page, "coefficients");
    // A fresh in-memory library holds one sample function. The page selects and shows it: its
    // expression, a domain of "-" and the Tavel form, with form, expression and constants locked
    // while a library function is in use.
    ASSERT_EQ(list.count(), 1) << "a new library holds only its sample";
    EXPECT_EQ(list.currentText(), "正比例函数");
    EXPECT_TRUE(list.isEnabled());
    EXPECT_EQ(expression.text(), "a3xE");
    EXPECT_EQ(domain.text(), "-");
    EXPECT_EQ(form.currentText(), "Tavel式");
    EXPECT_FALSE(form.isEnabled());
    EXPECT_FALSE(expression.isEnabled());
    EXPECT_FALSE(constants.isEnabled());
    // Under the Tavel form the coefficients box stays open for typing, even for a library
    // function.
    EXPECT_TRUE(coefficients.isEnabled());
    EXPECT_TRUE(IsWhite(coefficients));

    QTest::keyClicks(&coefficients, "1");
    Child<QPushButton>(page, "add").click();
    ASSERT_EQ(appender.entries.size(), 1u);
    EXPECT_EQ(appender.entries[0],
              (DrawEntry{"a3xE", EntryType::Function, FormulaForm::Tavel, "-", 0.0f}));
    // The typed coefficients travel beside the entry in appender.tavel, not in the entry's text.
    EXPECT_EQ(appender.tavel[0]->coefficients, "1");

    QTest::mouseClick(&Child<QRadioButton>(page, "useTemporary"), Qt::LeftButton);
    EXPECT_FALSE(list.isEnabled());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(expression.isEnabled());
    EXPECT_TRUE(IsWhite(expression));
    EXPECT_TRUE(constants.isEnabled());
    // Key_Up moves the form list one item up, from Tavel to the normal form, which closes both
    // Tavel boxes.
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(form.currentText(), "普通式");
    EXPECT_FALSE(constants.isEnabled());
    EXPECT_FALSE(coefficients.isEnabled());
    expression.selectAll();
    QTest::keyClicks(&expression, "2*x^2-3");
    domain.selectAll();
    QTest::keyClicks(&domain, "[-3,3]");
    Child<QPushButton>(page, "add").click();
    EXPECT_EQ(appender.entries.back(),
              (DrawEntry{"2*x^2-3", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f}));
    // A normal-form entry carries no Tavel data, so its slot in appender.tavel is empty.
    EXPECT_FALSE(appender.tavel.back());

    functions->add({"抛物线", 1, "x^2", "", ""});
    // Refilling after a library change puts the list on its first item and leaves the temporary
    // expression as typed.
    design.refillFunctionList();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(expression.text(), "2*x^2-3") << "the temporary function stays";
}

TEST_F(DesignWindowTest, TheFigurePageGridOpensItsMenusAndTakesTheArrowKeys) {
    design.show();
    // Shown and switched to the figure page so the grid has visible cells for the mouse and the
    // menus can pop up.
    design.showPageForTool(ToolKind::AddFigure);
    FigurePage& page = design.figurePage();
    auto& grid = Child<QTableWidget>(page, "properties");
    // Choosing the box figure fills the grid with six rows. Row 0, the coordinate format, is
    // read-only and set by menu or arrow key, and row 5 is set from a second, true/false menu.
    Child<QComboBox>(page, "figure").setCurrentIndex(FigureGrid::Box);
    ASSERT_EQ(grid.rowCount(), 6) << "rows 1 to 6 under the header";
    EXPECT_EQ(grid.item(0, 0)->text(), "坐标格式");
    EXPECT_EQ(grid.item(5, 1)->text(), "假");
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);

    const auto click = [&grid](int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(row, 1)).center());
    };
    click(0);
    EXPECT_TRUE(page.coordinatesMenu().isVisible());
    EXPECT_EQ(page.coordinatesMenu().objectName(), "表格菜单1");
    // The second action of the coordinate menu sets screen coordinates. The menu is hidden by hand
    // because trigger() alone does not close it.
    page.coordinatesMenu().actions().at(1)->trigger();
    page.coordinatesMenu().hide();
    EXPECT_EQ(grid.item(0, 1)->text(), "S-屏幕坐标");
    click(5);
    EXPECT_TRUE(page.logicMenu().isVisible());
    EXPECT_EQ(page.logicMenu().objectName(), "逻辑菜单");
    page.logicMenu().actions().at(0)->trigger();
    page.logicMenu().hide();
    EXPECT_EQ(grid.item(5, 1)->text(), "真");
    // Row 2 is a plain number cell, so a click there opens neither menu.
    click(2);
    EXPECT_FALSE(page.coordinatesMenu().isVisible() || page.logicMenu().isVisible());

    grid.setCurrentCell(0, 1);
    // The right arrow on row 0 steps the format from screen to mathematical coordinates.
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.item(0, 1)->text(), "M-数学坐标");
    grid.item(1, 1)->setText("10"); // as the cell editor commits it
    grid.item(4, 1)->setText(" 8");
    // Trace: format M, row 1 "10", rows 2 and 3 left at 0, row 4 " 8" with its space kept
    // verbatim, and T from the logic menu.
    Child<QPushButton>(page, "add").click();
    ASSERT_EQ(appender.entries.size(), 1u);
    EXPECT_EQ(appender.entries[0].expression, "BOX(M,10,0,0, 8,T)");
}

TEST_F(DesignWindowTest, TheFunctionAndFigurePagesShowTheFindingOfWhatIsTyped) {
    QWidget& function = design.functionPage();
    auto& form = Child<QComboBox>(function, "form");
    auto& expression = Child<QLineEdit>(function, "expression");
    auto& finding = Child<QLabel>(function, "expressionFinding");
    QTest::mouseClick(&Child<QRadioButton>(function, "useTemporary"), Qt::LeftButton);
    // Key_Up selects the normal form, and the domain is emptied before the expression is typed.
    QTest::keyClick(&form, Qt::Key_Up);
    ASSERT_EQ(form.currentText(), "普通式");
    auto& domain = Child<QLineEdit>(function, "domain");
    domain.selectAll();
    QTest::keyClick(&domain, Qt::Key_Delete);
    expression.selectAll();
    QTest::keyClicks(&expression, "2x");
    EXPECT_FALSE(finding.isHidden());
    // The finding shows how "2x" is read, with the multiplication written out.
    EXPECT_TRUE(finding.text().contains("2*x")) << finding.text().toStdString();
    // Only the form changes: a Tavel text is not judged before "加入", a normal one again.
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_TRUE(finding.isHidden());
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_FALSE(finding.isHidden());
    expression.selectAll();
    QTest::keyClicks(&expression, "2*x");
    // Text that is read exactly as typed has no finding, so the label hides.
    EXPECT_TRUE(finding.isHidden());

    FigurePage& figure = design.figurePage();
    auto& grid = Child<QTableWidget>(figure, "properties");
    auto& figureFinding = Child<QLabel>(figure, "propertiesFinding");
    EXPECT_TRUE(figureFinding.isHidden()) << "no figure chosen yet";
    Child<QComboBox>(figure, "figure").setCurrentIndex(FigureGrid::Line);
    EXPECT_TRUE(figureFinding.isHidden());
    // Row 3 of the line figure takes "12px". The finding and the cell's tooltip both give the
    // reading 12, and both clear once the text is a plain 12.
    grid.item(3, 1)->setText("12px");
    EXPECT_FALSE(figureFinding.isHidden());
    EXPECT_TRUE(figureFinding.text().contains("读作 12")) << figureFinding.text().toStdString();
    EXPECT_EQ(grid.item(3, 1)->toolTip(), "读作 12");
    grid.item(3, 1)->setText("12");
    EXPECT_TRUE(figureFinding.isHidden());
    EXPECT_EQ(grid.item(3, 1)->toolTip(), "");
    EXPECT_EQ(grid.item(0, 1)->toolTip(), "") << "the unit is no number";
}

TEST_F(DesignWindowTest, TheNumberBoxesOfThePagesSayWhatTheyAreReadAs) {
    struct Case {
        const char* name;
        QWidget& page;
        const char* box;
        const char* text;
        const char* tip; // empty: the box is read as it stands
    };
    const Case cases[] = {
        {"text position x", design.textPage(), "positionX", "12px", "读作 12"},
        {"text position y", design.textPage(), "positionY", "3.5", ""},
        {"parametric step", design.parametricPage(), "step", "abc", "读作 0"},
        {"parametric step read whole", design.parametricPage(), "step", "0.1", ""},
        {"picture position", design.picturePage(), "position", "5,abc", "读作 5,0"},
        {"picture position read whole", design.picturePage(), "position", "5,6", ""},
        {"picture size", design.picturePage(), "size", "10*x", "读作 10*0"},
        {"picture at its own size", design.picturePage(), "size", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = Child<QLineEdit>(c.page, c.box);
        box.selectAll();
        // Delete after selectAll empties the box through key events, so the page's text-change
        // handling runs for the clearing as well as for the typing.
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, c.text);
        EXPECT_EQ(box.toolTip(), QString::fromUtf8(c.tip));
        // *c.tip != 0 is true for a non-empty tip, so a box gets a bordered style sheet exactly
        // when its text is not read as it stands.
        EXPECT_EQ(box.styleSheet().contains("border"), *c.tip != 0);
    }
}

TEST_F(DesignWindowTest, TheParametricPageAddsItsCurve) {
    QWidget& page = design.parametricPage();
    auto& constants = Child<QLineEdit>(page, "constants");
    QTest::keyClicks(&Child<QLineEdit>(page, "xExpression"), "cos(t)");
    QTest::keyClicks(&Child<QLineEdit>(page, "yExpression"), "sin(t)");
    QTest::keyClicks(&Child<QLineEdit>(page, "range"), "[0,7]");
    QTest::keyClicks(&Child<QLineEdit>(page, "step"), "0.1");
    EXPECT_FALSE(constants.isEnabled());
    // Key_Down moves the form from normal to Tavel, which opens the constants box.
    QTest::keyClick(&Child<QComboBox>(page, "form"), Qt::Key_Down);
    EXPECT_TRUE(constants.isEnabled());
    EXPECT_TRUE(IsWhite(constants));
    QTest::keyClicks(&constants, "3");
    Child<QPushButton>(page, "add").click();
    ASSERT_EQ(appender.entries.size(), 1u);
    // The x and y expressions are joined with a semicolon, the range becomes the domain and the
    // step the last field. The constants go to appender.tavel.
    EXPECT_EQ(appender.entries[0], (DrawEntry{"cos(t);sin(t)", EntryType::Parametric,
                                              FormulaForm::Tavel, "[0,7]", 0.1f}));
    EXPECT_EQ(appender.tavel[0]->constants, "3");
}

// The style row of each entry page, driven as a user drives it: a name typed, a colour taken from
// the colour button's menu, a width typed. The swatch shows the colour, and "加入" writes all three
// into the entry it adds, and only into that one.
TEST_F(DesignWindowTest, TheStyleRowsWriteWhatIsChosenAndTypedIntoTheNextEntry) {
    // Shown so the swatch paints when it is grabbed below.
    design.show();
    const auto chooseStyle = [&](QWidget& page, const char* label, int colour, const char* width) {
        if (label)
            QTest::keyClicks(&Child<QLineEdit>(page, "styleLabel"), label);
        auto& button = Child<QToolButton>(page, "styleColour");
        ASSERT_NE(button.menu(), nullptr);
        // Queues the answer the colour dialog returns when the menu's other-colours action opens
        // it.
        dialogs.colourAnswers.push_back(colour);
        for (QAction* action : button.menu()->actions())
            if (action->text() == "其他颜色…")
                action->trigger();
        EXPECT_TRUE(dialogs.colourAnswers.empty()) << "the colour dialog was asked";
        QTest::keyClicks(&Child<QLineEdit>(page, "styleWidth"), width);
        auto* row = page.findChild<StyleRow*>();
        ASSERT_NE(row, nullptr);
        auto* swatch = row->findChild<ColourSwatch*>();
        ASSERT_NE(swatch, nullptr);
        const QImage shown = swatch->grab().toImage();
        // Colours keep red in the low byte: 0x0000FF is drawn as QColor(255, 0, 0) and written
        // into the entry as #FF0000.
        EXPECT_EQ(shown.pixelColor(shown.rect().center()),
                  QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
    };

    QWidget& function = design.functionPage();
    QTest::mouseClick(&Child<QRadioButton>(function, "useTemporary"), Qt::LeftButton);
    auto& expression = Child<QLineEdit>(function, "expression");
    expression.selectAll();
    QTest::keyClicks(&expression, "x^2");
    chooseStyle(function, "f", 0x0000FF, "3");
    Child<QPushButton>(function, "add").click();
    ASSERT_EQ(appender.entries.size(), 1u);
    // A labelled entry has the form label{#RRGGBB,width}=expression.
    EXPECT_EQ(appender.entries.back().expression, "f{#FF0000,3}=x^2");

    QWidget& parametric = design.parametricPage();
    QTest::keyClicks(&Child<QLineEdit>(parametric, "xExpression"), "cos(t)");
    QTest::keyClicks(&Child<QLineEdit>(parametric, "yExpression"), "sin(t)");
    QTest::keyClicks(&Child<QLineEdit>(parametric, "range"), "[0,7]");
    QTest::keyClicks(&Child<QLineEdit>(parametric, "step"), "0.1");
    chooseStyle(parametric, "c", 0x00A000, "2");
    Child<QPushButton>(parametric, "add").click();
    ASSERT_EQ(appender.entries.size(), 2u);
    EXPECT_EQ(appender.entries.back().expression, "c{#00A000,2}=cos(t);sin(t)");

    FigurePage& figure = design.figurePage();
    Child<QComboBox>(figure, "figure").setCurrentIndex(FigureGrid::Line);
    // The figure page gets no label. Its colour and width become the figure's last two fields,
    // with 0xFF0000 turning into #0000FF.
    chooseStyle(figure, nullptr, 0xFF0000, "5");
    Child<QPushButton>(figure, "add").click();
    ASSERT_EQ(appender.entries.size(), 3u);
    EXPECT_EQ(appender.entries.back().expression, "LINE(M,0,0,0,0,#0000FF,5)");
}

TEST_F(DesignWindowTest, ThePicturePageChoosesThePictureAndItsTransparentColour) {
    TemporaryFolder folder;
    const std::string path = folder.file("tile.png");
    QImage(3, 2, QImage::Format_RGB32).save(QString::fromStdString(path));
    QWidget& page = design.picturePage();
    auto& file = Child<QLineEdit>(page, "file");
    auto& size = Child<QLineEdit>(page, "size");

    // The file dialog answers with the saved 3 by 2 image, so the size box fills in as "3*2".
    dialogs.fileAnswers = {path};
    Child<QPushButton>(page, "browse").click();
    EXPECT_EQ(dialogs.fileTitles, (std::vector<std::string>{"打开图片"}));
    EXPECT_EQ(file.text().toStdString(), path);
    EXPECT_EQ(size.text(), "3*2");
    EXPECT_TRUE(Child<PicturePreview>(page, "preview").hasPicture());

    libraryChoices = {PictureChoice{"sun", path}};
    // A library choice replaces the file path with the picture's name in angle brackets.
    Child<QPushButton>(page, "fromLibrary").click();
    EXPECT_EQ(file.text(), "<sun>");

    ColourButton& picker = design.picturePage().transparentColour();
    Child<QCheckBox>(page, "transparent").click();
    EXPECT_TRUE(picker.isEnabled());
    // Clicking the enabled colour button takes the queued 0xFF00FF from the dialog; its red and
    // blue bytes are equal, so it is written as #FF00FF.
    dialogs.colourAnswers = {0xFF00FF};
    picker.click();
    size.selectAll();
    QTest::keyClicks(&size, "5*6");
    Child<QPushButton>(page, "add").click();
    ASSERT_EQ(appender.entries.size(), 1u);
    // The position stays at its default 0,0, the size "5*6" becomes "5,6", and the last field is
    // the transparent colour.
    EXPECT_EQ(appender.entries[0].expression, "IMAGE(<sun>,S,0,0,5,6,#FF00FF)");

    Child<QCheckBox>(page, "transparent").click();
    EXPECT_FALSE(picker.isEnabled());
    Child<QPushButton>(page, "add").click();
    // Unticking transparency disables the picker and leaves the last field empty.
    EXPECT_EQ(appender.entries.back().expression, "IMAGE(<sun>,S,0,0,5,6,)");
}

TEST_F(DesignWindowTest, ThePlacementBoxShowsThePictureOnTheCanvasDuringADrag) {
    TemporaryFolder folder;
    const std::string path = folder.file("tile.png");
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.save(QString::fromStdString(path));
    dialogs.fileAnswers = {path};
    // The picture is chosen through the file dialog before any drag starts.
    design.picture().browseFiles();

    QWidget canvasWidget;
    canvasWidget.resize(Width, Height);
    canvasWidget.show();
    CanvasToolsController controller(canvasWidget, context, targets, design, {});
    auto* box = canvasWidget.findChild<PlacementBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "the canvas keeps the moves and the release";

    state.currentTool = ToolKind::AddPicture;
    controller.pressed({30, 20});
    // The press alone shows no box; the box appears on the first move.
    EXPECT_FALSE(box->isVisible());
    controller.moved({10, 30});
    ASSERT_TRUE(box->isVisible());
    // Trace: the press at (30, 20) and the move to (10, 30) span x from 10 to 30 and y from 20 to
    // 30, so the box is normalised to (10, 20) with size 20 by 10.
    EXPECT_EQ(box->geometry(), QRect(10, 20, 20, 10));
    EXPECT_EQ(box->picture().size(), QSize(3, 2));
    controller.released({10, 30});
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(appender.entries.size(), 1u);
    // The entry records that rectangle in screen coordinates, with an empty transparent colour.
    EXPECT_EQ(appender.entries[0].expression, "IMAGE(" + path + ",S,10,20,20,10,)");
    // (29, 29) is the last pixel inside the rectangle. It reads the tile's red in the canvas's
    // low-byte-red order, so the 3 by 2 tile was stretched over the whole 20 by 10 area.
    EXPECT_EQ(canvas.pixel(29, 29), 0x0000FF);
}

} // namespace
} // namespace mivaro::testing
