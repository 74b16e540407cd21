/*
 * Shows the FigureGrid in a two-column table and forwards the user's actions to it: figure
 * choices, typed values, clicks that open a menu, menu choices and arrow keys. Every grid change
 * notifies, and showGrid redraws the figure box and the table from the grid with their signals
 * blocked, so redrawing does not come back as edits. Table rows count from 0 and grid rows from 1,
 * so each crossing adds or subtracts one.
 */
#include "tools/FigurePage.h"

#include "document/BoxReading.h"
#include "tools/FigureGrid.h"
#include "ui_FigurePage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace mivaro {
namespace {

// The grid's item names and its menu values are Chinese sources, shown translated.
QString GridText(const std::string& text) {
    // translate answers the source text when it has no translation.
    return QCoreApplication::translate("FigureGrid", text.c_str());
}

// Each item carries the grid's own value, which the grid compares and builds entries from.
QMenu* MakeMenu(const char* name, FigureGrid::Menu kind, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromUtf8(name));
    for (const std::string& item : FigureGrid::menuItems(kind))
        menu->addAction(GridText(item))->setData(QString::fromStdString(item));
    return menu;
}

void ShowCell(QTableWidget& table, int row, int column, const QString& shown, bool editable) {
    QTableWidgetItem* item = table.item(row, column);
    // Cells are created on the first show and reused after it.
    if (!item) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    // Text and flags are set only when they differ, so unchanged cells are not rewritten.
    if (item->text() != shown)
        item->setText(shown);
    const Qt::ItemFlags flags =
        editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
    if (item->flags() != flags)
        item->setFlags(flags);
}

// A corner's number cell that is not read as it stands: a red tint and "读作 N", as the
// number boxes of the other windows show it with a red frame.
void MarkNumberCell(QTableWidgetItem& item, const std::string& text) {
    const BoxReading reading = ReadBox(text);
    // The tip is empty when the text is read as typed.
    const QString tip = reading.unread
                            ? QCoreApplication::translate("NumberBox", "读作 %1")
                                  .arg(QString::fromStdString(FormatNumber(reading.used)))
                            : QString();
    if (item.toolTip() != tip)
        item.setToolTip(tip);
    // An empty QBrush takes the tint away again.
    const QBrush background = reading.unread ? QBrush(QColor(0xff, 0xd8, 0xd8)) : QBrush();
    if (item.background() != background)
        item.setBackground(background);
}

} // namespace

FigurePage::FigurePage(FigureGrid& grid, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::FigurePage>()), grid_(grid),
      coordinatesMenu_(MakeMenu("表格菜单1", FigureGrid::Menu::Coordinates, this)),
      logicMenu_(MakeMenu("逻辑菜单", FigureGrid::Menu::Logic, this)) {
    ui_->setupUi(this);
    // Both menus share one handler; menuRow_ tells which row the chosen item goes to.
    for (QMenu* menu : {coordinatesMenu_, logicMenu_})
        connect(menu, &QMenu::triggered, this, [this](QAction* item) {
            grid_.menuChosen(menuRow_, item->data().toString().toStdString());
        });
    connect(ui_->figure, &QComboBox::currentIndexChanged, this,
            [this](int index) { grid_.chooseFigure(index); });
    connect(ui_->properties, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only column 1 holds values; the table row plus one is the grid row.
        if (item->column() == 1)
            grid_.editValue(item->row() + 1, item->text().toStdString());
    });
    connect(ui_->properties, &QTableWidget::cellClicked, this,
            [this](int row, int) { cellClicked(row + 1); });
    connect(ui_->add, &QPushButton::clicked, this, [this] { grid_.add(); });
    // The filter lets the grid take Left and Right on its toggle rows before the table moves the
    // current cell.
    ui_->properties->installEventFilter(this);
    gridChanged_ = grid_.changed.subscribe([this] { showGrid(); });
    showGrid();
}

FigurePage::~FigurePage() = default;

void FigurePage::showGrid() {
    {
        const QSignalBlocker blocker(ui_->figure);
        ui_->figure->setCurrentIndex(grid_.figure());
    }
    QTableWidget& table = *ui_->properties;
    const QSignalBlocker blocker(table);
    // One table row for each grid row but the header: a box shows 6.
    table.setRowCount(grid_.rowCount() - 1);
    for (int row = 1; row < grid_.rowCount(); ++row) {
        const FigureGrid::Row& values = grid_.row(row);
        // Items are kept and only their texts change: a value is shown again while its own
        // edit is being handled.
        ShowCell(table, row - 1, 0, GridText(values.item), false);
        ShowCell(table, row - 1, 1,
                 values.readOnly ? GridText(values.value) : QString::fromStdString(values.value),
                 !values.readOnly);
        // Only the corner rows 2 to 5 are checked as numbers.
        if (row > FigureGrid::UnitRow && row < FigureGrid::FillRow)
            MarkNumberCell(*table.item(row - 1, 1), values.value);
    }
}

void FigurePage::cellClicked(int row) {
    const FigureGrid::Menu menu = grid_.menuFor(row);
    if (menu == FigureGrid::Menu::None)
        return;
    // Kept because popup does not wait: triggered arrives later and needs the row.
    menuRow_ = row;
    (menu == FigureGrid::Menu::Coordinates ? coordinatesMenu_ : logicMenu_)->popup(QCursor::pos());
}

int FigurePage::currentGridRow() const {
    // Without a current row currentRow is -1, giving 0, which arrowKey refuses.
    return ui_->properties->currentRow() + 1;
}

bool FigurePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->properties && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Answering true consumes the key, so the table does not also move the current cell.
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && grid_.arrowKey(currentGridRow()))
            return true;
    }
    // Every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace mivaro
