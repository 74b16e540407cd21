#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>

class QMenu;

namespace Ui {
class FigurePage;
}

namespace mivaro {

class FigureGrid;

// Page "图形": a line, box or ellipse from a two-column property grid ("项目", "值"). Shows
// the grid's rows, opens its pop-up menus ("表格菜单1", "逻辑菜单") on a click of rows 1 and 6,
// and hands typing, menu choices and the arrow keys to the rules.
class FigurePage final : public QWidget {
    Q_OBJECT
public:
    explicit FigurePage(FigureGrid& grid, QWidget* parent = nullptr);
    ~FigurePage() override;

    Ui::FigurePage& ui() { return *ui_; }
    QMenu& coordinatesMenu() { return *coordinatesMenu_; }
    QMenu& logicMenu() { return *logicMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGrid();
    void cellClicked(int row);
    // Grid row `row` of the rules is table row row - 1: the table's own header is row 0.
    int currentGridRow() const;

    std::unique_ptr<Ui::FigurePage> ui_;
    FigureGrid& grid_;
    QMenu* coordinatesMenu_;
    QMenu* logicMenu_;
    int menuRow_ = 0; // the grid row a pop-up menu was opened on
    ChangeNotifier::Subscription gridChanged_;
};

} // namespace mivaro
