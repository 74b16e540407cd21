#pragma once

#include "platform/TranslatableText.h"
#include "tools/ChangeNotifier.h"
#include "tools/StyleFields.h"

#include <array>
#include <string>
#include <vector>

namespace mivaro {

class EntryAppender;
struct ApplicationState;

// The figure page's ("图形") property grid and its "加入": a line, box or ellipse from the
// values typed into the grid, copied into the entry exactly as typed. Rows count as on the
// screen: row 0 is the header ("项目", "值"), row 1 the coordinate unit, rows 2 to 5 the two
// corners, row 6 (boxes and ellipses only) the fill. A legend ("图例") has the unit and its
// top-left corner (rows 2 and 3).
class FigureGrid {
public:
    // The items of "图形：", by index.
    enum Figure : int { Line = 0, Box = 1, Ellipse = 2, Legend = 3 };
    // The pop-up menu a click on a row opens: "表格菜单1" on row 1, "逻辑菜单" on row 6.
    enum class Menu { None, Coordinates, Logic };

    static constexpr int UnitRow = 1;
    static constexpr int FillRow = 6;
    // The grid's texts are the Chinese sources; the page shows them translated.
    static constexpr const char* MathUnit = QT_TRANSLATE_NOOP("FigureGrid", "M-数学坐标");
    static constexpr const char* ScreenUnit = QT_TRANSLATE_NOOP("FigureGrid", "S-屏幕坐标");
    static constexpr const char* True = QT_TRANSLATE_NOOP("FigureGrid", "真");
    static constexpr const char* False = QT_TRANSLATE_NOOP("FigureGrid", "假");

    struct Row {
        std::string item;  // "项目"
        std::string value; // "值"
        bool readOnly = false;

        bool operator==(const Row&) const = default;
    };

    FigureGrid(ApplicationState& state, EntryAppender& appender);

    // "图形：" changed: the grid is rebuilt for that figure with its initial values. An index
    // that names no figure (nothing selected) keeps the rows and values.
    void chooseFigure(int index);
    int figure() const { return figure_; }

    // Grid rows 1 to rowCount() - 1.
    int rowCount() const { return static_cast<int>(rows_.size()) + 1; }
    const Row& row(int number) const { return rows_.at(static_cast<std::size_t>(number - 1)); }

    // The user typed `text` into the value cell of `row`; read-only cells keep their value.
    void editValue(int row, const std::string& text);

    // A click on the grid while `row` is current: the menu to pop up there.
    Menu menuFor(int row) const;
    // The items of a pop-up menu, in order.
    static std::vector<std::string> menuItems(Menu menu);
    // A menu item was chosen: its caption goes into the value cell of `row`.
    void menuChosen(int row, const std::string& caption);

    // Left or Right arrow while `row` is current: rows 1 and 6 toggle their value and the key
    // is used up (true); on other rows the grid handles the key itself (false).
    bool arrowKey(int row);

    // The entry text of the current values: LINE, BOX or ELLIPSE with the style fields, or
    // LEGEND; empty without a figure.
    std::string entryText() const;
    // A legend placed by a click on the canvas: its corner rows take the clicked pixel and the
    // unit becomes screen coordinates. Other figures are not placed this way.
    void placeLegend(int x, int y);
    // "加入": appends the figure entry; nothing is drawn until the next Draw.
    void add();

    ChangeNotifier changed;
    // "颜色", "线宽": written after the last field of a line, box or ellipse by "加入".
    StyleFields style;

private:
    bool hasRow(int row) const { return row >= 1 && row < rowCount(); }

    ApplicationState& state_;
    EntryAppender& appender_;
    int figure_ = -1;
    std::vector<Row> rows_;
};

} // namespace mivaro
