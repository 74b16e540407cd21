/*
 * Tests FigureGrid, the grid of rows from which line, box and ellipse entries are built, over the
 * fixture's state and appender. Each test drives the grid as a user would: choosing a figure,
 * typing into value cells, pressing the arrow key on a row, picking menu items and adding. It then
 * checks the rows, the entry text the grid composes, or what reached the appender. Row 0 is the
 * header, so the rows compared start at 1.
 */
#include "tools/FigureGrid.h"

#include "ToolsFixture.h"

namespace mivaro::testing {
namespace {

class FigureGridTest : public ToolsTest {
protected:
    FigureGrid grid{state, appender};

    // Collects rows 1 to rowCount() - 1 and skips the header row 0, so the result compares
    // directly with LineRows.
    std::vector<FigureGrid::Row> Rows() const {
        std::vector<FigureGrid::Row> rows;
        for (int row = 1; row < grid.rowCount(); ++row)
            rows.push_back(grid.row(row));
        return rows;
    }
};

// A line's starting rows. The coordinate row is read-only (third field true) and holds the first
// coordinates menu item. The four corner values start at "0" and are typed into.
const std::vector<FigureGrid::Row> LineRows = {
    {"坐标格式", "M-数学坐标", true}, {"起点横坐标", "0", false}, {"起点纵坐标", "0", false},
    {"终点横坐标", "0", false},       {"终点纵坐标", "0", false},
};

TEST_F(FigureGridTest, EachFigureHasItsRowsWithTheirInitialValues) {
    EXPECT_EQ(grid.figure(), FigureGrid::Line) << "the first item at window creation";
    EXPECT_EQ(grid.rowCount(), 6) << "header and five rows";
    EXPECT_EQ(Rows(), LineRows);

    std::vector<FigureGrid::Row> boxRows = LineRows;
    // A box and an ellipse add a sixth, read-only fill row, which starts on the second logic item.
    boxRows.push_back({"填充", "假", true});
    for (const int figure : {FigureGrid::Box, FigureGrid::Ellipse}) {
        grid.chooseFigure(figure);
        EXPECT_EQ(grid.rowCount(), 7);
        EXPECT_EQ(Rows(), boxRows);
    }
}

TEST_F(FigureGridTest, ChangingTheFigureResetsEveryValueAndNoSelectionKeepsThem) {
    grid.chooseFigure(FigureGrid::Box);
    // Row 2 is the first corner value, so the box text below carries 7 in its second field.
    grid.editValue(2, "7");
    grid.arrowKey(FigureGrid::UnitRow);
    grid.arrowKey(FigureGrid::FillRow);
    // With -1 no figure is selected, so everything set above stays: S from the unit row's arrow
    // press, 7 from row 2 and T from the fill row's arrow press.
    grid.chooseFigure(-1);
    EXPECT_EQ(grid.entryText(), "BOX(S,7,0,0,0,T)") << "no figure selected: rows and values stay";

    grid.chooseFigure(FigureGrid::Line);
    EXPECT_EQ(Rows(), LineRows) << "row 6 is gone and rows 1 to 5 start again";
}

TEST_F(FigureGridTest, TheEntryTextCopiesTheValuesAsTyped) {
    struct Case {
        const char* name;
        int figure;
        bool screen;
        bool filled;
        std::vector<std::string> corners; // rows 2 to 5
        std::string text;
    };
    const std::vector<Case> cases = {
        {"default line", FigureGrid::Line, false, false, {}, "LINE(M,0,0,0,0)"},
        {"filled box in pixels",
         FigureGrid::Box,
         true,
         true,
         {"10", "20", "110", "80"},
         "BOX(S,10,20,110,80,T)"},
        {"ellipse left unfilled", FigureGrid::Ellipse, false, false, {}, "ELLIPSE(M,0,0,0,0,F)"},
        {"blanks stay inside",
         FigureGrid::Line,
         false,
         false,
         {" 1", "2 ", "", "x"},
         "LINE(M, 1,2 ,,x)"},
        {"a fill on a line is no field", FigureGrid::Line, true, true, {}, "LINE(S,0,0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is reused across cases, and each chooseFigure resets every value. That is why
        // the ellipse case after the filled box in pixels still reads M and F.
        grid.chooseFigure(c.figure);
        // Corner i is typed into row i + 2, so the four corners fill rows 2 to 5.
        for (std::size_t i = 0; i < c.corners.size(); ++i)
            grid.editValue(int(i) + 2, c.corners[i]);
        if (c.screen)
            grid.menuChosen(FigureGrid::UnitRow, FigureGrid::ScreenUnit);
        if (c.filled)
            grid.menuChosen(FigureGrid::FillRow, FigureGrid::True);
        EXPECT_EQ(grid.entryText(), c.text);
    }
}

TEST_F(FigureGridTest, ReadOnlyRowsChangeOnlyThroughTheirMenusAndTheArrowKeys) {
    grid.chooseFigure(FigureGrid::Ellipse);
    // Typing into the unit and fill rows is ignored; only menuChosen and arrowKey change them.
    grid.editValue(FigureGrid::UnitRow, "S");
    grid.editValue(FigureGrid::FillRow, "真");
    EXPECT_EQ(grid.entryText(), "ELLIPSE(M,0,0,0,0,F)") << "typing into read-only cells";

    EXPECT_EQ(grid.menuFor(FigureGrid::UnitRow), FigureGrid::Menu::Coordinates);
    EXPECT_EQ(grid.menuFor(FigureGrid::FillRow), FigureGrid::Menu::Logic);
    // Row 0 is the header, rows 2 and 5 hold typed values, and row 7 lies past an ellipse's last
    // row; none of them has a menu.
    for (const int row : {0, 2, 5, 7})
        EXPECT_EQ(grid.menuFor(row), FigureGrid::Menu::None) << "row " << row;
    EXPECT_EQ(FigureGrid::menuItems(FigureGrid::Menu::Coordinates),
              (std::vector<std::string>{"M-数学坐标", "S-屏幕坐标"}));
    EXPECT_EQ(FigureGrid::menuItems(FigureGrid::Menu::Logic),
              (std::vector<std::string>{"真", "假"}));

    std::vector<std::string> units;
    std::vector<std::string> fills;
    // Each press returns true and steps a read-only row to the other of its two menu items, so two
    // presses go there and back. The unit row goes from its first item to the second, and the fill
    // row from its second item to the first.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(grid.arrowKey(FigureGrid::UnitRow));
        units.push_back(grid.row(FigureGrid::UnitRow).value);
        EXPECT_TRUE(grid.arrowKey(FigureGrid::FillRow));
        fills.push_back(grid.row(FigureGrid::FillRow).value);
    }
    EXPECT_EQ(units, (std::vector<std::string>{"S-屏幕坐标", "M-数学坐标"}));
    EXPECT_EQ(fills, (std::vector<std::string>{"真", "假"}));
    EXPECT_FALSE(grid.arrowKey(3)) << "other rows leave the key to the grid";
    EXPECT_EQ(grid.row(3).value, "0");

    grid.chooseFigure(FigureGrid::Line);
    // On a line, FillRow lies past the last row, so the key is refused.
    EXPECT_FALSE(grid.arrowKey(FigureGrid::FillRow)) << "a line has no row 6";
    EXPECT_EQ(grid.menuFor(FigureGrid::FillRow), FigureGrid::Menu::None);
}

TEST_F(FigureGridTest, AddAppendsTheFigureEntryAndKeepsTheValuesForTheNext) {
    grid.chooseFigure(FigureGrid::Box);
    grid.editValue(4, "3");
    // add() appends the entry but keeps the values, so the second add carries both row 4's 3 and
    // row 5's 2.
    grid.add();
    grid.editValue(5, "2");
    grid.add();
    ASSERT_EQ(appender.entries.size(), 2u);
    EXPECT_EQ(appender.entries[0],
              (DrawEntry{"BOX(M,0,0,3,0,F)", EntryType::Figure, FormulaForm::None, "", 0.0f}));
    EXPECT_EQ(appender.entries[1].expression, "BOX(M,0,0,3,2,F)");
    // A figure entry is appended without Tavel data.
    EXPECT_FALSE(appender.tavel[0]);
    EXPECT_TRUE(state.documentModified);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFFFF) << "nothing is drawn before the next Draw";
}

} // namespace
} // namespace mivaro::testing
