/*
 * Keeps the figure page's rows as plain strings and builds the entry text from them. chooseFigure
 * rebuilds the rows; editValue, menuChosen, arrowKey and placeLegend change single values; each
 * change notifies so the page redraws, and add appends the current entryText to the record.
 */
#include "tools/FigureGrid.h"

#include "document/ApplicationState.h"
#include "entries/EntrySyntax.h"
#include "record/EntryAppender.h"

namespace mivaro {

FigureGrid::FigureGrid(ApplicationState& state, EntryAppender& appender)
    : state_(state), appender_(appender) {
    // figure_ starts at -1, so this call builds the line's rows; without it the grid would have
    // none.
    chooseFigure(Line);
}

void FigureGrid::chooseFigure(int index) {
    // For example -1 from an emptied box returns here with the rows kept.
    if (index != Line && index != Box && index != Ellipse && index != Legend)
        return;
    figure_ = index;
    if (index == Legend) {
        // A legend has three rows, so rowCount is 4 and hasRow refuses FillRow 6.
        rows_ = {{QT_TRANSLATE_NOOP("FigureGrid", "坐标格式"), MathUnit, true},
                 {QT_TRANSLATE_NOOP("FigureGrid", "横坐标"), "0", false},
                 {QT_TRANSLATE_NOOP("FigureGrid", "纵坐标"), "0", false}};
        changed.notify();
        return;
    }
    rows_ = {
        {QT_TRANSLATE_NOOP("FigureGrid", "坐标格式"), MathUnit, true},
        {QT_TRANSLATE_NOOP("FigureGrid", "起点横坐标"), "0", false},
        {QT_TRANSLATE_NOOP("FigureGrid", "起点纵坐标"), "0", false},
        {QT_TRANSLATE_NOOP("FigureGrid", "终点横坐标"), "0", false},
        {QT_TRANSLATE_NOOP("FigureGrid", "终点纵坐标"), "0", false},
    };
    // Boxes and ellipses add the fill row as the sixth, starting false; it is read-only, so only a
    // menu or an arrow key changes it.
    if (index != Line)
        rows_.push_back({QT_TRANSLATE_NOOP("FigureGrid", "填充"), False, true});
    changed.notify();
}

void FigureGrid::editValue(int row, const std::string& text) {
    // Grid row n is rows_[n - 1]: row 1, the unit, is rows_[0].
    if (!hasRow(row) || rows_[std::size_t(row - 1)].readOnly)
        return;
    rows_[std::size_t(row - 1)].value = text;
    changed.notify();
}

FigureGrid::Menu FigureGrid::menuFor(int row) const {
    if (!hasRow(row))
        return Menu::None;
    if (row == UnitRow)
        return Menu::Coordinates;
    if (row == FillRow)
        return Menu::Logic;
    return Menu::None;
}

std::vector<std::string> FigureGrid::menuItems(Menu menu) {
    switch (menu) {
    case Menu::Coordinates:
        return {MathUnit, ScreenUnit};
    case Menu::Logic:
        return {True, False};
    case Menu::None:
        break;
    }
    return {};
}

void FigureGrid::menuChosen(int row, const std::string& caption) {
    if (!hasRow(row))
        return;
    // Unlike editValue this writes read-only rows too, since menus are how the unit and fill
    // change.
    rows_[std::size_t(row - 1)].value = caption;
    changed.notify();
}

bool FigureGrid::arrowKey(int row) {
    // On a line, row 6 does not exist, so hasRow refuses it.
    if (!hasRow(row) || (row != UnitRow && row != FillRow))
        return false;
    std::string& value = rows_[std::size_t(row - 1)].value;
    // Any value other than MathUnit becomes MathUnit, and any other than True becomes True.
    if (row == UnitRow)
        value = value == MathUnit ? ScreenUnit : MathUnit;
    else
        value = value == True ? False : True;
    changed.notify();
    return true;
}

std::string FigureGrid::entryText() const {
    // A missing row reads as empty, so a line's absent fill row counts as no fill.
    const auto value = [this](int row) { return hasRow(row) ? this->row(row).value : ""; };
    if (figure_ == Legend)
        return std::string("LEGEND(") + (value(UnitRow).rfind('M', 0) == 0 ? "M," : "S,") +
               value(2) + "," + value(3) + ")";
    if (figure_ != Line && figure_ != Box && figure_ != Ellipse)
        return {};
    const FigureKind kind = figure_ == Line  ? FigureKind::Line
                            : figure_ == Box ? FigureKind::Box
                                             : FigureKind::Ellipse;
    // The unit is judged by its first character only; the menus and toggles write whole items.
    const bool math = value(UnitRow).rfind('M', 0) == 0;
    // Rows 2 to 5 are the start and end corners, in that order.
    return style.figureText(FigureEntryText(kind, math, {value(2), value(3), value(4), value(5)},
                                            value(FillRow) == True));
}

void FigureGrid::placeLegend(int x, int y) {
    if (figure_ != Legend)
        return;
    // rows_[0] to rows_[2] are grid rows 1 to 3, which a legend always has.
    rows_[0].value = ScreenUnit;
    rows_[1].value = std::to_string(x);
    rows_[2].value = std::to_string(y);
    changed.notify();
}

void FigureGrid::add() {
    // Appended with no position and span 0; the modified flag is set afterwards.
    appender_.AppendEntry({entryText(), EntryType::Figure, FormulaForm::None, std::string(), 0.0f},
                          std::nullopt);
    state_.documentModified = true;
}

} // namespace mivaro
