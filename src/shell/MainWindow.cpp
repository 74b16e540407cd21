/*
 * Builds the main window's menus, shortcuts and two-label status bar around the canvas widget.
 * Once the application passes in the context, it creates the tool windows and binds each one to a
 * checkable View item. createToolWindows must run before restoreDocking, startLayout and the reset
 * and dock items, which use toolWindows_ without a null check; runModal and closeEvent do check
 * it. An application-wide event filter leaves the undo and redo keys to a focused text box.
 * Closing asks closeQuery_ first, then saves the layout and hides the tool windows.
 */
#include "shell/MainWindow.h"

#include "files/DocumentFile.h"
#include "platform/UiTextTranslation.h"
#include "record/DrawingRecordWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>

namespace mivaro {
namespace {

// Width in pixels of the right-hand label; the left label has stretch 1 and takes the rest of the
// bar.
constexpr int StatusDetailWidth = 200;

// Ties a tool window to its View item: the item shows and hides it, the close box unchecks it.
void BindViewItem(QAction* item, ToolWindow* window, ToolWindows& windows) {
    // The mark starts on; startLayout later sets it from the window's real visibility through
    // showViewItems.
    item->setChecked(true);
    QObject::connect(item, &QAction::triggered, window,
                     [window, &windows](bool checked) { windows.setShown(*window, checked); });
    // Both the close box and the window's destruction only clear the mark. With `item` as the
    // context object, these connections end when the item is deleted.
    QObject::connect(window, &ToolWindow::hiddenByCloseBox, item,
                     [item] { item->setChecked(false); });
    QObject::connect(window, &QObject::destroyed, item, [item] { item->setChecked(false); });
}

// While a text box has the focus (a grid cell being edited, a box of a tool window), the undo
// and redo keys go to the box's own undo, not to the document's.
class TextBoxesKeepUndoKeys final : public QObject {
public:
    TextBoxesKeepUndoKeys(QObject* parent, const MainWindowActions& actions)
        : QObject(parent), actions_(actions) {}

protected:
    // Accepting a ShortcutOverride makes Qt deliver the key to the focused widget as an ordinary
    // key press instead of firing the application-wide shortcut, so Ctrl+Z in a line edit undoes
    // its text. Keys that match no undo or redo shortcut pass on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && isTextBox(QApplication::focusWidget())) {
            // The key combination becomes a one-key sequence for comparison. For example, Ctrl+Y
            // matches the second of redo's two shortcuts.
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QAction* item : {actions_.undo, actions_.redo})
                if (item && item->shortcuts().contains(pressed)) {
                    event->accept();
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Spin boxes count as text boxes because they hold an editable line of their own.
    static bool isTextBox(const QWidget* widget) {
        return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
               qobject_cast<const QPlainTextEdit*>(widget) ||
               qobject_cast<const QAbstractSpinBox*>(widget);
    }

    // A reference to the window's own actions_, read at each event, so it sees the shortcuts as
    // createMenus left them.
    const MainWindowActions& actions_;
};

} // namespace

MainWindow::MainWindow(RasterCanvas& canvas) : canvasWidget_(new CanvasWidget(canvas, this)) {
    setWindowTitle(Localized(MainWindowTitle({})));
    setCentralWidget(canvasWidget_);
    createMenus();
    // Installed on qApp, the filter also sees key events in the tool windows, which are separate
    // windows. It comes after createMenus, so undo and redo already exist.
    qApp->installEventFilter(new TextBoxesKeepUndoKeys(this, actions_));
    createStatusBar();
    resize(582, 418);
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
    // tr() looks the Chinese source text up in the installed translation under this class's
    // context; "&" marks the mnemonic letter.
    QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
    actions_.newDocument = file->addAction(tr("新建(&N)"));
    actions_.open = file->addAction(tr("打开(&O)..."));
    actions_.save = file->addAction(tr("保存(&S)"));
    actions_.saveAs = file->addAction(tr("另存为(&A)..."));
    actions_.saveAsTemplate = file->addAction(tr("保存为模板(&T)..."));
    actions_.saveImage = file->addAction(tr("保存图像(&I)..."));
    actions_.exportImage = file->addAction(tr("导出图像(&X)…"));
    actions_.print = file->addAction(tr("打印(&P)…"));
    // The platform's standard print key. The other shortcuts are set together in setShortcuts.
    actions_.print->setShortcut(QKeySequence::Print);
    file->addSeparator();
    actions_.exit = file->addAction(tr("退出(&E)"));

    // The shortcuts also work from the tool windows; a line edit with the focus keeps them for
    // its own undo.
    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    // ShowUndoItems in the application later sets this text again with the same source string in
    // context "MainWindow", so the same translation applies there.
    actions_.undo = edit->addAction(tr("撤销(&U)"));
    actions_.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actions_.redo = edit->addAction(tr("重做(&R)"));
    actions_.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The application-wide context lets the keys work while a tool window is active. The items
    // stay disabled until the undo stack reports something to undo or redo.
    for (QAction* item : {actions_.undo, actions_.redo}) {
        item->setShortcutContext(Qt::ApplicationShortcut);
        item->setEnabled(false);
    }

    QMenu* draw = menuBar()->addMenu(tr("绘图(&D)"));
    actions_.draw = draw->addAction(tr("绘图(&D)"));
    actions_.redraw = draw->addAction(tr("重新绘制(&L)"));
    actions_.clear = draw->addAction(tr("清除(&C)"));

    QMenu* view = menuBar()->addMenu(tr("视图(&V)"));
    viewActions_.tools = view->addAction(tr("工具窗口"));
    viewActions_.colourSelection = view->addAction(tr("颜色选择窗口"));
    viewActions_.generalOptions = view->addAction(tr("常规选项窗口"));
    viewActions_.design = view->addAction(tr("设计窗口"));
    viewActions_.drawingRecord = view->addAction(tr("绘图记录窗口"));
    // At this point the menu holds exactly the five tool-window items, so only these are made
    // checkable and checked.
    for (QAction* item : view->actions()) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    view->addSeparator();
    viewActions_.zoomIn = view->addAction(tr("放大"));
    viewActions_.zoomOut = view->addAction(tr("缩小"));
    viewActions_.originalSize = view->addAction(tr("原始大小"));
    view->addSeparator();
    viewActions_.resetLayout = view->addAction(tr("重置窗口布局"));
    viewActions_.dockToolWindows = view->addAction(tr("停靠工具窗口"));
    // Checkable but unchecked here; startLayout sets it from the real docking state.
    viewActions_.dockToolWindows->setCheckable(true);
    view->addSeparator();
    viewActions_.breakAtPoles = view->addAction(tr("在间断处断开曲线"));
    viewActions_.breakAtPoles->setCheckable(true);
    QMenu* language = view->addMenu(tr("语言"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other. The
    // submenu owns the group.
    auto* languages = new QActionGroup(language);
    viewActions_.languageChinese = language->addAction(tr("中文"));
    viewActions_.languageEnglish = language->addAction(tr("English"));
    for (QAction* item : {viewActions_.languageChinese, viewActions_.languageEnglish}) {
        item->setCheckable(true);
        languages->addAction(item);
    }

    QMenu* libraries = menuBar()->addMenu(tr("编辑库(&U)"));
    actions_.editFunctionLibrary = libraries->addAction(tr("编辑函数库(&E)"));
    libraries->addSeparator();
    actions_.editPictureLibrary = libraries->addAction(tr("编辑图片库(&T)"));

    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    actions_.help = help->addAction(tr("使用指南(&U)"));
    help->addSeparator();
    actions_.about = help->addAction(tr("关于(&A)..."));
    // Runs last because every action it lists must already exist.
    setShortcuts();
}

void MainWindow::setShortcuts() {
    // Each action with its keys. Zoom in has two so that Ctrl+= works on keyboards where "+" needs
    // Shift.
    const std::pair<QAction*, QList<QKeySequence>> shortcuts[] = {
        {actions_.newDocument, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {actions_.open, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {actions_.save, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {actions_.saveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {actions_.exit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {actions_.draw, {QKeySequence(Qt::Key_F5)}},
        {actions_.redraw, {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {actions_.help, {QKeySequence(Qt::Key_F1)}},
        {viewActions_.zoomIn,
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {viewActions_.zoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {viewActions_.originalSize, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
    };
    for (const auto& [action, keys] : shortcuts) {
        action->setShortcuts(keys);
        // The tool windows are windows of their own; the keys work there too.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void MainWindow::createStatusBar() {
    statusText_ = new QLabel(this);
    statusDetail_ = new QLabel(this);
    statusDetail_->setFixedWidth(StatusDetailWidth);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(statusDetail_);
}

// The ToolWindows take this window as owner. The reset and dock items re-sync the View check marks
// because they show or hide windows without any View item being triggered.
void MainWindow::createToolWindows(WindowContext& context, const ToolTargets& targets,
                                   const DesignLibraries& libraries) {
    toolWindows_ = std::make_unique<ToolWindows>(context, targets, libraries, this);
    ToolWindows& windows = *toolWindows_;
    BindViewItem(viewActions_.tools, &windows.tools(), windows);
    BindViewItem(viewActions_.colourSelection, &windows.colourSelection(), windows);
    BindViewItem(viewActions_.generalOptions, &windows.generalOptions(), windows);
    BindViewItem(viewActions_.design, &windows.design(), windows);
    BindViewItem(viewActions_.drawingRecord, &windows.drawingRecord(), windows);
    connect(viewActions_.resetLayout, &QAction::triggered, this, [this] {
        toolWindows_->resetLayout(*this);
        showViewItems();
    });
    connect(viewActions_.dockToolWindows, &QAction::triggered, this, [this](bool docked) {
        toolWindows_->setDocked(*this, docked);
        showViewItems();
    });
}

void MainWindow::restoreDocking() {
    toolWindows_->restoreDocking(*this);
}

void MainWindow::startLayout() {
    // When no saved layout can be restored, the windows are placed around the main window and all
    // of them are shown.
    if (toolWindows_->restoreLayout(*this)) {
        // The user's own place for the drawing record stays.
        activatedOnce_ = true;
    } else {
        toolWindows_->placeAround(*this);
        toolWindows_->showAll();
    }
    // The dock item follows the docking state that restoreLayout or placeAround left.
    viewActions_.dockToolWindows->setChecked(toolWindows_->isDocked());
    showViewItems();
}

// Uses isHidden, not isVisible, so a window that is invisible only because its owner is not shown
// yet still counts as shown.
void MainWindow::showViewItems() {
    const std::pair<QAction*, QWidget*> items[] = {
        {viewActions_.tools, &toolWindows_->tools()},
        {viewActions_.colourSelection, &toolWindows_->colourSelection()},
        {viewActions_.generalOptions, &toolWindows_->generalOptions()},
        {viewActions_.design, &toolWindows_->design()},
        {viewActions_.drawingRecord, &toolWindows_->drawingRecord()},
    };
    for (const auto& [item, window] : items)
        item->setChecked(!window->isHidden());
}

// Before createToolWindows there are no tool windows to disable, so the dialog runs with a plain
// exec.
int MainWindow::runModal(QDialog& dialog) {
    if (toolWindows_)
        return toolWindows_->runModal(dialog);
    return dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a query set, the window always closes; a query that answers false ignores the event
    // and the window stays open.
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    event->accept();
    // The tool windows go with their owner; while one is shown the program would not end.
    if (toolWindows_) {
        // The layout is saved before hiding, so it records the windows as the user left them.
        toolWindows_->saveLayout(*this);
        toolWindows_->hideAll();
    }
}

void MainWindow::changeEvent(QEvent* event) {
    // Fits the drawing record at most once: at the first activation after the tool windows exist,
    // unless startLayout has already set the flag for a restored layout. The base handler runs in
    // every case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_ &&
        toolWindows_) {
        activatedOnce_ = true;
        toolWindows_->fitDrawingRecord(*this);
    }
    QMainWindow::changeEvent(event);
}

} // namespace mivaro
