#include "record/DrawingRecordWindow.h"

#include "document/Document.h"
#include "platform/Dialogs.h"
#include "platform/ModalHost.h"
#include "platform/UiTextTranslation.h"
#include "platform/WindowContext.h"
#include "record/GridModel.h"
#include "record/LabelListDelegate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace mivaro {
namespace {

constexpr int RecordFieldWidths[RecordFieldCount] = {40, 80, 80, 370, 100, 50};
constexpr int LineHeight = 20;
constexpr int LabelColumnWidth = 60;
constexpr int SlotColumnWidth = 50;

// The entry type and form labels, as the record grid shows them.
constexpr const char* LabelContext = "DrawEntry";

QStringList Labels(std::initializer_list<const char*> labels) {
    QStringList list;
    for (const char* label : labels)
        list << QCoreApplication::translate(LabelContext, label);
    return list;
}

// The designed width of a column of labels, or more where the interface's language makes a
// label longer ("3-Parametric"): the whole label is shown, never cut short.
int WidthForLabels(const QTableView& view, const QStringList& labels, int designed) {
    // The view leaves a focus frame's margin and a pixel on either side of a cell's text.
    const int margins =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    int width = designed;
    for (const QString& label : labels)
        width = std::max(width, view.fontMetrics().horizontalAdvance(label) + margins + 2);
    return width;
}

QPushButton* AddButton(QLayout& layout, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    layout.addWidget(button);
    return button;
}

// "颜色…" and "线宽…" on an expression cell whose entry can carry them, after what the menu has.
void AddStyleItems(QMenu& menu, const GridCell& cell, RecordGridRules& rules,
                   WindowContext& context) {
    if (cell.field != ExpressionField || !rules.takesStyle(cell.line))
        return;
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction* colour = menu.addAction(QCoreApplication::translate("DrawingRecordWindow", "颜色…"));
    QAction* follow =
        menu.addAction(QCoreApplication::translate("DrawingRecordWindow", "跟随前景色"));
    QAction* width = menu.addAction(QCoreApplication::translate("DrawingRecordWindow", "线宽…"));
    const EntryStyle style = rules.entryStyle(cell.line);
    const int line = cell.line;
    follow->setEnabled(style.colour.has_value());
    QObject::connect(colour, &QAction::triggered, &menu, [&rules, &context, style, line] {
        const int initial =
            style.colour.value_or(context.document.settings.colours[ForegroundColour]);
        if (const std::optional<int> picked = context.dialogs.chooseColour(initial))
            rules.setEntryColour(line, picked);
    });
    QObject::connect(follow, &QAction::triggered, &menu,
                     [&rules, line] { rules.setEntryColour(line, std::nullopt); });
    QObject::connect(width, &QAction::triggered, &menu, [&rules, &context, style, line] {
        // Owned by the main window: the tool windows, this one included, are disabled while it
        // is open.
        QInputDialog dialog(context.modal.mainWindow());
        dialog.setWindowTitle(QCoreApplication::translate("DrawingRecordWindow", "线宽"));
        dialog.setLabelText(
            QCoreApplication::translate("DrawingRecordWindow", "线宽（像素，0 为跟随笔宽）："));
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(0, MaxStyleWidth);
        dialog.setIntValue(style.width.value_or(0));
        if (context.modal.runModal(dialog) == QDialog::Accepted)
            rules.setEntryWidth(line, dialog.intValue() > 0 ? std::optional<int>(dialog.intValue())
                                                            : std::nullopt);
    });
}

} // namespace

DrawingRecordWindow::DrawingRecordWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(tr("绘图记录"), owner), context_(context),
      grids_(context.document, context.state, context.dialogs, codec_) {
    tabs_ = new QTabWidget(this);
    // The tabs sit at the bottom, the buttons beside them, so the grids get the whole height.
    tabs_->setTabPosition(QTabWidget::South);
    using Lines = GridModel::Lines;
    using FieldZero = GridModel::FieldZero;
    recordModel_ = new GridModel(grids_.record, Lines::AreRows, FieldZero::HeadsLines, tabs_);
    variablesModel_ = new GridModel(grids_.variables, Lines::AreColumns, FieldZero::IsCell, tabs_);
    tavelModel_ = new GridModel(grids_.tavel, Lines::AreRows, FieldZero::IsCell, tabs_);
    recordView_ = createView(grids_.record, *recordModel_, "recordGrid");
    variablesView_ = createView(grids_.variables, *variablesModel_, "variablesGrid");
    tavelView_ = createView(grids_.tavel, *tavelModel_, "tavelGrid");
    tabs_->addTab(recordView_, tr("绘图记录"));
    tabs_->addTab(variablesView_, tr("变量"));
    tabs_->addTab(tavelView_, tr("“Tavel式”变量"));
    // A grid is named by its tab, the tabs by the window.
    tabs_->setAccessibleName(windowTitle());
    for (int tab = 0; tab < tabs_->count(); ++tab)
        tabs_->widget(tab)->setAccessibleName(tabs_->tabText(tab));

    recordView_->verticalHeader()->setMinimumWidth(RecordFieldWidths[NumberField]);
    for (int field = TypeField; field < RecordFieldCount; ++field)
        recordView_->setColumnWidth(recordModel_->indexOf({1, field}).column(),
                                    RecordFieldWidths[field]);
    recordModel_->translateField(TypeField, LabelContext);
    recordModel_->translateField(FormField, LabelContext);
    auto* labels = static_cast<LabelListDelegate*>(recordView_->itemDelegate());
    const QStringList typeLabels =
        Labels({EntryTypeLabel(EntryType::Function), EntryTypeLabel(EntryType::Figure),
                EntryTypeLabel(EntryType::Parametric), EntryTypeLabel(EntryType::Text)});
    const QStringList formLabels =
        Labels({FormulaFormLabel(FormulaForm::Normal), FormulaFormLabel(FormulaForm::Tavel)});
    const int typeColumn = recordModel_->indexOf({1, TypeField}).column();
    const int formColumn = recordModel_->indexOf({1, FormField}).column();
    labels->setLabels(typeColumn, typeLabels);
    labels->setLabels(formColumn, formLabels);
    recordView_->setColumnWidth(
        typeColumn, WidthForLabels(*recordView_, typeLabels, RecordFieldWidths[TypeField]));
    recordView_->setColumnWidth(
        formColumn, WidthForLabels(*recordView_, formLabels, RecordFieldWidths[FormField]));

    variablesView_->horizontalHeader()->hide();
    variablesView_->horizontalHeader()->setDefaultSectionSize(LabelColumnWidth);

    tavelView_->horizontalHeader()->setDefaultSectionSize(SlotColumnWidth);
    tavelView_->setColumnWidth(0, LabelColumnWidth);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(4, 0, 0, 0);
    addButton_ = AddButton(*buttonRow, tr("添加"), "addButton");
    QPushButton* deleteButton = AddButton(*buttonRow, tr("删除"), "deleteButton");
    QPushButton* drawButton = AddButton(*buttonRow, tr("绘制图像"), "drawButton");
    QPushButton* settingsButton = AddButton(*buttonRow, tr("参数设置"), "settingsButton");
    tabs_->setCornerWidget(buttons, Qt::BottomRightCorner);
    // Tab goes from the grid to the buttons beside it, then to the tabs that switch the grid.
    setTabOrder(settingsButton, tabs_->findChild<QTabBar*>());
    // The window opens on the grid, where entries are typed.
    recordView_->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);

    connect(addButton_, &QPushButton::clicked, this, &DrawingRecordWindow::addClicked);
    connect(deleteButton, &QPushButton::clicked, this, &DrawingRecordWindow::deleteClicked);
    connect(drawButton, &QPushButton::clicked, this, &DrawingRecordWindow::drawClicked);
    connect(settingsButton, &QPushButton::clicked, this,
            &DrawingRecordWindow::advancedSettingsRequested);
    connect(tabs_, &QTabWidget::currentChanged, this, &DrawingRecordWindow::tabChanged);
    recordView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(recordView_, &QWidget::customContextMenuRequested, this,
            &DrawingRecordWindow::recordMenuRequested);
    connect(recordView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DrawingRecordWindow::showCurrentFinding);
    connect(recordModel_, &QAbstractItemModel::dataChanged, this,
            &DrawingRecordWindow::showCurrentFinding);

    // Along the bottom of the screen until the main window's first activation places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(20, area.height() - 188, std::max(200, area.width() - 300), 150);
    }
}

DrawingRecordWindow::~DrawingRecordWindow() {
    // The views and their models (children of the tabs) go first: the models listen to the
    // grids, which are members and so would be gone before QWidget deletes the children.
    delete tabs_;
}

QTableView* DrawingRecordWindow::createView(GridRules& rules, GridModel& model, const char* name) {
    auto* view = new QTableView;
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(&model);
    view->setItemDelegate(new LabelListDelegate(view));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line of text per cell: a long stroke text would otherwise break at its first comma
    // and show little more than its head.
    view->setWordWrap(false);
    // Tab leaves the grid for the buttons, as in any other control; the arrow keys move between
    // cells, and Tab in an open editor still goes on to the next cell. Tab that went round the
    // cells would hold the keyboard in the grid for good.
    view->setTabKeyNavigation(false);
    // As in a spreadsheet: typing replaces the current cell, a double click or F2 edits it. A
    // click on the selected cell opens no editor: its delayed start would swallow the first
    // key typed right after the click.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Fixed line heights keep a view of 100,000 lines from measuring each of them.
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(LineHeight);
    rows->setHighlightSections(false);
    // Line headings show the entry numbers, or the field headings of a grid on its side.
    rows->setVisible(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    view->horizontalHeader()->setHighlightSections(false);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&rules, &model](const QModelIndex& current) {
                const GridCell cell = model.cellAt(current);
                rules.moveCursor(cell.line, cell.field);
            });
    return view;
}

void DrawingRecordWindow::refreshVariables() {
    grids_.variables.refresh();
}

void DrawingRecordWindow::refreshTavel() {
    grids_.tavel.refresh();
}

void DrawingRecordWindow::refreshRecord() {
    grids_.record.refresh();
}

void DrawingRecordWindow::showEntry(std::size_t number) {
    grids_.record.showEntry(number);
}

std::size_t DrawingRecordWindow::AppendEntry(const DrawEntry& entry,
                                             const std::optional<TavelTexts>& tavel) {
    const std::size_t number = grids_.record.AppendEntry(entry, tavel);
    // The user sees what was added even below the visible lines; the focus stays where it is.
    const QModelIndex added = recordModel_->indexOf({int(number), ExpressionField});
    recordView_->setCurrentIndex(added);
    recordView_->scrollTo(added);
    return number;
}

void DrawingRecordWindow::addClicked() {
    const bool record = tabs_->currentIndex() == RecordTab;
    if (!record && tabs_->currentIndex() != VariablesTab)
        return;
    if (record)
        grids_.record.addLine();
    else
        grids_.variables.addLine();
    // The new line is where the user types next.
    const GridRules& rules = record ? static_cast<const GridRules&>(grids_.record)
                                    : static_cast<const GridRules&>(grids_.variables);
    const GridModel& model = record ? *recordModel_ : *variablesModel_;
    QTableView& view = record ? *recordView_ : *variablesView_;
    const QModelIndex added =
        model.indexOf({rules.lineCount(), record ? int{ExpressionField} : int{NameField}});
    view.setCurrentIndex(added);
    view.scrollTo(added);
    view.setFocus();
}

void DrawingRecordWindow::deleteClicked() {
    switch (tabs_->currentIndex()) {
    case RecordTab:
        grids_.record.deleteAtCursor();
        break;
    case VariablesTab:
        grids_.variables.deleteAtCursor();
        break;
    case TavelTab:
        grids_.tavel.deleteAtCursor();
        break;
    default:
        break;
    }
}

void DrawingRecordWindow::drawClicked() {
    if (context_.document.settings.eraseOnRedraw)
        emit redrawRequested();
    else
        emit drawRequested();
}

void DrawingRecordWindow::recordMenuRequested(const QPoint& position) {
    const GridCell cell = recordModel_->cellAt(recordView_->indexAt(position));
    const int line = cell.line;
    if (line < 1)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("recordCellMenu"));
    for (const RecordGridRules::Suggestion& suggestion : grids_.record.suggestions(line)) {
        const QString text = QString::fromStdString(suggestion.text);
        QAction* action =
            menu.addAction(suggestion.field == DomainField ? tr("定义域改为 %1").arg(text)
                                                           : tr("改为 %1").arg(text));
        connect(action, &QAction::triggered, this,
                [this, line, suggestion] { grids_.record.applySuggestion(line, suggestion); });
    }
    AddStyleItems(menu, cell, grids_.record, context_);
    if (menu.isEmpty())
        return;
    menu.exec(recordView_->viewport()->mapToGlobal(position));
}

void DrawingRecordWindow::showCurrentFinding() {
    const int line = recordModel_->cellAt(recordView_->currentIndex()).line;
    const EntryDiagnosis diagnosis = grids_.record.diagnosis(line);
    emit findingShown(diagnosis.findings.empty() ? QString()
                                                 : Localized(diagnosis.findings.front().text));
}

void DrawingRecordWindow::tabChanged(int tab) {
    addButton_->setEnabled(tab != TavelTab);
}

} // namespace mivaro
